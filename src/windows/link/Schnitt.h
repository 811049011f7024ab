#pragma once
// The interface settings: number of devices, the serial port of each device
// slot and the address of each device. It offers only the ports that can be
// opened on this computer; every change is stored at once.

#include <QDialog>
#include <array>

class ClickLabel;
class Portwahl;
class QButtonGroup;
class QLabel;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class Schnitt : public QDialog {
    Q_OBJECT
public:
    explicit Schnitt(QWidget* parent = nullptr);
    ~Schnitt() override;

    // Every way of closing the window ends here: the closing checks, then done.
    void done(int ergebnis) override;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;

private:
    void portsPrüfen();
    void portGewählt(int slot, int index);
    void nächsterPort(int slot);
    void anzahlUmschalten();
    void zweitesGerätZeigen();
    bool adressePrüfen(int slot);

    ClickLabel* LAnz;
    QLineEdit* Anzahl;
    ClickLabel* LGerät1;
    ClickLabel* LGerät2;
    QGroupBox* ComRahmenG1;
    QGroupBox* ComRahmenG2;
    std::array<std::array<QRadioButton*, 8>, 3> ComOption{};   // [slot][index]
    std::array<QButtonGroup*, 3> gruppe{};
    ClickLabel* LAdresse1;
    ClickLabel* LAdresse2;
    QLineEdit* Adresse1;
    QLineEdit* Adresse2;
    QPushButton* BSchließen;
    QLabel* LKeinPort;
    std::array<Portwahl*, 3> wahl{};

    std::array<int, 3> gemerktePortnummer{};
    bool prüft_ = false;
};

#pragma once
// The limits of the online trend graph: a lower and an upper temperature per
// device, the upper at least 50 degrees above the lower, kept in the
// configuration. From the main window's Options menu and the trend window.

#include <QDialog>
#include <array>

class Eingabefeld;
class QGroupBox;
class QLabel;
class QPushButton;

class Grenzen : public QDialog {
    Q_OBJECT
public:
    explicit Grenzen(QWidget* parent = nullptr);

    // OK, as its button does: false (with the message shown) while a pair is
    // not valid. Valid pairs are stored and the configuration written.
    bool übernehmen();

    void done(int ergebnis) override;

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    void texteSetzen();
    void enterIn(int slot, bool oben);
    bool gültig(int slot) const;

    std::array<QGroupBox*, 3> Rahmen{};
    std::array<Eingabefeld*, 3> Unter{}, Ober{};
    std::array<QLabel*, 5> Label{};   // Label1 .. Label4
    QPushButton* BOK;
    bool übernommen_ = false;
};

#pragma once
// The colour-bar measurement window: per device a colour bar with two limit
// markers, the digital value, Tmin, Tmax, Tint and, where the device has them,
// relative signal, warning and switch-off levels, channel mode and pilot light.
// Entries only queue commands; the measurement cycle sends them.

#include <QPointer>
#include <QWidget>
#include <array>

#include "core/base/Slots.h"
#include "core/base/Zeitgeber.h"
#include "core/measure/Messanzeige.h"
#include "core/measure/Messung.h"

class ColourBar;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class Mess1 : public QWidget, public Messanzeige {
    Q_OBJECT
public:
    // starten: the first showing runs the measurement (off for tests of the
    // window's own rules).
    explicit Mess1(QWidget* hauptfenster = nullptr, bool starten = true);
    ~Mess1() override;

    Messung& messung() { return messung_; }
    // The display refresh, as its timer runs it.
    void anzeigen();

    // Messanzeige
    void sucheZeigen(const QString& text) override;
    void adresseZeigen(int slot) override;
    void slotVorbereitet(int slot) override;
    void gestartet() override;
    void endeKnopfFreigeben(bool frei) override;
    void statusGelesen(int slot) override;
    void ersterZyklus() override;
    void änderungAbgelehnt(int slot, Änderung art) override;
    QString emissivitätsEingabe(int slot) override;
    void hauptfenster(bool zurück) override;
    void beendet() override;
    void beschäftigt(bool an) override;

protected:
    void showEvent(QShowEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    struct Slot;
    void slotBauen(int i);
    void texteSetzen();
    void markenPlatzieren(int i);
    void balkenZeichnen(int i);
    void modusZeigen(int i, bool start);
    void signalZeigen(int i);
    void pilotBild(int i);

    void emissivitätVerlassen(int i);
    void verhältnisVerlassen(int i);
    void stufeVerlassen(int i, bool warnung);
    void markeVerlassen(int i, bool oben);
    void kanalGewählt(int index);
    void pilotGeklickt(int i);
    void laserAus();

    void balkenGedrückt(int i, double x, double y);
    void balkenGezogen(int i, double x, double y);
    void balkenLosgelassen(int i, double x, double y);

    Messung messung_;
    QPointer<QWidget> haupt_;
    std::array<Slot*, 3> s_{};
    QFrame* Line1;
    QLabel* Logo;
    QLabel* RDatei;
    QLabel* RWerte;
    QLabel* LDatei;
    QLabel* LWerte;
    QLabel* Test;
    QLineEdit* Text1;
    QPushButton* BBeenden;
    Zeitgeber TAnzeige;
    Zeitgeber TLaser;
    int Blinkphase = 0;
    Slots<QString> AlterText;
    Slots<int> zieht{0};        // 0 nothing, 1 lower marker, 2 upper marker
    bool gestartet_ = false;
    bool starten_ = true;
    bool prüft_ = false;
};

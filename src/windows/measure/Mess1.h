#pragma once
// The colour-bar measurement window: one panel per device (Mess1Panel) with
// its colour bar, limit markers, digital value, Tmin, Tmax, Tint and, where
// the device has them, relative signal, warning and switch-off levels, channel
// mode and pilot light; below them file size, value count and the end button.
// Entries only queue commands; the measurement cycle sends them.

#include <QPointer>
#include <QWidget>
#include <array>

#include "core/base/Slots.h"
#include "core/base/Zeitgeber.h"
#include "core/measure/Messanzeige.h"
#include "core/measure/Messung.h"

class Eingabefeld;
class Mess1Panel;
class QLabel;
class QLineEdit;
class QPushButton;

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
    void sucheZeigen(const Suchstand& stand) override;
    void adresseZeigen(int slot) override;
    void slotVorbereitet(int slot) override;
    void gestartet() override;
    void endeKnopfFreigeben(bool frei) override;
    void statusGelesen(int slot) override;
    void ersterZyklus() override;
    void änderungAbgelehnt(int slot, Änderung art) override;
    QString emissivitätsEingabe(int slot) override;
    void hauptfenster(bool zurück) override;
    void abgebrochen(const QString& behalten) override;
    void leitungGetrennt(const QString& grund) override;
    void leitungVersuch(const QString& grund) override;
    void leitungZurück() override;
    void beendet() override;
    void beschäftigt(bool an) override;

protected:
    void showEvent(QShowEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;

private:
    void texteSetzen();
    void eingabenVerbinden(int i);
    void emissivitätBetreten(int i, bool verhältnis);
    void emissivitätVerlassen(int i);
    void verhältnisVerlassen(int i);
    void stufeVerlassen(int i, bool warnung);
    void kanalGewählt(int index);
    void pilotGeklickt(int i);
    void laserAus();

    Messung messung_;
    QPointer<QWidget> haupt_;
    std::array<Mess1Panel*, 3> p_{};
    QLabel* RDatei;
    QLabel* RWerte;
    QLabel* LDatei;
    QLabel* LWerte;
    QLabel* Test;
    QWidget* Text1;
    QPushButton* BBeenden;
    Zeitgeber TAnzeige;
    Zeitgeber TLaser;
    int Blinkphase = 0;
    Slots<QString> AlterText;
    bool gestartet_ = false;
    bool starten_ = true;
};

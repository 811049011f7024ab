#pragma once
// The frame of one device in the parameter window, Frame(k): its model and
// ranges, emissivity with the material list, ratio and channel options, the
// times and outputs, pilot light, ambient compensation, switch contacts and
// the address. It shows what the filling read (Pyrogerät) and sends what the
// user changes, each change checked by the parameter rules.

#include <QGroupBox>
#include <QMap>
#include <QTimer>
#include <array>

#include "core/params/Materialien.h"
#include "core/params/Parameterdatei.h"
#include "core/params/Pyrofuellung.h"

class Eingabefeld;
class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

class PyroRahmen : public QGroupBox {
    Q_OBJECT
public:
    PyroRahmen(int k, QWidget* parent);

    int slot() const { return k_; }
    // The lists before the devices are known, and the material entries.
    void listenSetzen(const Pyrogerät& g);
    void materialienSetzen(const QStringList& einträge);
    // What the material file can hold decides which entries are taken.
    void materialKodierungSetzen(Materialkodierung k) { materialKodierung_ = k; }
    void materialSperren(bool gesperrt);
    QStringList materialien() const;
    // Everything the filling read.
    void zeigen(const Pyrogerät& g);
    // The filling runs: handlers that send on a programmatic change keep still.
    void füllenSetzen(bool an) { füllen_ = an; }
    // The sensor exchange is locked with two devices and for types 01 and 02.
    void tauschSperren(bool gesperrt);

    // Pilot light off (the 35 s timer, or closing).
    void pilotAus();
    bool pilotAn() const { return pilotAn_; }
    void digitalZeigen(const QString& text);

    Eingabefeld* emiFeld() const { return REmi; }

    // PyroDatei.cpp: what a parameter file holds of this frame, and one of
    // its lines applied through the controls as the user would.
    Schnappschuss schnappschuss(const QString& status) const;
    void zeileAnwenden(const Parameterzeile& zeile);
    // The range fields of this frame while the other frame's entry runs.
    void bereichsfelderSperren(bool grund, bool gesperrt);

signals:
    // A material entry was added or deleted here: the other frame follows.
    void materialHinzu(const QString& eintrag);
    void materialWeg(int position);
    void pilotEingeschaltet();
    // A refusal: the focus goes to the close button.
    void abgelehnt();
    // Esc in the emissivity field while the search runs.
    void sucheAbbrechen();
    // Enter in a field, or a key in a list: the focus goes to the close button.
    void zumSchliessen();
    // A range entry begins and ends here: the window locks its buttons and
    // the other frame's fields of the same range meanwhile.
    void bereichBeginnt(bool grund);
    void bereichEndet();
    // The device restarts: the window takes no input meanwhile.
    void sperren(bool an);
    // A change that readdresses or re-identifies the device runs: the
    // window's buttons stay locked until it is over.
    void knoepfeSperren(bool an);
    // The limit-switch button (type 07) and the sensor-head button (frame 1).
    void grenzkontakteGewuenscht(const QString& titel);
    void sensorGewuenscht();
    // The video overlay and controller buttons.
    void videoGewuenscht();
    void reglerGewuenscht();

private:
    void bauen();
    void verbinden();
    QComboBox* liste(const char* name);

    // The handlers of the fields.
    void emissivitätVerlassen();
    void verhältnisVerlassen();
    void abschaltungVerlassen();
    void umgebungVerlassen();
    void listeGewählt(QComboBox* liste, const QString& befehl, int position);
    void analogGewählt(int position);
    void kanalGewählt(int modus);
    void speicherGewählt(bool minimum);
    void umgebungGewählt(bool automatisch);
    void umgebungZeigen(bool automatisch);
    void materialGewählt(int position);
    void materialEnter();
    void pilotKlick();

    // PyroBereiche.cpp: ranges, switch contact, set points, address, unit.
    void bereicheVerbinden();
    void bereichBetreten(bool grund);
    void anfangEnter(Eingabefeld* von, Eingabefeld* bis, bool grund);
    void anfangVerlassen(Eingabefeld* von, Eingabefeld* bis, bool grund);
    void endeEnter(Eingabefeld* von, Eingabefeld* bis, bool grund);
    void endeVerlassen(Eingabefeld* bis, bool grund);
    // ausDatei: a parameter file's range, applied without the span test and
    // whatever the probe gives; the buttons are free again afterwards.
    void teilbereichAnwenden(bool ausDatei = false);
    void grundbereichAnwenden(bool ausDatei = false);
    void bereichFertig();
    void schaltVerlassen();
    void hystVerlassen();
    void sollwertVerlassen(Eingabefeld* feld, const QString& befehl, double unten, double oben);
    void adresseGewählt(int position);
    void einheitGewählt(bool fahrenheit);
    void neuLesen();
    // The unit labels after Fahrenheit(k).
    void einheitenZeigen();
    // The common answer to a refused change; false when refused.
    bool senden(const QString& befehl, const QString& wert);
    void ablehnen();

    int k_;
    Pyrogerät g_;
    bool füllen_ = false;
    bool pilotAn_ = false;
    QMap<QComboBox*, int> gewählt_;   // GewählterIndex of each list

    QLabel *Titel, *Typ, *LBasic, *Lme, *Mme, *Mt90, *Mtcl, *Mma, *LMat, *MMat, *LEmi, *MEmi, *LK, *MK, *Lt90, *Ltcl, *Lma, *LAb, *LRAb,
        *LTeil, *LTumg, *Ladr, *Digi, *LYx, *LProz;
    // The unit labels: sub-range, ambient temperature, switch contact and
    // hysteresis, set points and their hysteresis.
    QLabel *Label4, *Label5, *GRSchalt, *GRHyst, *GRSP1, *GRSP2, *GRHyRd;
    Eingabefeld *GrundVon, *GrundBis, *REmi, *RK, *RAb, *TeilVon, *TeilBis, *RTumg, *RSchalt, *RHyst, *RSP1, *RSP2,
        *RHy, *RYx;
    QComboBox *Rme, *MatBox, *Rt90, *Rtcl, *Rma, *Radr;
    QFrame *FCF, *Kanal, *PKomp, *PV700, *RD8000, *MaxMin;
    std::array<QRadioButton*, 2> OFC{};
    std::array<QRadioButton*, 3> QOpt{};   // one-channel, ratio, metal mode
    QRadioButton *OMax, *OMin, *Oauto, *Oman;
    QToolButton* PL;
    QPushButton *TV, *PID, *BSchalt, *BTUmg, *BAusfuehren, *BGrundOK, *BTausch = nullptr;
    bool bereichseingabe_ = false;
    Materialkodierung materialKodierung_ = Materialkodierung::Windows1252;
    // The options as the device last took them: a click on the one already
    // selected sends nothing, a refusal goes back to them.
    int kanal_ = -1;
    bool minimum_ = false;
    bool umgebungAuto_ = true;
    QString alterSchaltwert_, alteHysterese_;
};

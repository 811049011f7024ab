#pragma once
// The online trend window: one curve per device across a graph that fills one
// pixel per cycle and shifts at its right edge (KurvenBild), and per device a
// frame with digital value, model, range, address, channel options and pilot
// light. With one device also threshold recording, a marked zone, the
// controller output and the video brightness. The user's requests are served
// between two cycles; nothing of it holds up the recording.

#include <QPointer>
#include <QWidget>
#include <array>

#include "core/base/Zeitgeber.h"
#include "core/measure/Messanzeige.h"
#include "core/measure/Messung.h"

class KurvenBild;
class KurvenGeraet;
class QLabel;
class QPushButton;
class Schwelldialog;
class Zonendialog;

class Kurve : public QWidget, public Messanzeige {
    Q_OBJECT
public:
    // starten: the first showing runs the measurement (off for tests of the
    // window's own rules).
    explicit Kurve(QWidget* hauptfenster = nullptr, bool starten = true);
    ~Kurve() override;

    Messung& messung() { return messung_; }
    KurvenBild* bild() const { return bild_; }
    // The display refresh, as its timer runs it.
    void anzeigen();
    // The graph laid out anew (after a resize and every dialog).
    void auslegen();

    // Messanzeige
    void sucheZeigen(const Suchstand& stand) override;
    void adresseZeigen(int slot) override;
    void slotVorbereitet(int slot) override;
    void gestartet() override;
    void endeKnopfFreigeben(bool frei) override;
    void messwert(const Ablesung& a) override;
    void statusGelesen(int slot) override;
    void ersterZyklus() override;
    void zyklusBeginn() override;
    void zwischenZyklen() override;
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
    void keyPressEvent(QKeyEvent* ereignis) override;

private:
    void texteSetzen();
    void schwellDialog();
    void zonenDialog();
    void dialogFertig();
    void pilotUmschalten(int slot);
    void laserAus();
    void bedienungSperren(bool gesperrt);

    Messung messung_;
    QPointer<QWidget> haupt_;
    KurvenBild* bild_;
    std::array<KurvenGeraet*, 3> FGerät{};
    Schwelldialog* FSchwell;
    Zonendialog* FBereich;
    QLabel *RDatei, *RWerte, *Test;
    QPushButton *BSchwell, *BBereich, *BGrenz, *BBeenden;
    Zeitgeber TAnzeige;
    Zeitgeber TLaser;
    int Blinkphase = 0;
    bool gestartet_ = false;
    bool starten_ = true;

    // Requests served between cycles.
    bool AktionOffen = false;
    int KanalOption = 0;
    std::array<bool, 3> PilotWechsel{};   // toggle the pilot light of that slot
    bool LaserAus = false;                // TLaser fired: every lit slot goes off
    bool HelligkeitOffen = false;
};

#pragma once
// The controller window of a device slot (AktGerät): the analog output as
// temperature or controller output, the controller's parameters beside
// entries for new ones, start and stop, self-tuning and a manual output, and
// a poll of temperature, output and tuning every 150 ms.
//
// The poll and the user's actions share the line on the one user-interface
// thread: an action that arrives while a poll is talking to the device is
// put off and tried again 70 ms later, so the two never interleave.

#include <array>

#include "core/base/Zeitgeber.h"
#include "core/tools/Reglerwerte.h"
#include "windows/tools/Geraetedialog.h"

class Eingabefeld;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QWidget;

class Reglerbalken;

class Regler : public Geraetedialog {
    Q_OBJECT
public:
    explicit Regler(QWidget* parent = nullptr);
    ~Regler() override;

    // Reads the device's state; done once when the window shows.
    void laden();
    // One poll of Timer1.
    void abfragen();

    // Escape and the close box close as the close button does.
    void reject() override;

    // The user's actions, in the order a put-off action is repeated.
    enum class Aktion { Selbst, Schliessen, Ausgang, AutoManu, Stopp, Start, Uebernehmen, Anzahl };

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    // Regler.cpp: the controls.
    void bauen();
    void anordnen();
    QWidget* zeitZeile(int i);
    // ReglerAblauf.cpp: talking to the device.
    void aktion(Aktion a);
    void ausführen(Aktion a);
    void wiederholen();
    void parameterLesen();
    void stellgradZeigen();
    void ausgangsModus(bool regeln);
    void autoManu(bool automatisch);
    void starten();
    void stoppen();
    void übernehmen();
    void selbstoptimieren();
    void schließen();
    void handSenden();
    // ReglerFelder.cpp: the entry fields.
    void felderVerbinden();
    void feldBetreten(regler::Feld art);
    bool feldPrüfen(Eingabefeld* feld, regler::Feld art);
    bool alleFelderGültig();
    void zeiteinheit(int i, bool minuten);
    void eingabenZeigen(bool zeigen);
    regler::Feld art(const Eingabefeld* feld) const;

    QGroupBox* FEinAus;
    std::array<QRadioButton*, 2> OEinAus{};
    QWidget* FPID;
    QLabel *LNeu, *LPyrometer, *LSoll, *LCF, *LXp, *LY, *LBereich;
    Eingabefeld *TSoll, *TXp, *TY;
    QLabel *RSoll, *RXp, *RY;
    // Ti (0) and Td (1).
    std::array<Eingabefeld*, 2> TZeit{}, TZeitMin{};
    std::array<QLabel*, 2> RZeit{}, LZeitMinSec{}, LDoppelpunkt{};
    std::array<QGroupBox*, 2> FZeit{};
    std::array<std::array<QRadioButton*, 2>, 2> OZeitMinSec{};
    std::array<bool, 2> minuten_{};
    QGroupBox* FAuto;
    std::array<QRadioButton*, 2> OAuto{};
    QScrollBar* VY;
    Reglerbalken* PStell;
    QLabel *LStell, *LTuning, *LTuneText, *LTemp, *LDisp;
    QPushButton *BUebernehmen, *BSelf, *BStart, *BStop, *BSchliessen;
    Zeitgeber Timer1, TimerY, TWiederhol, TMinSec, TBlink;

    double sollGerät_ = 0, sollNeu_ = 0, xp_ = 0, ymax_ = 0;
    std::array<double, 2> zeitWert_{};
    bool abfrageLäuft_ = false;
    bool handWartet_ = false;
    std::array<bool, size_t(Aktion::Anzahl)> wartend_{};
    Eingabefeld* zeitVerlassen_ = nullptr;   // the time field to check after TMinSec
    bool blinkGrün_ = false;
    bool geladen_ = false;
    bool geschlossen_ = false;
};

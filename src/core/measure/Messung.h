#pragma once
// A running online measurement, the same for the colour-bar window, the trend
// window and the headless logger: start-up (port check, baud-rate and address
// search, identification, slot preparation, file creation), the measurement
// loop with its cycle, and the end (header, devices unlocked, ports closed).

#include <QElapsedTimer>
#include <QObject>

#include <array>
#include <optional>

#include "core/base/Vorgang.h"
#include "core/files/Messschreiber.h"

#include "core/measure/Ablesungsempfaenger.h"
#include "core/measure/Messanzeige.h"
#include "core/measure/Messpuffer.h"
#include "core/measure/Messzustand.h"
#include "core/measure/Satzbildung.h"

class Port;

enum class Messart { Balken, Kurve };

// Who takes what a measurement reads, named where the measurement is put
// together (the two windows, the logger): the file, into which every time
// step goes before the next reading is asked for; what shows it; the network
// outputs, none where nothing publishes.
struct Messabnehmer {
    Messschreiber& datei;
    Messanzeige& anzeige;
    Ablesungsempfaenger* netz = nullptr;
};

class Messung : public QObject {
    Q_OBJECT
public:
    Messung(Messart art, const Messabnehmer& abnehmer);
    ~Messung() override;

    // Load: interval, start values, port numbers.
    void laden();
    // The first activation: start-up, then the loop until the end. Returns
    // when the measurement has ended, or when the start-up stopped and waits
    // for the user to end it.
    void aktivieren();
    // The end button (also Esc and the close box): ends a running search, or
    // ends the measurement after the current cycle.
    void beenden();
    bool läuft() const { return gestartet_ && !entladen_; }
    bool entladen() const { return entladen_; }

    // An entry of the colour-bar window leaves a change for the cycle:
    // the command letters and value, without address and CR.
    void änderungSetzen(int slot, Änderung art, const QString& befehl);
    // A limit marker moved (sent to a type-07 device as its switch point).
    void grenzeGeändert(int slot, bool oben);
    // A command (letters and value) to the device of a slot, between cycles;
    // its reply, empty when none came.
    QString befehlSenden(int slot, const QString& befehl);

    // A reading that cannot be stored ends the measurement (the logger, which
    // is there only to record); otherwise it is reported once and the
    // measurement goes on showing.
    void beiSchreibfehlerEnden(bool an) { beiSchreibfehlerEnden_ = an; }
    // The logger's reconnect: a line that goes away (an adapter pulled, a
    // device switched off, the simulator gone) does not end the measurement;
    // it waits for the device and records on into the same file.
    void wiederverbindenErlauben(bool an) { wiederverbinden_ = an; }

    // Whether a reading could not be stored.
    bool schreibfehler() const { return schreibfehlerGemeldet_; }

    // What the standard file kept of this measurement, for the message at
    // an end that nobody asked for.
    QString behaltenText() const;

    // The latest readings, for a window that draws them as a trend (empty
    // for the colour bars and the logger).
    const Messpuffer& puffer() const { return puffer_; }

    Messzustand z;
    const Messart art;

private:
    // Start-up.
    void starten();
    bool portVorbereiten(int j);
    bool suchen(int j);
    void slotVorbereiten(int j);
    void markenEinrichten();
    // The loop.
    void schleife();
    void zyklus();
    void änderungenSenden(int i);
    // Polls slot i; a.beantwortet when the device answered.
    void messen(int i, Ablesung& a);
    // Hands the time step to the file (unless aufzeichnen is off), the ring,
    // the display and the network, then to G.
    void schrittWeitergeben(bool aufzeichnen);
    void gießstrahlLesen();
    void schreibfehlerMelden();
    void statusdurchlauf(int i);
    // A transaction of the cycle for slot i; a time-out ends the measurement.
    int senden(int i, const QString& zeile, QString& antwort);
    // Type 57 in ratio mode: the optical thickness ("od").
    void optischeDickeLesen(int i);
    void schließen();
    // Stopp, and the closing cycle when the loop is idle.
    void endeEinleiten();
    void abbauen();
    // The network learns the devices (and their serial numbers, asked for it
    // alone) once the start-up has run.
    void netzBenachrichtigen();
    bool netzBegonnen_ = false;
    void leitungVerloren();
    // Wiederverbinden.cpp: the wait for a line that went away.
    void leitungWegMelden(const QString& grund);
    bool gerätZurück(int i, QString& grund);
    void aufLeitungWarten();

    bool suchLäuft() const;
    void suchLäuftSetzen(bool an);

    Messschreiber& datei_;
    Messanzeige& anzeige_;
    Ablesungsempfaenger* netz_;
    Messpuffer puffer_;
    // The time step's reading of each slot, as the cycle takes it.
    std::array<Ablesung, 2> schritt_;
    Satzbildung satzbildung_;
    QElapsedTimer ereignisUhr_;   // since the loop last ran the events
    quint64 ereignisläufe_ = 0;   // the clock's count of event batches then
    bool gestartet_ = false;
    bool inSchleife_ = false;
    bool schließen_ = false;
    bool entladen_ = false;
    bool schreibfehlerGemeldet_ = false;
    bool beiSchreibfehlerEnden_ = false;
    bool leitungWeg_ = false;
    bool wiederverbinden_ = false;
    bool benutzerEnde_ = false;   // the end was asked for (button, signal, time), not a failure
    bool dateiAngelegt_ = false;  // this measurement created the standard file
    bool zeitAus_ = false;        // a transaction of the slot served now timed out
    // Stopp and Abbruch belong to the measurement from its activation to its end.
    std::optional<Vorgang> vorgang_;
};

// Whether the devices of a slot are locked while measuring ("lk1"): the
// models of types 01, 02, 05 and the types 06, 07, 60, 61, 63.
bool Sperrbar(const QString& typ, const QString& modellname);

// Bit b (1, 2, 4, 8) of character n (from 1) of a status text read as a hex digit.
bool Statusbit(const QString& status, int n, int bit);

#pragma once
// The pouring-stream measurement of a simulated device: it watches its own
// readings for a pour (enough of the recent ones above the start of its set
// range), waits the pre-run time, averages over the measuring time, lets the
// after-run time pass and then offers the result, until the stream has gone
// and the next pour can begin. Times go by the clock in use.

#include <QByteArray>
#include <QList>
#include <optional>

class SimGiess {
public:
    bool an = false;             // "to"
    int startProzent = 40;       // "tq": share of the recent readings that starts a pour
    int vorlauf = 5;             // "tp", tenths of a second
    int messzeit = 20;           // "mt", tenths of a second
    int nachlauf = 10;           // "tn", tenths of a second
    bool hatMesszeit = true, hatNachlauf = true;   // older devices lack these settings
    int fenster = 10;            // how many recent readings decide

    // A reading at jetztMs in the unit shown (nothing for a reply code);
    // schwelle is the start of the set range in that unit.
    void beobachten(double jetztMs, std::optional<double> grad, double schwelle);

    // "tg": a character that changes with each new result, the pour's
    // duration in tenths of a second (3 hex digits) and its mean temperature
    // in tenths of a degree (4 hex digits).
    QByteArray zustand() const;

private:
    enum class Phase { Warten, Vorlauf, Messen, Nachlauf, Vorbei };
    bool gießt() const;

    QList<bool> letzte_;
    Phase phase_ = Phase::Warten;
    double beginnMs_ = 0;
    double summe_ = 0;
    int anzahl_ = 0;
    double letzterWert_ = 0;
    int ergebnisse_ = 0;
    int dauer_ = 0, mittel_ = 0;   // tenths
};

#include "core/measure/Messuhr.h"

#include <cmath>

#include "core/base/Global.h"

Messuhr& Messuhr::instanz() {
    static auto* m = new Messuhr;
    return *m;
}

Messuhr::Messuhr() {
    sek_.setInterval(1000);
    QObject::connect(&sek_, &Zeitgeber::timeout, [this] { tick(); });
}

void Messuhr::tick() {
    stoppuhr_.neu();
    G.SekundenStart = uhr().sekundenSeitMitternacht();
    G.SekundeVergangen = true;
    datumPrüfen_ = true;
}

void Messuhr::zurücksetzen() {
    sek_.stop();
    stoppuhr_.neu();
    datumPrüfen_ = true;
}

long long Messuhr::tageszeitMs() {
    for (;;) {
        const long long t = std::llround(1000.0 * G.SekundenStart + stoppuhr_.ms());
        // The date is read once after each tick and where the stopwatch runs
        // past midnight, not for every reading: the local time costs more
        // than the rest of a reading (the time zone is looked up anew each
        // time), and the date cannot change between two ticks otherwise.
        if (!datumPrüfen_ && t < 86400000 && G.Heute.isValid() && G.Heute == G.LetztesDatum) return t;
        datumPrüfen_ = false;
        G.Heute = uhr().heute();
        if (G.LetztesDatum.isValid() && G.Heute > G.LetztesDatum) {
            // Midnight has passed since the last tick of the second timer.
            tick();
            datumPrüfen_ = false;
            G.LetztesDatum = G.Heute;
            continue;
        }
        G.LetztesDatum = G.Heute;
        return t >= 86400000 ? t - 86400000 : t;
    }
}

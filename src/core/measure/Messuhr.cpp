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
}

void Messuhr::zurücksetzen() {
    sek_.stop();
    stoppuhr_.neu();
}

long long Messuhr::tageszeitMs() {
    for (;;) {
        const double basis = 1000.0 * G.SekundenStart;
        const double verstrichen = stoppuhr_.ms();
        G.Heute = uhr().heute();
        if (G.LetztesDatum.isValid() && G.Heute > G.LetztesDatum) {
            // Midnight has passed since the last tick of the second timer.
            tick();
            G.LetztesDatum = G.Heute;
            continue;
        }
        G.LetztesDatum = G.Heute;
        const long long t = std::llround(basis + verstrichen);
        return t >= 86400000 ? t - 86400000 : t;
    }
}

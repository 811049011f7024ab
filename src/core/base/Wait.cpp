#include "core/base/Wait.h"

#include <QCoreApplication>
#include <cmath>

#include "core/base/Global.h"

namespace {

int wartende = 0;

}  // namespace

bool EreignisseLaufen() { return wartende > 0; }

bool EreignisseBis(double fristMs, const std::function<bool()>& fertig) {
    Clock& u = uhr();
    ++wartende;
    const bool ergebnis = u.ereignisseBis(fristMs == Clock::Nie ? Clock::Nie : u.ms() + fristMs, fertig);
    --wartende;
    return ergebnis;
}

void Warten(long Ticks) {
    G.WartenFertig = false;
    if (G.Abbruch) return;
    if (Ticks > 0) {
        const bool unterbrochen = EreignisseBis(double(Ticks), [] { return G.Abbruch || G.Stopp; });
        if (unterbrochen) return;
    }
    G.WartenFertig = true;
}

void WartenSekunden(float Sekunden) {
    const double start = uhr().sekundenSeitMitternacht();
    auto vergangen = [start, Sekunden] { return std::fabs(uhr().sekundenSeitMitternacht() - start) >= Sekunden; };
    // Wakes at least every 50 ms to look at the time of day.
    while (!vergangen()) EreignisseBis(50, vergangen);
}

namespace {

// Idle rounds in one span of the clock, at most a million.
long RundenZählen(double spanneMs) {
    const double start = uhr().ms();
    long runden = 0;
    while (uhr().ms() - start < spanneMs && runden < 1000000) {
        QCoreApplication::processEvents();
        ++runden;
    }
    return runden;
}

}  // namespace

void WarteschleifenKalibrieren(int versuche, double spanneMs) {
    RundenZählen(spanneMs);  // warm-up
    long a = RundenZählen(spanneMs);
    long b = a;
    for (int i = 0; i < versuche; ++i) {
        b = RundenZählen(spanneMs);
        if (a > 0 && std::labs(b - a) < 0.15 * a) break;
        if (i + 1 < versuche) a = b;
    }
    // Rounds per millisecond, as two counts of half a second gave it.
    G.Warteschleifen = static_cast<long>(std::floor((a + b) / (2 * spanneMs) + 0.5));
    G.WartenFertig = false;
}

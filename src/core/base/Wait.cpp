#include "core/base/Wait.h"

#include <QCoreApplication>
#include <QTimer>
#include <cmath>

#include "core/base/Clock.h"
#include "core/base/Global.h"

bool EreignisseBis(QDeadlineTimer frist, const std::function<bool()>& fertig) {
    if (fertig()) return true;
    QTimer wecker;
    wecker.setSingleShot(true);
    wecker.setTimerType(Qt::PreciseTimer);
    if (!frist.isForever()) wecker.start(std::max<qint64>(0, frist.remainingTime()));
    while (!frist.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (fertig()) return true;
    }
    return fertig();
}

void Warten(long Ticks) {
    G.WartenFertig = false;
    if (G.Abbruch) return;
    if (Ticks > 0) {
        const bool unterbrochen = EreignisseBis(QDeadlineTimer(Ticks, Qt::PreciseTimer),
                                                [] { return G.Abbruch || G.Stopp; });
        if (unterbrochen) return;
    }
    G.WartenFertig = true;
}

void WartenSekunden(float Sekunden) {
    const double start = uhr().sekundenSeitMitternacht();
    auto vergangen = [start, Sekunden] { return std::fabs(uhr().sekundenSeitMitternacht() - start) >= Sekunden; };
    // Wakes at least every 50 ms to look at the clock, which a test may move.
    while (!vergangen()) EreignisseBis(QDeadlineTimer(50, Qt::PreciseTimer), vergangen);
}

namespace {

long RundenZählen() {
    G.WartenFertig = false;
    QTimer sekunde;
    sekunde.setSingleShot(true);
    QObject::connect(&sekunde, &QTimer::timeout, [] { G.WartenFertig = true; });
    sekunde.start(500);
    long runden = 0;
    while (!G.WartenFertig && runden < 1000000) {
        QCoreApplication::processEvents();
        ++runden;
    }
    return runden;
}

}  // namespace

void WarteschleifenKalibrieren(int versuche) {
    RundenZählen();  // warm-up
    long a = RundenZählen();
    long b = a;
    for (int i = 0; i < versuche; ++i) {
        b = RundenZählen();
        if (a > 1000 && std::labs(b - a) < 0.15 * a) break;
        if (i + 1 < versuche) a = b;
    }
    G.Warteschleifen = static_cast<long>(std::floor((a + b) / 1000.0 + 0.5));
    G.WartenFertig = false;
}

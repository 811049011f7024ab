// The trend window against the headless measurement:
//  1. readings per second at interval 00:00.00 with the simulated line's
//     timing off, the trend window against the measurement as the logger runs
//     it, side by side in one run: drawing must not be what limits it;
//  2. processor time of the whole program with the trend window open at
//     interval 00:01.00 (default 60 s, first argument), simulator included.

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

#include "core/Programm.h"
#include "core/base/Global.h"
#include "core/base/Language.h"
#include "core/base/WorkDir.h"
#include "core/link/Tables.h"
#include "core/link/Verbindung.h"
#include "core/measure/Messung.h"
#include "core/measure/Messuhr.h"
#include "sim/SimPort.h"
#include "windows/measure/Kurve.h"

namespace {

struct Ergebnis {
    qint64 werte = 0;
    double sekunden = 0;
    double prozessor = 0;
};

double Prozessorzeit() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec) + r.ru_utime.tv_usec / 1e6 + double(r.ru_stime.tv_sec) + r.ru_stime.tv_usec / 1e6;
}

// One device of type 52 for the given time from its first reading on, in the
// trend window or headless (with the logger's cycle, or the trend's).
Ergebnis Messen(bool fenster, bool zeitverhalten, const QString& intervall, int dauerMs, Messart art = Messart::Balken) {
    SimPlant anlage;
    anlage.zeitverhalten = zeitverhalten;
    anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
    ProgrammZurücksetzen();
    PortFabrikSetzen(anlage.fabrik());
    TabellenInit();
    G.Sprache = 1;
    SpracheSetzen();
    G.Baudrate = QStringLiteral("19200");
    G.Intervall = intervall;
    G.Erkennen = true;

    Messanzeige still;
    Messung headless(art, still);
    QPointer<Kurve> kurve;
    Messung* messung = &headless;
    if (fenster) {
        kurve = new Kurve(nullptr);
        messung = &kurve->messung();
    }

    Ergebnis e;
    QElapsedTimer uhr;
    qint64 startWerte = -1;
    double startProzessor = 0;
    QTimer wache;
    wache.setTimerType(Qt::PreciseTimer);
    QObject::connect(&wache, &QTimer::timeout, [&] {
        if (startWerte < 0 && G.AnzahlWerte > 0) {
            startWerte = G.AnzahlWerte;
            startProzessor = Prozessorzeit();
            uhr.start();
            // The watch itself wakes only at the end from now on, so that
            // it does not count in the processor time.
            wache.start(dauerMs);
            return;
        }
        if (startWerte >= 0 && uhr.elapsed() >= dauerMs && !G.Stopp) {
            e.werte = G.AnzahlWerte - startWerte;
            e.sekunden = uhr.elapsed() / 1000.0;
            e.prozessor = Prozessorzeit() - startProzessor;
            messung->beenden();
        }
    });
    wache.start(20);
    if (fenster) {
        kurve->resize(1280, 800);
        kurve->show();
        // The window ends by closing itself (and is deleted then).
        while (kurve) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    } else {
        headless.laden();
        headless.aktivieren();
        if (!headless.entladen()) headless.beenden();
    }
    Sek().stop();
    PortFabrikSetzen({});
    return e;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int sekunden = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 60;
    QTemporaryDir ordner;
    workdir::setzen(ordner.path());
    bool gut = true;

    std::printf("readings per second at interval 00:00.00, line timing off\n");
    const Ergebnis ohne = Messen(false, false, QStringLiteral("00:00.00"), 8000);
    const Ergebnis mit = Messen(true, false, QStringLiteral("00:00.00"), 8000);
    const Ergebnis kurvenZyklus = Messen(false, false, QStringLiteral("00:00.00"), 8000, Messart::Kurve);
    const double rateOhne = ohne.werte / ohne.sekunden, rateMit = mit.werte / mit.sekunden;
    const double rateZyklus = kurvenZyklus.werte / kurvenZyklus.sekunden;
    std::printf("  headless as the logger runs it %9.1f readings/s\n", rateOhne);
    std::printf("  headless with the trend's cycle %8.1f readings/s (what drawing adds: ratio %.3f)\n", rateZyklus,
                rateMit / rateZyklus);
    std::printf("  trend window                   %9.1f readings/s, ratio to the logger %.3f (at least 0.9)\n",
                rateMit, rateMit / rateOhne);
    gut &= rateMit / rateOhne >= 0.9;

    std::printf("processor time with the trend window open at 00:01.00 for %d s, line timing on\n", sekunden);
    const Ergebnis still = Messen(false, true, QStringLiteral("00:01.00"), sekunden * 1000);
    std::printf("  headless %lld readings in %.1f s, processor %.3f s = %.3f %% of one core\n",
                static_cast<long long>(still.werte), still.sekunden, still.prozessor, 100 * still.prozessor / still.sekunden);
    const Ergebnis ruhig = Messen(true, true, QStringLiteral("00:01.00"), sekunden * 1000);
    const double anteil = ruhig.prozessor / ruhig.sekunden;
    std::printf("  trend    %lld readings in %.1f s, processor %.3f s = %.3f %% of one core (limit 0.5 %%)\n",
                static_cast<long long>(ruhig.werte), ruhig.sekunden, ruhig.prozessor, 100 * anteil);
    gut &= anteil < 0.005;
    return gut ? 0 : 1;
}

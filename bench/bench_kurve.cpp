// The measurement windows against the headless measurement:
//  1. readings per second at interval 00:00.00 with the simulated line's
//     timing off, seven rounds of each taken in turn (the medians of the
//     ratios within each round), side by side:
//     the logger's cycle against the trend's (the logger at least as fast),
//     and the trend window against the trend's headless cycle (what drawing
//     costs);
//  2. processor time of the whole program with the trend window, and with
//     the colour-bar window, open at interval 00:01.00 (default 60 s, first
//     argument), simulator included.
// Offscreen, and then the windows' figures again on an X server (Xvfb, as a
// desktop would show them), in a process of their own started for it.

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>
#include <sys/resource.h>

#include "core/Programm.h"
#include "core/base/Global.h"
#include "core/base/Language.h"
#include "core/base/WorkDir.h"
#include "core/files/Messdateien.h"
#include "core/link/Tables.h"
#include "core/link/Verbindung.h"
#include "core/measure/Messung.h"
#include "core/measure/Messuhr.h"
#include "sim/SimPort.h"
#include "windows/measure/Kurve.h"
#include "windows/measure/Mess1.h"
#include "Xserver.h"
#include "Ziel.h"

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

enum class Fenster { Keins, Kurve, Balken };

// One device of type 52 for the given time from its first reading on, in a
// window or headless (with the logger's cycle, or the trend's).
Ergebnis Messen(Fenster welches, bool zeitverhalten, const QString& intervall, int dauerMs, Messart art = Messart::Balken) {
    const bool fenster = welches != Fenster::Keins;
    // A folder of its own: no run truncates the megabytes that the run
    // before it wrote, which the system may still be writing out.
    QTemporaryDir ordner;
    workdir::setzen(ordner.path());
    SimPlant anlage;
    anlage.zeitverhalten = zeitverhalten;
    // As pyrosim does: the frames are not kept, so the simulator's list of
    // them does not grow with every reading charged to the program.
    anlage.leitung(1).rahmenMerken = false;
    anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
    ProgrammZurücksetzen();
    PortFabrikSetzen(anlage.fabrik());
    TabellenInit();
    G.Sprache = 1;
    SpracheSetzen();
    G.Baudrate = QStringLiteral("19200");
    G.Intervall = intervall;
    G.Erkennen = true;

    // Headless as the logger: no internal temperature or pilot light shown.
    struct WieDerLogger : Messanzeige {
        bool zeigtGerätezustand() const override { return false; }
    } still;
    Messung headless(art, {.datei = Messdateien::instanz().schreiber, .anzeige = still});
    QPointer<QWidget> kurve;
    Messung* messung = &headless;
    if (welches == Fenster::Kurve) {
        auto* k = new Kurve(nullptr);
        kurve = k;
        messung = &k->messung();
    } else if (welches == Fenster::Balken) {
        auto* b = new Mess1(nullptr);
        b->setAttribute(Qt::WA_DeleteOnClose);
        kurve = b;
        messung = &b->messung();
    }

    Ergebnis e;
    QElapsedTimer uhr;
    qint64 startWerte = -1;
    double startProzessor = 0;
    QTimer wache;
    wache.setTimerType(Qt::PreciseTimer);
    QObject::connect(&wache, &QTimer::timeout, [&] {
        // From the second reading on: the first cycle ends with a pause of
        // its own (15 ms), which belongs to the start-up, not to measuring.
        if (startWerte < 0 && G.AnzahlWerte >= 2) {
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
    // Started by itself on the X server: the windows' figures only.
    const bool aufX = argc > 2 && qstrcmp(argv[2], "--auf-x") == 0;
    if (!aufX) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int sekunden = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 60;
    Ziele ziele("bench_kurve");
    const QByteArray bildschirm = aufX ? " (Xvfb)" : " (offscreen)";
    auto ziel = [&](const char* was) { return QByteArray(was) + bildschirm; };
    if (aufX) std::printf("on the X server %s:\n", qgetenv("DISPLAY").constData());

    std::printf("readings per second at interval 00:00.00, line timing off\n");
    // Seven rounds of the three in turn: on a shared machine the speed drifts
    // over half a minute, and one run after the other would compare
    // different machines. The ratios are taken within each round, of runs a
    // few seconds apart, and their medians compared with the goals.
    std::vector<double> logger, kurvenZyklus, fenster, loggerZuKurve, fensterZuKurve;
    auto rate = [](const Ergebnis& e) { return e.werte / e.sekunden; };
    for (int runde = 0; runde < 7; ++runde) {
        // The logger shows no window: on the X server not measured again.
        logger.push_back(aufX ? 0 : rate(Messen(Fenster::Keins, false, QStringLiteral("00:00.00"), 2000)));
        kurvenZyklus.push_back(rate(Messen(Fenster::Keins, false, QStringLiteral("00:00.00"), 2000, Messart::Kurve)));
        fenster.push_back(rate(Messen(Fenster::Kurve, false, QStringLiteral("00:00.00"), 2000)));
        loggerZuKurve.push_back(logger.back() / kurvenZyklus.back());
        fensterZuKurve.push_back(fenster.back() / kurvenZyklus.back());
        std::printf("  round %d: logger %9.1f, trend's cycle %9.1f, trend window %9.1f readings/s\n", runde + 1,
                    logger.back(), kurvenZyklus.back(), fenster.back());
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    if (!aufX) std::printf("  headless as the logger runs it  %9.1f readings/s (median)\n", median(logger));
    std::printf("  headless with the trend's cycle %9.1f readings/s (median)\n", median(kurvenZyklus));
    std::printf("  trend window                    %9.1f readings/s (median)\n", median(fenster));
    // The headless cycles show no window: compared once, offscreen.
    if (!aufX) ziele.prüfen("logger's cycle against the trend's", median(loggerZuKurve), true, 1.0);
    ziele.prüfen(ziel("trend window against the trend's headless cycle").constData(), median(fensterZuKurve), true, 0.8);

    std::printf("processor time at 00:01.00 for %d s, line timing on\n", sekunden);
    struct Lauf {
        const char* name;
        Fenster fenster;
        double grenze;
    };
    for (const Lauf& l : {Lauf{"headless", Fenster::Keins, 0.002}, Lauf{"trend window", Fenster::Kurve, 0.003},
                          Lauf{"colour-bar window", Fenster::Balken, 0.003}}) {
        if (aufX && l.fenster == Fenster::Keins) continue;
        const Ergebnis e = Messen(l.fenster, true, QStringLiteral("00:01.00"), sekunden * 1000);
        const double anteil = e.prozessor / e.sekunden;
        std::printf("  %-18s %lld readings in %.1f s, processor %.3f s = %.3f %% of one core\n", l.name,
                    static_cast<long long>(e.werte), e.sekunden, e.prozessor, 100 * anteil);
        const QByteArray was = QByteArray(l.name) + " at 00:01.00, share of one core" + (l.fenster == Fenster::Keins ? "" : bildschirm);
        ziele.prüfen(was.constData(), 100 * anteil, false, 100 * l.grenze, " %");
    }
    if (aufX) return ziele.ende();

    // The same windows on an X server: this program again, with its output.
    Xserver x;
    if (x.anzeige().isEmpty()) {
        std::printf("Xvfb is not installed: the windows on an X server are not measured\n");
        ziele.prüfen("Xvfb there to measure the windows on an X server", 0, true, 1);
        return ziele.ende();
    }
    // What this process printed first.
    std::fflush(stdout);
    QProcess teil;
    teil.setProcessEnvironment(x.umgebung());
    teil.setProcessChannelMode(QProcess::ForwardedChannels);
    teil.start(QCoreApplication::applicationFilePath(), {QString::number(sekunden), QStringLiteral("--auf-x")});
    const bool gelaufen = teil.waitForFinished(-1) && teil.exitStatus() == QProcess::NormalExit;
    if (!gelaufen || teil.exitCode() == 2) ziele.prüfen("windows measured on Xvfb", 0, true, 1);
    const int ende = ziele.ende();
    return ende != 0 ? ende : (teil.exitCode() == 0 ? 0 : 1);
}

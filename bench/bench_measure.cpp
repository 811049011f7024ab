// The measurement cycle against the simulated line with line timing:
//  1. readings per second at interval 00:00.00 against the wire limit,
//     at 19200 and 115200 baud, one device and two sharing the line;
//  2. the spacing of time stamps at interval 00:00.10 against the spacing
//     the cycle aims at: the interval less the 5 ms it keeps for itself,
//     plus the transaction time (99th percentile of the deviation).
// The simulator runs inside the program's process here, so these figures
// are the program's own overhead; bench_leitung measures the real line.
// Both side by side in one run, the measurement headless as the logger runs it.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "core/Programm.h"
#include "core/base/Global.h"
#include "core/base/Language.h"
#include "core/base/WorkDir.h"
#include "core/files/Messdatei.h"
#include "core/files/Messdateien.h"
#include "core/link/Verbindung.h"
#include "core/link/Tables.h"
#include "core/measure/Messung.h"
#include "core/measure/Messuhr.h"
#include "sim/SimPort.h"
#include "Ziel.h"

namespace {

struct Ergebnis {
    qint64 werte = 0;
    double sekunden = 0;
};

// A headless measurement of one type-52 device (or two sharing line 1, at
// addresses 00 and 01) for the given time.
Ergebnis Messen(const QString& baud, const QString& intervall, int dauerMs, int geräte = 1) {
    SimPlant anlage;
    anlage.zeitverhalten = true;
    // As pyrosim does: the frames are not kept, so the simulator's list of
    // them does not grow with every reading charged to the program.
    anlage.leitung(1).rahmenMerken = false;
    anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), baud.toInt());
    if (geräte == 2) anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("01"), baud.toInt());
    ProgrammZurücksetzen();
    if (geräte == 2) {
        G.AnzahlGeräte = QStringLiteral("2");
        G.ComPort(2) = G.ComPort(1);
        G.Adresse(2) = QStringLiteral("01");
    }
    PortFabrikSetzen(anlage.fabrik());
    TabellenInit();
    G.Sprache = 1;
    SpracheSetzen();
    G.Baudrate = baud;
    G.Intervall = intervall;
    G.Erkennen = true;
    // Headless as the logger: no internal temperature or pilot light shown.
    struct WieDerLogger : Messanzeige {
        bool zeigtGerätezustand() const override { return false; }
    } still;
    Messung messung(Messart::Balken, {.datei = Messdateien::instanz().schreiber, .anzeige = still});
    messung.laden();
    QElapsedTimer uhr;
    qint64 startWerte = -1;
    Ergebnis e;
    QTimer wache;
    // Readings and time are taken together, at the moment the measurement is
    // ended: what the end costs (the device unlocked, the file closed) is not
    // time spent measuring.
    QObject::connect(&wache, &QTimer::timeout, [&] {
        // From the second reading on: the first cycle ends with a pause of
        // its own (15 ms), which belongs to the start-up, not to measuring.
        if (startWerte < 0 && G.AnzahlWerte >= 2) {
            startWerte = G.AnzahlWerte;
            uhr.start();
        }
        if (startWerte >= 0 && uhr.elapsed() >= dauerMs && e.sekunden == 0) {
            e.werte = G.AnzahlWerte - startWerte;
            e.sekunden = double(uhr.nsecsElapsed()) / 1e9;
            messung.beenden();
        }
    });
    wache.start(20);
    messung.aktivieren();
    if (!messung.entladen()) messung.beenden();
    // A measurement that ended on its own before its time measured nothing.
    if (e.sekunden == 0) e.sekunden = 1;
    Sek().stop();
    PortFabrikSetzen({});
    return e;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir ordner;
    workdir::setzen(ordner.path());
    Ziele ziele("bench_measure");

    std::printf("readings per second at interval 00:00.00, line timing on\n");
    for (const int geräte : {1, 2}) {
        for (const char* baud : {"19200", "115200"}) {
            const double b = QString::fromLatin1(baud).toDouble();
            const Ergebnis e = Messen(QString::fromLatin1(baud), QStringLiteral("00:00.00"), 8000, geräte);
            // Every device of a time step: "ms" and its reply, 5 + 6 characters
            // of 11 bits each; the logger's status pass asks a type 52 nothing.
            const double grenze = b / (geräte * 11 * 11);
            const double rate = e.werte / e.sekunden;
            std::printf("  %d device%s, %6s baud: %7.1f time steps/s, wire limit %7.1f/s, ratio %.4f\n", geräte,
                        geräte == 1 ? " " : "s", baud, rate, grenze, rate / grenze);
            const QByteArray was = QStringLiteral("%1 device%2 at %3 baud, readings against the wire limit")
                                       .arg(geräte)
                                       .arg(geräte == 1 ? "" : "s")
                                       .arg(QLatin1String(baud))
                                       .toUtf8();
            ziele.prüfen(was.constData(), rate / grenze, true, 0.99);
        }
    }

    std::printf("time stamps at interval 00:00.10, 19200 baud, line timing on\n");
    Messen(QStringLiteral("19200"), QStringLiteral("00:00.10"), 30000);
    Messdatei d;
    d.öffnen(workdir::datei(workdir::StandardDatei));
    const double transaktion = 11 * 11 / 19200.0 * 1000;
    // The cycle waits the interval less 5 ms after its exchanges; stamps are
    // whole milliseconds.
    const double zyklus = 95 + transaktion;
    std::vector<double> abweichung, abstände;
    for (qint64 n = 2; n <= d.vorhanden(); ++n) {
        const double abstand = double(d.wert(1, 1, n)->zeitMs - d.wert(1, 1, n - 1)->zeitMs);
        abstände.push_back(abstand);
        abweichung.push_back(std::fabs(abstand - zyklus));
    }
    std::sort(abweichung.begin(), abweichung.end());
    const double p99 = abweichung[size_t(0.99 * double(abweichung.size() - 1))];
    std::sort(abstände.begin(), abstände.end());
    std::printf("  %zu spacings, median %.1f ms\n", abstände.size(), abstände[abstände.size() / 2]);
    std::printf("  against the spacing aimed at, the cycle's pause + transaction (%.1f ms): 99th percentile of the"
                " deviation %.2f ms (limit 5)\n",
                zyklus, p99);
    ziele.prüfen("time stamps at 00:00.10, 99th percentile of the deviation", p99, false, 5, " ms");
    if (qEnvironmentVariableIsSet("BENCH_VERTEILUNG")) {
        std::map<int, int> h;
        for (double a : abstände) ++h[int(a)];
        for (auto [k, v] : h) std::printf("    %d ms: %d\n", k, v);
    }
    return ziele.ende();
}

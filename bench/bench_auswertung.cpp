// The evaluation graph of a two-device file of N time steps (1,000,000 by
// default; bench_auswertung 10000000 for the 220 MB of ten million,
// 100000000 for 2.2 GB):
//  1. loading and drawing the whole measurement, its statistics shown, as
//     the window does, against reading the file's bytes into memory that is
//     already there (limit 2), and the resident memory it takes against the
//     file's size (limit 1.2; 0.1 from 100,000,000 steps on);
//  2. zoom, scroll (each with the statistics of the view) and the cursor
//     readout, each against the 16 ms of a frame, at any size;
//  3. the statistics and the picture of the whole file from nothing (what
//     calorvue-cli stats and plot do), each against reading the bytes
//     (limit 2; the picture's judged from 10,000,000 steps on: below, what
//     any picture costs, a PNG's compression or a PDF's fonts, leads);
//  4. calorvue-cli export --csv and info: their resident memory on this file
//     against a file of a tenth of its steps (flat: at most 4 MB more).
// Medians of several runs, side by side in one run; the ratios and the answers
// are judged on processor time, which other work on the machine leaves alone,
// and the time on the clock is printed beside it.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

#include "Grossdatei.h"
#include "Spitzenspeicher.h"
#include "Ziel.h"
#include "core/files/Auswertgraph.h"
#include "core/files/Auswertindex.h"
#include "core/files/Auswertstatistik.h"
#include "core/files/Messdatei.h"
#include "windows/files/Graphbild.h"
#include "windows/files/NachGrafik.h"

using namespace grossdatei;

namespace {

constexpr double Schwelle = 1000;

// The window's whole view: load, draw, the statistics of the view.
void GanzeAnsicht(Messdatei& datei, Auswertgraph& g, NachGrafik& graf, const QString& pfad) {
    datei.öffnen(pfad);
    g.laden(datei, {}, Vorgriff{graf.width(), graf.height(), Schwelle});
    g.zeichnen(datei, graf.width(), graf.height());
    graf.zeichnen(g);
    if (g.statistik(datei, Schwelle).gerät[1].werte < 1) std::abort();
}

double MB(qint64 bytes) { return double(bytes) / 1048576; }

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Started by itself to measure the memory of one whole view.
    if (argc == 3 && std::strcmp(argv[1], "--ganze-ansicht") == 0) {
        QApplication app(argc, argv);
        NachGrafik graf;
        graf.resize(1100, 700);
        Messdatei datei;
        Auswertgraph g;
        GanzeAnsicht(datei, g, graf, QString::fromLocal8Bit(argv[2]));
        return 0;
    }
    // The gate of CI: the whole view of 1,000,000 steps against reading the
    // bytes, only; a change that makes it several times slower fails.
    const bool tor = argc == 2 && std::strcmp(argv[1], "--gate") == 0;
    const qint64 schritte = tor ? Schritte : SchritteAus(argc, argv);
    QApplication app(argc, argv);
    QTemporaryDir ordner;
    const QString pfad = QDir(ordner.path()).filePath(QStringLiteral("STANDARD.Q12"));
    const QString zehntel = QDir(ordner.path()).filePath(QStringLiteral("zehntel.q12"));
    const QString eins = QDir(ordner.path()).filePath(QStringLiteral("eins.q12"));
    if (!DateiSchreiben(pfad, schritte) || !DateiSchreiben(zehntel, std::max<qint64>(1, schritte / 10)) || !DateiSchreiben(eins, 1))
        return 2;
    const qint64 größe = QFileInfo(pfad).size();
    Ziele ziele("bench_auswertung");
    const int runden = schritte > 3000000 ? 3 : 7;
    NachGrafik graf;
    graf.resize(1100, 700);

    // The fairest reference: the bytes read in one go into memory that is
    // already there, as bench_readers reads them.
    QByteArray puffer(größe, Qt::Uninitialized);
    const auto lesen = [&] {
        QFile f(pfad);
        if (!f.open(QIODevice::ReadOnly) || f.read(puffer.data(), größe) != größe) std::abort();
    };
    // Against reading the bytes, in rounds taken in turn, in time on the
    // clock and in processor time; judged on the latter, which work beside
    // the benchmark leaves alone.
    auto verglichen = [&](const char* was, const std::function<void()>& arbeit, bool beurteilt = true) {
        const Vergleich v = Nebeneinander(lesen, arbeit, runden);
        std::printf("%s: processor %.1f ms against %.1f ms for reading the bytes, ratio %.2f (%s; on the clock %.1f ms against "
                    "%.1f ms, ratio %.2f)\n",
                    was, v.arbeit.prozessor, v.bezug.prozessor, v.prozessor,
                    beurteilt ? "at most 2" : "at most 2 from 10,000,000 steps on: a small file is led by what any picture costs",
                    v.arbeit.wand, v.bezug.wand, v.wand);
        if (!beurteilt) return true;
        const QByteArray ziel = QByteArray(was) + ", processor against reading the bytes";
        return ziele.prüfen(ziel.constData(), v.prozessor, false, 2.0);
    };
    Auswertgraph g;
    Messdatei datei;
    std::printf("%lld steps, two devices (%.1f MB)\n", static_cast<long long>(schritte), MB(größe));
    if (tor) {
        // Eleven rounds; the ratio is about 1.5 to 2, and has stayed below
        // 2.1 in 40 runs beside a full build of the project: 5 leaves the
        // noise room and stops a change that makes the view three times
        // slower.
        const Vergleich v = Nebeneinander(lesen, [&] { GanzeAnsicht(datei, g, graf, pfad); }, 11);
        std::printf("whole view with its statistics: processor %.1f ms against %.1f ms for reading the bytes, ratio %.2f "
                    "(gate: at most 5)\n",
                    v.arbeit.prozessor, v.bezug.prozessor, v.prozessor);
        return ziele.prüfen("gate: whole view against reading the bytes, processor time", v.prozessor, false, 5.0) ? 0 : 1;
    }
    verglichen("whole view with its statistics", [&] { GanzeAnsicht(datei, g, graf, pfad); });

    const QByteArray selbst = QCoreApplication::applicationFilePath().toLocal8Bit();
    const Lauf mitDatei = Spitzenspeicher(selbst, {"--ganze-ansicht", pfad.toLocal8Bit()});
    const Lauf ohne = Spitzenspeicher(selbst, {"--ganze-ansicht", eins.toLocal8Bit()});
    const double kosten = mitDatei.spitzeMB - ohne.spitzeMB;
    // Beside a small file the window's own pictures and tables lead; from
    // a hundred million steps on the index alone must be small.
    const double speichergrenze = schritte >= 100000000 ? 0.1 : 1.2;
    std::printf("  resident at most %.1f MB, on a one-step file %.1f MB: the file costs %.1f MB, %.3f of its size (at most %.1f)\n",
                mitDatei.spitzeMB, ohne.spitzeMB, kosten, kosten / MB(größe), speichergrenze);
    ziele.prüfen("resident memory of the whole view against the file", mitDatei.code == 0 && ohne.code == 0 ? kosten / MB(größe) : 99,
                 false, speichergrenze);

    // A tenth of the width in the middle, dragged over half the height; the
    // statistics of the view after each, as the open panel shows them.
    const int b = g.zeichenbreite();
    const Zeiten zoom = Median([&] {
        g.ganzeMessung();
        g.zoomen(0.45 * b, 100, 0.55 * b, 400);
        g.zeichnen(datei, graf.width(), graf.height());
        graf.zeichnen(g);
        g.statistik(datei, Schwelle);
    });
    int position = 0;
    const Zeiten blättern = Median([&] {
        position = (position + 4000) % BildlaufMaximum;
        g.blättern(position);
        g.zeichnen(datei, graf.width(), graf.height());
        graf.zeichnen(g);
        g.statistik(datei, Schwelle);
    });
    int x = 0;
    Zeiten cursor = Median(
        [&] {
            for (int k = 0; k < 100; ++k) {
                x = (x + 37) % b;
                for (int i = 1; i <= 2; ++i) {
                    const auto a = g.cursor(i, x, QStringLiteral(" °C"));
                    if (i == 1 && a) graf.cursorSetzen(a->spalte);
                }
                graf.repaint();
            }
        },
        3);
    cursor.wand /= 100;
    cursor.prozessor /= 100;
    std::printf("answers (limit 16 ms of processor time each): zoom %.2f ms (clock %.2f), scroll %.2f ms (clock %.2f), "
                "cursor %.3f ms (clock %.3f)\n",
                zoom.prozessor, zoom.wand, blättern.prozessor, blättern.wand, cursor.prozessor, cursor.wand);
    ziele.prüfen("zoom", zoom.prozessor, false, 16, " ms");
    ziele.prüfen("scroll", blättern.prozessor, false, 16, " ms");
    ziele.prüfen("cursor", cursor.prozessor, false, 16, " ms");

    verglichen("statistics of the whole file from nothing", [&] {
        // As calorvue-cli stats does it: the threshold's time counted in the pass.
        Messdatei d;
        d.öffnen(pfad);
        Auswertindex index;
        index.bauen(d, {}, Schwelle);
        if (StatistikRechnen(d, index, -ZeitOffen, ZeitOffen, Schwelle).gerät[2].werte != schritte) std::abort();
    });
    for (const char* endung : {"svg", "pdf", "png"}) {
        const QString bild = QDir(ordner.path()).filePath(QStringLiteral("graph.") + QLatin1String(endung));
        const QByteArray was = QByteArray("picture of the whole file from nothing (") + endung + " 1200x800)";
        verglichen(
            was.constData(),
            [&] {
                // As calorvue-cli plot does it: the plot drawn in the pass.
                Messdatei d;
                d.öffnen(pfad);
                Auswertgraph h;
                const QSize plot = Plotgröße(QSize(1200, 800), Bildtexte{});
                h.laden(d, {}, Vorgriff{plot.width(), plot.height(), std::nullopt});
                QString fehler;
                if (!GraphbildSpeichern(bild, d, h, QSize(1200, 800), Bildtexte{}, &fehler)) std::abort();
            },
            schritte >= 10000000);
    }

    std::printf("calorvue-cli resident at most, this file against a tenth of its steps (flat: at most 4 MB more):\n");
    for (const QList<QByteArray>& befehl : {QList<QByteArray>{"export", "FILE", "-", "--csv"}, QList<QByteArray>{"info", "FILE"}}) {
        double spitze[2] = {};
        bool gelaufen = true;
        for (int k = 0; k < 2; ++k) {
            QList<QByteArray> argumente = befehl;
            argumente.replace(1, (k == 0 ? pfad : zehntel).toLocal8Bit());
            const Lauf l = Spitzenspeicher(CALORVUE_CLI, argumente);
            gelaufen &= l.code == 0;
            spitze[k] = l.spitzeMB;
        }
        std::printf("  %-22s %.1f MB against %.1f MB%s\n", befehl.join(' ').constData(), spitze[0], spitze[1],
                    gelaufen ? "" : " (failed)");
        const QByteArray ziel = "calorvue-cli " + befehl.value(0) + ", resident MB beyond a tenth of the file's";
        ziele.prüfen(ziel.constData(), gelaufen ? spitze[0] - spitze[1] : 999, false, 4, " MB");
    }
    return ziele.ende();
}

// The evaluation graph of a 1,000,000-step two-device file:
//  1. loading and drawing the whole measurement against reading the file's
//     bytes into memory (limit 2);
//  2. zoom, scroll and the cursor readout, each against the 16 ms of a frame.
// Medians of several runs, side by side in one run.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "Grossdatei.h"
#include "core/files/Auswertgraph.h"
#include "core/files/Binary.h"
#include "core/files/DateCode.h"
#include "core/files/Messdatei.h"
#include "core/files/StandardFormat.h"
#include "windows/files/NachGrafik.h"

using namespace grossdatei;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir ordner;
    const QString pfad = QDir(ordner.path()).filePath(QStringLiteral("STANDARD.Q12"));
    {
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly) || f.write(Datei()) < 0) return 2;
    }
    NachGrafik graf;
    graf.resize(1100, 700);

    const double lesen = Median([&] {
        QFile f(pfad);
        f.open(QIODevice::ReadOnly);
        const QByteArray alles = f.readAll();
        if (alles.size() < 100) std::abort();
    });
    Auswertgraph g;
    Messdatei datei;
    const double ganz = Median([&] {
        datei.öffnen(pfad);
        g.laden(datei);
        g.zeichnen(datei, graf.width(), graf.height());
        graf.zeichnen(g);
    });
    std::printf("whole view of %lld steps, two devices (%.1f MB)\n", static_cast<long long>(Schritte),
                double(QFileInfo(pfad).size()) / 1048576);
    std::printf("  reading the bytes %.1f ms, loading and drawing %.1f ms: ratio %.2f (at most 2)\n", lesen, ganz, ganz / lesen);
    bool gut = ganz / lesen <= 2;

    // A tenth of the width in the middle, dragged over half the height.
    const int b = g.zeichenbreite();
    const double zoom = Median([&] {
        g.ganzeMessung();
        g.zoomen(0.45 * b, 100, 0.55 * b, 400);
        g.zeichnen(datei, graf.width(), graf.height());
        graf.zeichnen(g);
    });
    int position = 0;
    const double blättern = Median([&] {
        position = (position + 4000) % BildlaufMaximum;
        g.blättern(position);
        g.zeichnen(datei, graf.width(), graf.height());
        graf.zeichnen(g);
    });
    int x = 0;
    const double cursor = Median(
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
        3) / 100;
    std::printf("answers (limit 16 ms each): zoom %.2f ms, scroll %.2f ms, cursor %.3f ms\n", zoom, blättern, cursor);
    gut &= zoom <= 16 && blättern <= 16 && cursor <= 16;
    return gut ? 0 : 1;
}

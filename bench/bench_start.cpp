// Time from starting the desktop program to its main window on the screen,
// with a prepared configuration, against the time to start a bare Qt window:
// both as fresh processes (this program started again in one of two roles),
// in turn, several times; the medians and their ratio. Offscreen, and on an
// X server (Xvfb, as a desktop would show them), where mapping a window
// costs what a screen's server makes it cost.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "Xserver.h"
#include "windows/main/Haupt.h"
#include "windows/main/Programmstart.h"
#include "Ziel.h"

namespace {

// The roles: start, wait until the window is exposed, say so, end.
int Rolle(int argc, char** argv, bool programm) {
    QApplication app(argc, argv);
    if (programm) {
        Programmstart start;
        if (!QTest::qWaitForWindowExposed(&start.haupt(), 5000)) return 2;
        std::printf("gezeigt\n");
        std::fflush(stdout);
        start.haupt().ProgrammEnde = [] {};
        return 0;
    }
    QWidget fenster;
    fenster.showMaximized();
    if (!QTest::qWaitForWindowExposed(&fenster, 5000)) return 2;
    std::printf("gezeigt\n");
    std::fflush(stdout);
    return 0;
}

// Milliseconds from the process start to its "gezeigt".
double Messen(const QString& rolle, const QString& ordner, const QProcessEnvironment& umgebung) {
    QProcess p;
    p.setWorkingDirectory(ordner);
    p.setProcessEnvironment(umgebung);
    QElapsedTimer uhr;
    uhr.start();
    p.start(QCoreApplication::applicationFilePath(), {rolle});
    while (p.waitForReadyRead(10000)) {
        if (p.readAllStandardOutput().contains("gezeigt")) {
            const double ms = uhr.nsecsElapsed() / 1e6;
            p.waitForFinished(5000);
            return ms;
        }
    }
    p.kill();
    p.waitForFinished();
    return -1;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], "--programm") == 0) return Rolle(argc, argv, true);
    if (argc > 1 && qstrcmp(argv[1], "--leer") == 0) return Rolle(argc, argv, false);

    QCoreApplication app(argc, argv);
    QTemporaryDir ordner;
    QFile cfg(QDir(ordner.path()).filePath(QStringLiteral("Calorvue.cfg")));
    cfg.open(QIODevice::WriteOnly);
    cfg.write(" 1 \r\n00:01.00\r\n/tmp/\r\n\r\n+\r\n1\r\n-1 \r\n00\r\nCOM1:\r\n0000\r\n2000\r\n0600\r\n0900\r\n"
              "00\r\nCOM2:\r\n0000\r\n2000\r\n0600\r\n0900\r\n19200\r\n");
    cfg.close();

    Ziele ziele("bench_start");
    Xserver x;
    QProcessEnvironment offscreen = QProcessEnvironment::systemEnvironment();
    offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    struct Bildschirm {
        const char* name;
        QProcessEnvironment umgebung;
    };
    std::vector<Bildschirm> bildschirme{{"offscreen", offscreen}};
    if (!x.anzeige().isEmpty()) bildschirme.push_back({"Xvfb", x.umgebung()});
    else std::printf("Xvfb is not installed: the start on an X server is not measured\n");
    for (const Bildschirm& b : bildschirme) {
        std::vector<double> programm, leer;
        for (int runde = 0; runde < 7; ++runde) {
            programm.push_back(Messen(QStringLiteral("--programm"), ordner.path(), b.umgebung));
            leer.push_back(Messen(QStringLiteral("--leer"), ordner.path(), b.umgebung));
        }
        if (*std::min_element(programm.begin(), programm.end()) < 0 || *std::min_element(leer.begin(), leer.end()) < 0) {
            std::printf("%s: a start did not show its window\n", b.name);
            ziele.prüfen(QByteArray(QByteArray(b.name) + ": start to main window shown").constData(), 99999, false, 1000, " ms");
            continue;
        }
        const double p = Median(programm), l = Median(leer);
        std::printf("%s: start to main window shown, prepared configuration (%d runs each, medians)\n", b.name, int(programm.size()));
        std::printf("  calorvue %.0f ms, bare Qt window %.0f ms, ratio %.2f; calorvue at most 1000 ms\n", p, l, p / l);
        ziele.prüfen(QByteArray(QByteArray(b.name) + ": start to main window shown").constData(), p, false, 1000, " ms");
    }
    // Without an X server the benchmark has not measured what it should.
    if (x.anzeige().isEmpty()) ziele.prüfen("Xvfb there to measure the start on an X server", 0, true, 1);
    return ziele.ende();
}

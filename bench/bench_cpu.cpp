// Processor time of a measurement of one device at interval 00:01.00 for
// 60 s: calorvue-cli log against pyrosim on a pseudo-terminal, user + system
// time of the logger divided by the wall time of its run.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Ziel.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int sekunden = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 60;
    QTemporaryDir ordner;
    QProcess sim;
    sim.start(QStringLiteral(PYROSIM), {QStringLiteral("--ports-dir"), ordner.path(), QStringLiteral("COM1=52@00:19200")});
    // The simulator's first output is the sign that it is up; the logger starts only after it.
    // Five seconds of silence end the benchmark with code 2.
    if (!sim.waitForReadyRead(5000)) return 2;
    QFile cfg(QDir(ordner.path()).filePath(QStringLiteral("Calorvue.cfg")));
    cfg.open(QIODevice::WriteOnly);
    cfg.write(" 1 \r\n00:01.00\r\n/tmp/\r\n\r\n+\r\n1\r\n-1 \r\n00\r\nCOM1:\r\n0000\r\n2000\r\n0600\r\n0900\r\n"
              "00\r\nCOM2:\r\n0000\r\n2000\r\n0600\r\n0900\r\n19200\r\n");
    cfg.close();

    // Started before the fork, so the wall time covers the logger's start-up as well as its
    // measuring.
    QElapsedTimer wand;
    wand.start();
    const pid_t kind = fork();
    if (kind == 0) {
        // Only the child changes directory, into the folder that holds Calorvue.cfg. Code 3, here
        // or after a failed execl, makes the run count as unclean below.
        if (chdir(ordner.path().toLocal8Bit().constData()) != 0) _exit(3);
        const QByteArray n = QByteArray::number(sekunden);
        execl(CALORVUE_CLI, CALORVUE_CLI, "log", "--quiet", "--seconds", n.constData(), static_cast<char*>(nullptr));
        _exit(3);
    }
    int status = 0;
    rusage verbrauch{};
    // wait4 reports the usage of this one child, so the processor time of the simulator and of the
    // benchmark itself stays out of the figure.
    wait4(kind, &status, 0, &verbrauch);
    const double wandzeit = wand.elapsed() / 1000.0;
    const double cpu = verbrauch.ru_utime.tv_sec + verbrauch.ru_utime.tv_usec / 1e6 + verbrauch.ru_stime.tv_sec +
                       verbrauch.ru_stime.tv_usec / 1e6;
    sim.terminate();
    sim.waitForFinished();
    std::printf("measuring one device at 00:01.00 for %d s (start-up included)\n", sekunden);
    std::printf("  wall %.1f s, processor %.3f s (user %.3f, system %.3f)\n", wandzeit, cpu,
                verbrauch.ru_utime.tv_sec + verbrauch.ru_utime.tv_usec / 1e6,
                verbrauch.ru_stime.tv_sec + verbrauch.ru_stime.tv_usec / 1e6);
    std::printf("  ratio processor/wall %.4f = %.3f %% of one core\n", cpu / wandzeit, 100 * cpu / wandzeit);
    Ziele ziele("bench_cpu");
    const bool sauber = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // The bound is in percent: over 60 s of wall time, 0.12 s of processor time is exactly 0.2. A
    // logger that failed is entered as 100, which misses the goal.
    ziele.prüfen("logger at 00:01.00, share of one core", sauber ? 100 * cpu / wandzeit : 100, false, 0.2, " %");
    return ziele.ende();
}

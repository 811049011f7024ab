// A logger running for long: calorvue-cli log at interval 00:00.00 against
// pyrosim on an untimed pseudo-terminal for 1,000,000 readings (or the number
// given), with
//  1. its resident memory after the first 1 % of the readings and at the end
//     (ratio; a logger that keeps per-reading state grows with the run);
//  2. its processor time per reading against a bare loop of the same
//     exchanges ("ms" and its reply) on the same pseudo-terminal (ratio),
//     each split into the kernel's share and its own (user) time: the bare
//     loop's time is nearly all the kernel's, which a machine's kernel and
//     its pseudo-terminals decide, so the logger's user time is judged
//     against the loop's as well.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "core/files/StandardFormat.h"
#include "Ziel.h"

namespace {

// The logger does in user space what the bare loop leaves out (the cycle's
// checks, the file, Qt's event loop): four to five times the loop's own
// user time on the machines tried; a change that doubles it fails.
constexpr double NutzerGrenze = 8.0;

double Sekunden(const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; }

// Processor time, the user's and the kernel's.
struct Zeit {
    double nutzer = 0, kern = 0;
    double gesamt() const { return nutzer + kern; }
    Zeit operator+(const Zeit& z) const { return {nutzer + z.nutzer, kern + z.kern}; }
};

Zeit Unterschied(const rusage& vorher, const rusage& nachher) {
    return {Sekunden(nachher.ru_utime) - Sekunden(vorher.ru_utime), Sekunden(nachher.ru_stime) - Sekunden(vorher.ru_stime)};
}

long ResidentKiB(pid_t pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& zeile : status.readAll().split('\n'))
        if (zeile.startsWith("VmRSS:")) return zeile.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

qint64 Werte(const QString& datei) {
    const qint64 größe = QFileInfo(datei).size();
    return größe <= q12::Kopflänge ? 0 : (größe - q12::Kopflänge) / q12::Satzlänge;
}

// The same exchange as the logger's reading, n times, in the plainest form:
// blocking write and read on the raw line. Processor time of the loop
// (negative when the line failed).
Zeit BloßeSchleife(const QByteArray& pfad, qint64 n) {
    const Zeit fehler{-1, -1};
    const int fd = ::open(pfad.constData(), O_RDWR | O_NOCTTY);
    if (fd < 0) return fehler;
    termios t{};
    tcgetattr(fd, &t);
    cfmakeraw(&t);
    cfsetspeed(&t, B19200);
    t.c_cflag |= PARENB;
    tcsetattr(fd, TCSANOW, &t);
    rusage vorher{}, nachher{};
    getrusage(RUSAGE_SELF, &vorher);
    char puffer[64];
    for (qint64 k = 0; k < n; ++k) {
        if (::write(fd, "00ms\r", 5) != 5) return fehler;
        int gelesen = 0;
        while (gelesen == 0 || puffer[gelesen - 1] != '\r') {
            const ssize_t r = ::read(fd, puffer + gelesen, sizeof puffer - size_t(gelesen));
            if (r <= 0) return fehler;
            gelesen += int(r);
        }
    }
    getrusage(RUSAGE_SELF, &nachher);
    ::close(fd);
    return Unterschied(vorher, nachher);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const qint64 n = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 1000000;
    QTemporaryDir ordner;
    QProcess sim;
    sim.start(QStringLiteral(PYROSIM), {QStringLiteral("--ports-dir"), ordner.path(), QStringLiteral("COM1=52@00:19200")});
    if (!sim.waitForReadyRead(5000)) return 2;
    const QByteArray pty = sim.readAllStandardOutput().split('\n').value(0).split('=').value(1).trimmed();
    QFile cfg(QDir(ordner.path()).filePath(QStringLiteral("Calorvue.cfg")));
    cfg.open(QIODevice::WriteOnly);
    cfg.write(" 1 \r\n00:00.00\r\n/tmp/\r\n\r\n+\r\n1\r\n-1 \r\n00\r\nCOM1:\r\n0000\r\n2000\r\n0600\r\n0900\r\n"
              "00\r\nCOM2:\r\n0000\r\n2000\r\n0600\r\n0900\r\n19200\r\n");
    cfg.close();
    const QString datei = QDir(ordner.path()).filePath(QStringLiteral("STANDARD.Q12"));

    // Half of the bare loop runs before the logger and half after it, so that
    // a machine whose speed drifts during the run weighs on both alike.
    const qint64 bloßVorher = n / 2;
    const Zeit bloßAnfang = BloßeSchleife(pty, bloßVorher);

    QElapsedTimer wand;
    wand.start();
    const pid_t kind = fork();
    if (kind == 0) {
        if (chdir(ordner.path().toLocal8Bit().constData()) != 0) _exit(3);
        execl(CALORVUE_CLI, CALORVUE_CLI, "log", "--quiet", static_cast<char*>(nullptr));
        _exit(3);
    }
    long speicherAnfang = -1, speicherEnde = -1;
    qint64 werte = 0;
    while ((werte = Werte(datei)) < n) {
        if (speicherAnfang < 0 && werte >= n / 100) speicherAnfang = ResidentKiB(kind);
        if (waitpid(kind, nullptr, WNOHANG) != 0) return 2;
        QThread::msleep(100);
    }
    speicherEnde = ResidentKiB(kind);
    kill(kind, SIGTERM);
    int status = 0;
    rusage verbrauch{};
    wait4(kind, &status, 0, &verbrauch);
    const double wandzeit = wand.elapsed() / 1000.0;
    werte = Werte(datei);
    const Zeit logger{Sekunden(verbrauch.ru_utime), Sekunden(verbrauch.ru_stime)};
    const Zeit bloßEnde = BloßeSchleife(pty, werte - bloßVorher);
    sim.terminate();
    sim.waitForFinished();
    if (bloßAnfang.gesamt() <= 0 || bloßEnde.gesamt() <= 0) return 2;
    const Zeit bloß = bloßAnfang + bloßEnde;

    std::printf("logger, one device at 00:00.00 on an untimed pseudo-terminal, %lld readings in %.1f s\n",
                static_cast<long long>(werte), wandzeit);
    std::printf("  memory after 1 %% %ld KiB, at the end %ld KiB: ratio %.3f\n", speicherAnfang, speicherEnde,
                double(speicherEnde) / double(speicherAnfang));
    const double je = 1e6 / double(werte);
    std::printf("  processor per reading: logger %.2f us, bare loop of the same exchanges %.2f us: ratio %.2f\n", je * logger.gesamt(),
                je * bloß.gesamt(), logger.gesamt() / bloß.gesamt());
    for (const auto& [name, z] : {std::pair{"logger   ", logger}, std::pair{"bare loop", bloß}})
        std::printf("    %s: kernel %.2f us (%.0f %%), user %.2f us (%.0f %%)\n", name, je * z.kern, 100 * z.kern / z.gesamt(),
                    je * z.nutzer, 100 * z.nutzer / z.gesamt());
    std::printf("  user time per reading, logger against the bare loop: ratio %.2f\n", logger.nutzer / bloß.nutzer);
    Ziele ziele("bench_langlauf");
    const bool sauber = WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ziele.prüfen("processor per reading, logger against the bare loop", sauber ? logger.gesamt() / bloß.gesamt() : 99, false, 2.0);
    ziele.prüfen("user time per reading, logger against the bare loop", sauber ? logger.nutzer / bloß.nutzer : 99, false,
                 NutzerGrenze);
    return ziele.ende();
}

// The measurement on a real line: calorvue-cli log against pyrosim --timing on
// a pseudo-terminal, every character 11 bit times at the line's speed.
//  1. time steps per second at interval 00:00.00 against the wire limit, one
//     device and two sharing the line, at 19200 and 115200 baud, beside a bare
//     loop of the same exchanges on the same line (half of it before the
//     logger, half after, so that a machine whose speed drifts weighs on both
//     alike);
//  2. the spacing of time stamps at interval 00:00.10 (19200 baud, one
//     device) against the spacing the cycle aims at: the interval less the
//     5 ms the cycle keeps for itself, plus the exchange on the wire
//     (99th percentile of the deviation).

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

#include "Ziel.h"
#include "core/files/Messdatei.h"
#include "core/files/StandardFormat.h"

namespace {

double Sekunden(const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; }

// "ms" and its reply, 5 + 6 characters of 11 bits, for every device of a
// time step.
double Drahtgrenze(int baud, int geräte) { return baud / (11.0 * 11 * geräte); }

// pyrosim with line timing, its line at the given speed with one device at
// address 00 or two at 00 and 01.
class Simulator {
public:
    Simulator(const QString& ordner, int baud, int geräte) {
        QString line = QStringLiteral("COM1=52@00:%1").arg(baud);
        if (geräte == 2) line += QStringLiteral(",52@01:%1").arg(baud);
        prozess_.start(QStringLiteral(PYROSIM), {QStringLiteral("--timing"), QStringLiteral("--ports-dir"), ordner, line});
        if (prozess_.waitForReadyRead(5000))
            pfad_ = prozess_.readAllStandardOutput().split('\n').value(0).split('=').value(1).trimmed();
    }
    ~Simulator() {
        prozess_.terminate();
        prozess_.waitForFinished();
    }
    QByteArray pfad() const { return pfad_; }

private:
    QProcess prozess_;
    QByteArray pfad_;
};

speed_t Konstante(int baud) { return baud == 115200 ? B115200 : baud == 19200 ? B19200 : B9600; }

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The logger's exchanges in the plainest form: blocking write and read on
// the raw line, device after device: time steps per second in each window
// of a second, appended to raten.
bool BloßeSchleife(const QByteArray& pfad, int baud, int geräte, int fenster, std::vector<double>& raten) {
    const int fd = ::open(pfad.constData(), O_RDWR | O_NOCTTY);
    if (fd < 0) return false;
    termios t{};
    tcgetattr(fd, &t);
    cfmakeraw(&t);
    cfsetspeed(&t, Konstante(baud));
    t.c_cflag |= PARENB;
    tcsetattr(fd, TCSANOW, &t);
    static const char* const rahmen[] = {"00ms\r", "01ms\r"};
    char puffer[64];
    bool ok = true;
    for (int f = 0; f < fenster && ok; ++f) {
        QElapsedTimer uhr;
        uhr.start();
        qint64 schritte = 0;
        while (ok && uhr.nsecsElapsed() < 1000000000) {
            for (int g = 0; g < geräte && ok; ++g) {
                ok = ::write(fd, rahmen[g], 5) == 5;
                int gelesen = 0;
                while (ok && (gelesen == 0 || puffer[gelesen - 1] != '\r')) {
                    const ssize_t r = ::read(fd, puffer + gelesen, sizeof puffer - size_t(gelesen));
                    ok = r > 0 && gelesen + r < int(sizeof puffer);
                    gelesen += int(r);
                }
            }
            if (ok) ++schritte;
        }
        raten.push_back(double(schritte) * 1e9 / double(uhr.nsecsElapsed()));
    }
    ::close(fd);
    return ok;
}

void Konfiguration(const QString& ordner, const QString& intervall, int geräte, int baud) {
    QFile cfg(QDir(ordner).filePath(QStringLiteral("Calorvue.cfg")));
    cfg.open(QIODevice::WriteOnly);
    // Both devices on COM1, told apart by their addresses.
    cfg.write(QStringLiteral(" 1 \r\n%1\r\n/tmp/\r\n\r\n+\r\n%2\r\n-1 \r\n00\r\nCOM1:\r\n0000\r\n2000\r\n0600\r\n0900\r\n"
                             "01\r\nCOM1:\r\n0000\r\n2000\r\n0600\r\n0900\r\n%3\r\n")
                  .arg(intervall)
                  .arg(geräte)
                  .arg(baud)
                  .toLatin1());
}

qint64 Schritte(const QString& datei, int geräte) {
    const qint64 größe = QFileInfo(datei).size();
    return größe <= q12::Kopflänge ? 0 : (größe - q12::Kopflänge) / (q12::Satzlänge * geräte);
}

struct Logger {
    std::vector<double> raten;   // time steps per second in each window of a second
    qint64 schritte = 0;
    double cpu = 0;   // processor time over the whole run, start-up included
    bool ok = false;
};

// calorvue-cli log in the folder: the time steps it records in each second
// of a run of so many seconds, counted from the file once the start-up is
// done.
Logger LoggerLaufen(const QString& ordner, int geräte, int fenster) {
    Logger l;
    const QString datei = QDir(ordner).filePath(QStringLiteral("STANDARD.Q12"));
    QFile::remove(datei);
    const pid_t kind = fork();
    if (kind == 0) {
        if (chdir(ordner.toLocal8Bit().constData()) != 0) _exit(3);
        execl(CALORVUE_CLI, CALORVUE_CLI, "log", "--quiet", static_cast<char*>(nullptr));
        _exit(3);
    }
    QElapsedTimer uhr;
    uhr.start();
    // The start-up (identification, the wait for the whole second) is over
    // once the readings come.
    while (Schritte(datei, geräte) < 20 && uhr.elapsed() < 20000) {
        if (waitpid(kind, nullptr, WNOHANG) != 0) return l;
        QThread::msleep(10);
    }
    QThread::msleep(200);
    qint64 vorher = Schritte(datei, geräte);
    const qint64 anfang = vorher;
    QElapsedTimer messung;
    messung.start();
    for (int f = 1; f <= fenster; ++f) {
        const qint64 ab = messung.nsecsElapsed();
        QThread::msleep(qMax<qint64>(0, (f * qint64(1000000000) - ab) / 1000000));
        const qint64 jetzt = Schritte(datei, geräte);
        l.raten.push_back(double(jetzt - vorher) * 1e9 / double(messung.nsecsElapsed() - ab));
        vorher = jetzt;
    }
    l.schritte = vorher - anfang;
    kill(kind, SIGTERM);
    int status = 0;
    rusage verbrauch{};
    wait4(kind, &status, 0, &verbrauch);
    l.cpu = Sekunden(verbrauch.ru_utime) + Sekunden(verbrauch.ru_stime);
    l.ok = WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return l;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Seconds of the logger in each case; the bare loop runs half as long,
    // half of it before the logger and half after.
    const int fenster = argc > 1 ? std::max(2, QString::fromLocal8Bit(argv[1]).toInt()) : 10;
    Ziele ziele("bench_leitung");

    std::printf("time steps per second at interval 00:00.00, pyrosim --timing on a pseudo-terminal,\n"
                "median of the seconds of a run of %d s\n", fenster);
    for (const int geräte : {1, 2}) {
        for (const int baud : {19200, 115200}) {
            QTemporaryDir ordner;
            Simulator sim(ordner.path(), baud, geräte);
            Konfiguration(ordner.path(), QStringLiteral("00:00.00"), geräte, baud);
            std::vector<double> bloß;
            const bool bloßOk = !sim.pfad().isEmpty() && BloßeSchleife(sim.pfad(), baud, geräte, fenster / 4, bloß);
            const Logger l = LoggerLaufen(ordner.path(), geräte, fenster);
            const bool nachherOk = bloßOk && BloßeSchleife(sim.pfad(), baud, geräte, fenster / 4, bloß);
            const double grenze = Drahtgrenze(baud, geräte);
            const double rate = Median(l.raten);
            const double bloßRate = Median(bloß);
            std::printf("  %d device%s, %6d baud: logger %7.1f/s, bare loop %7.1f/s, wire limit %7.1f/s:\n"
                        "      logger %.4f of the wire, bare loop %.4f, logger against the bare loop %.4f"
                        " (logger processor %.1f us a time step)\n",
                        geräte, geräte == 1 ? " " : "s", baud, rate, bloßRate, grenze, rate / grenze, bloßRate / grenze,
                        bloßRate > 0 ? rate / bloßRate : 0, l.schritte > 0 ? 1e6 * l.cpu / double(l.schritte) : 0);
            const QByteArray was = QStringLiteral("%1 device%2 at %3 baud, logger against the wire limit")
                                       .arg(geräte)
                                       .arg(geräte == 1 ? "" : "s")
                                       .arg(baud)
                                       .toUtf8();
            ziele.prüfen(was.constData(), l.ok && nachherOk ? rate / grenze : 0, true, baud == 19200 ? 0.95 : 0.90);
        }
    }

    std::printf("time stamps at interval 00:00.10, one device at 19200 baud\n");
    QTemporaryDir ordner;
    Simulator sim(ordner.path(), 19200, 1);
    Konfiguration(ordner.path(), QStringLiteral("00:00.10"), 1, 19200);
    const Logger l = LoggerLaufen(ordner.path(), 1, 30);
    Messdatei d;
    d.öffnen(QDir(ordner.path()).filePath(QStringLiteral("STANDARD.Q12")));
    // The cycle waits the interval less 5 ms after its exchange, which takes
    // its time on the wire.
    const double ziel = 95 + 11 * 11 / 19200.0 * 1000;
    std::vector<double> abstände, abweichung;
    for (qint64 n = 3; n <= d.vorhanden(); ++n) {
        const double abstand = double(d.wert(1, 1, n)->zeitMs - d.wert(1, 1, n - 1)->zeitMs);
        abstände.push_back(abstand);
        abweichung.push_back(std::fabs(abstand - ziel));
    }
    if (!l.ok || abstände.empty()) {
        ziele.prüfen("time stamps at 00:00.10, 99th percentile of the deviation", 999, false, 5, " ms");
        return ziele.ende();
    }
    std::sort(abstände.begin(), abstände.end());
    std::sort(abweichung.begin(), abweichung.end());
    const double p99 = abweichung[size_t(0.99 * double(abweichung.size() - 1))];
    std::printf("  %zu spacings, median %.1f ms, from %.0f to %.0f ms\n", abstände.size(), abstände[abstände.size() / 2],
                abstände.front(), abstände.back());
    std::printf("  against the spacing aimed at (%.1f ms): 99th percentile of the deviation %.2f ms\n", ziel, p99);
    ziele.prüfen("time stamps at 00:00.10, 99th percentile of the deviation", p99, false, 5, " ms");
    return ziele.ende();
}

// What the browser view costs the measurement: calorvue-cli log at interval
// 00:00.00 against pyrosim on an untimed pseudo-terminal with --serve, its
// readings per second without viewers and with 50 WebSocket viewers on
// loopback (each run of 4 s, median of five); then 50 viewers coming and
// going for a minute: the logger's resident memory after the first rounds
// against the end.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <arpa/inet.h>
#include <cstdio>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "core/files/StandardFormat.h"
#include "Ziel.h"

namespace {

// Counts the complete records from the file's size alone, so the logger can go on writing while it
// is measured. Integer division drops a record that is only partly written, and a file that is
// missing or holds no more than its header counts as 0.
qint64 Werte(const QString& datei) {
    const qint64 größe = QFileInfo(datei).size();
    return größe <= q12::Kopflänge ? 0 : (größe - q12::Kopflänge) / q12::Satzlänge;
}

// Binding to port 0 lets the kernel pick an unused port, and getsockname reads back which one. The
// socket is closed before returning so that the logger can bind the number itself; nothing
// reserves it in between.
int FreierPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t l = sizeof a;
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &l);
    ::close(s);
    return ntohs(a.sin_port);
}

// Connects while the socket still blocks, sends the upgrade request and only then switches to
// non-blocking, so that Abholen can drain it without waiting. The server's answer is not checked
// here; it is read later and counts among the viewer's bytes. A failed connection gives -1.
int Beobachter(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(quint16(port));
    if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(s);
        return -1;
    }
    const char hand[] = "GET /ws HTTP/1.1\r\nHost: localhost\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
    // The array's closing zero byte is not part of the request, hence one byte less.
    [[maybe_unused]] const auto n = ::write(s, hand, sizeof hand - 1);
    ::fcntl(s, F_SETFL, O_NONBLOCK);
    return s;
}

// Reads what waits on every viewer; the bytes read.
qint64 Abholen(const std::vector<int>& viele) {
    qint64 summe = 0;
    char puffer[65536];
    for (int s : viele) {
        // Each socket is read until nothing is waiting (-1) or the peer has closed (0). A
        // descriptor of -1 fails at the first read and adds nothing.
        ssize_t r;
        while ((r = ::read(s, puffer, sizeof puffer)) > 0) summe += r;
    }
    return summe;
}

// Takes the number from a line such as "VmRSS:   5120 kB", giving 5120. Returns -1 if the process
// is gone or the line is absent.
long ResidentKiB(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& zeile : status.readAll().split('\n'))
        if (zeile.startsWith("VmRSS:")) return zeile.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Sorts its own copy, so the caller's rounds keep their order. Needs at least one value; of five
// it takes index 2, the third smallest.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir ordner;
    QProcess sim;
    sim.start(QStringLiteral(PYROSIM), {QStringLiteral("--ports-dir"), ordner.path(), QStringLiteral("COM1=52@00:19200")});
    if (!sim.waitForReadyRead(5000)) return 2;
    QFile cfg(QDir(ordner.path()).filePath(QStringLiteral("Calorvue.cfg")));
    cfg.open(QIODevice::WriteOnly);
    cfg.write(" 1 \r\n00:00.00\r\n/tmp/\r\n\r\n+\r\n1\r\n-1 \r\n00\r\nCOM1:\r\n0000\r\n2000\r\n0600\r\n0900\r\n"
              "00\r\nCOM2:\r\n0000\r\n2000\r\n0600\r\n0900\r\n19200\r\n");
    cfg.close();
    const QString datei = QDir(ordner.path()).filePath(QStringLiteral("STANDARD.Q12"));
    const int port = FreierPort();
    QProcess log;
    log.setWorkingDirectory(ordner.path());
    log.start(QStringLiteral(CALORVUE_CLI), {QStringLiteral("log"), QStringLiteral("--quiet"), QStringLiteral("--overwrite"),
                                             QStringLiteral("--serve"), QString::number(port)});
    if (!log.waitForStarted(5000)) return 2;
    QElapsedTimer uhr;
    uhr.start();
    while (Werte(datei) == 0 && uhr.elapsed() < 20000) QThread::msleep(5);
    // Leaves the start-up phase out of the first round.
    QThread::msleep(1000);

    // Readings per second over 4 s, the viewers fetched every 50 ms.
    const auto rate = [&](const std::vector<int>& viele, qint64& bytes) {
        const qint64 anfang = Werte(datei);
        QElapsedTimer strecke;
        strecke.start();
        while (strecke.elapsed() < 4000) {
            bytes += Abholen(viele);
            QThread::msleep(50);
        }
        // Divides by the time really elapsed, since the last fetch and pause overrun the 4 s: 810
        // readings in 4.05 s are 200 per second.
        return double(Werte(datei) - anfang) / (strecke.nsecsElapsed() / 1e9);
    };
    std::vector<double> ohne, mit;
    qint64 bytes = 0;
    // Five rounds: on two cores the pseudo-terminal's round trips vary from
    // run to run by a fifth, and the median of each side is compared.
    for (int runde = 0; runde < 5; ++runde) {
        ohne.push_back(rate({}, bytes));
        std::vector<int> viele;
        for (int k = 0; k < 50; ++k) viele.push_back(Beobachter(port));
        // Restarts the count so the printed KiB belong to this round alone.
        bytes = 0;
        mit.push_back(rate(viele, bytes));
        // The viewers must be gone before the next round measures without any.
        for (int s : viele) ::close(s);
        std::printf("  run %d: no viewers %.0f, 50 viewers %.0f readings/s (%.0f KiB to the viewers)\n", runde + 1, ohne.back(),
                    mit.back(), bytes / 1024.0);
        std::fflush(stdout);
    }

    // Viewers coming and going: 50 at a time for a second, for a minute.
    long speicherAnfang = -1;
    QElapsedTimer minute;
    minute.start();
    int runden = 0;
    while (minute.elapsed() < 60000) {
        std::vector<int> viele;
        for (int k = 0; k < 50; ++k) viele.push_back(Beobachter(port));
        QThread::msleep(1000);
        Abholen(viele);
        for (int s : viele) ::close(s);
        // Taken once, after five rounds, so that memory the logger acquires with its first viewers
        // is not counted as growth.
        if (++runden == 5) speicherAnfang = ResidentKiB(log.processId());
    }
    // Gives the logger time to notice the last disconnections before its memory is read.
    QThread::msleep(500);
    // Must come before terminate, as the /proc entry disappears with the process.
    const long speicherEnde = ResidentKiB(log.processId());
    log.terminate();
    log.waitForFinished(30000);
    sim.terminate();
    sim.waitForFinished();
    // Both values are divisors below; a run without readings or without a memory baseline ends
    // here with 2 instead of a ratio.
    if (Median(ohne) <= 0 || speicherAnfang <= 0) return 2;
    const double verhältnis = Median(mit) / Median(ohne);
    std::printf("logger at 00:00.00 with --serve: %.0f readings/s without viewers, %.0f with 50: ratio %.3f\n", Median(ohne),
                Median(mit), verhältnis);
    std::printf("  %d rounds of 50 viewers for a second: memory after 5 rounds %ld KiB, at the end %ld KiB: ratio %.3f\n",
                runden, speicherAnfang, speicherEnde, double(speicherEnde) / double(speicherAnfang));
    Ziele ziele("bench_live");
    // Higher is better for this ratio and lower for the memory ratio, hence the opposite flags:
    // 190 readings against 200 give 0.95, above the 0.90 bound.
    ziele.prüfen("readings per second with 50 viewers against none", verhältnis, true, 0.90);
    ziele.prüfen("memory with viewers coming and going, end against start", double(speicherEnde) / double(speicherAnfang), false, 1.10);
    return ziele.ende();
}

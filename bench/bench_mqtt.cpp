// What publishing costs the measurement: calorvue-cli log at interval
// 00:00.00 against pyrosim on an untimed pseudo-terminal, in turn without,
// with --mqtt (QoS 1) and with --sparkplug to a mosquitto broker on loopback
// with one subscriber; readings per second over the same stretch of each run
// (median of five runs each), and their ratio, and the logger's processor
// time per reading. The logger's own report
// says how many readings went out and how many a full queue dropped.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/files/StandardFormat.h"
#include "Ziel.h"

namespace {

qint64 Werte(const QString& datei) {
    const qint64 größe = QFileInfo(datei).size();
    return größe <= q12::Kopflänge ? 0 : (größe - q12::Kopflänge) / q12::Satzlänge;
}

int FreierPort() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

// The processor time a process has used so far, in seconds.
double Prozessorzeit(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    // The fields after the command's name, which may hold blanks.
    const QByteArray zeile = stat.readAll();
    const QList<QByteArray> felder = zeile.mid(zeile.lastIndexOf(')') + 2).split(' ');
    return felder.size() > 12 ? (felder[11].toDouble() + felder[12].toDouble()) / double(::sysconf(_SC_CLK_TCK)) : 0;
}

struct Ergebnis {
    double jeSekunde = -1;
    double mikrosekundenJeAblesung = 0;   // the logger's processor time per reading
};

// Readings per second between 1 s and 5 s after the first reading.
Ergebnis Lauf(const QString& ordner, const QStringList& weitere, QByteArray& meldungen) {
    const QString datei = QDir(ordner).filePath(QStringLiteral("STANDARD.Q12"));
    QFile::remove(datei);
    QProcess log;
    log.setWorkingDirectory(ordner);
    log.start(QStringLiteral(CALORVUE_CLI), QStringList{QStringLiteral("log"), QStringLiteral("--quiet"),
                                                       QStringLiteral("--overwrite")} + weitere);
    if (!log.waitForStarted(5000)) return {};
    QElapsedTimer uhr;
    uhr.start();
    while (Werte(datei) == 0 && uhr.elapsed() < 20000) QThread::msleep(5);
    QThread::msleep(1000);
    const qint64 anfang = Werte(datei);
    const double zeitAnfang = Prozessorzeit(log.processId());
    QElapsedTimer strecke;
    strecke.start();
    QThread::msleep(4000);
    const qint64 ende = Werte(datei);
    const double sekunden = strecke.nsecsElapsed() / 1e9;
    const double zeitEnde = Prozessorzeit(log.processId());
    log.terminate();
    log.waitForFinished(30000);
    meldungen = log.readAllStandardError();
    if (ende <= anfang) return {};
    return {double(ende - anfang) / sekunden, (zeitEnde - zeitAnfang) * 1e6 / double(ende - anfang)};
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir ordner, brokerordner;
    QProcess sim;
    sim.start(QStringLiteral(PYROSIM), {QStringLiteral("--ports-dir"), ordner.path(), QStringLiteral("COM1=52@00:19200")});
    if (!sim.waitForReadyRead(5000)) return 2;
    QFile cfg(QDir(ordner.path()).filePath(QStringLiteral("Calorvue.cfg")));
    cfg.open(QIODevice::WriteOnly);
    cfg.write(" 1 \r\n00:00.00\r\n/tmp/\r\n\r\n+\r\n1\r\n-1 \r\n00\r\nCOM1:\r\n0000\r\n2000\r\n0600\r\n0900\r\n"
              "00\r\nCOM2:\r\n0000\r\n2000\r\n0600\r\n0900\r\n19200\r\n");
    cfg.close();

    const int port = FreierPort();
    QFile conf(QDir(brokerordner.path()).filePath(QStringLiteral("mosquitto.conf")));
    conf.open(QIODevice::WriteOnly);
    conf.write(QStringLiteral("listener %1 127.0.0.1\nallow_anonymous true\n%2").arg(port)
                   .arg(::geteuid() == 0 ? QStringLiteral("user root\n") : QString()).toUtf8());
    conf.close();
    QProcess broker;
    broker.start(QStringLiteral("/usr/sbin/mosquitto"), {QStringLiteral("-c"), conf.fileName()});
    QTcpSocket probe;
    for (int k = 0; k < 100; ++k) {
        probe.connectToHost(QHostAddress::LocalHost, quint16(port));
        if (probe.waitForConnected(100)) break;
        QThread::msleep(50);
    }
    QProcess abonnent;
    abonnent.setStandardOutputFile(QProcess::nullDevice());
    abonnent.start(QStringLiteral("mosquitto_sub"), {QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
                                                     QString::number(port), QStringLiteral("-q"), QStringLiteral("1"),
                                                     QStringLiteral("-t"), QStringLiteral("bench/#"), QStringLiteral("-t"),
                                                     QStringLiteral("spBv1.0/#")});
    abonnent.waitForStarted(5000);

    const QStringList mqtt{QStringLiteral("--mqtt"), QStringLiteral("mqtt://127.0.0.1:%1/bench").arg(port),
                           QStringLiteral("--station"), QStringLiteral("s1"), QStringLiteral("--qos"), QStringLiteral("1")};
    // Five rounds in turn: on two cores the pseudo-terminal's round trips
    // vary from run to run, and the median of each side is compared.
    const QStringList sparkplug{QStringLiteral("--sparkplug"), QStringLiteral("mqtt://127.0.0.1:%1").arg(port),
                                QStringLiteral("--group"), QStringLiteral("bench"), QStringLiteral("--node"), QStringLiteral("s1")};
    std::vector<double> ohne, mit, zeitOhne, zeitMit, mitSp, zeitSp;
    QByteArray meldungen, letzte, letzteSp;
    for (int runde = 0; runde < 5; ++runde) {
        const Ergebnis a = Lauf(ordner.path(), {}, meldungen);
        const Ergebnis b = Lauf(ordner.path(), mqtt, letzte);
        const Ergebnis c = Lauf(ordner.path(), sparkplug, letzteSp);
        mitSp.push_back(c.jeSekunde);
        zeitSp.push_back(c.mikrosekundenJeAblesung);
        ohne.push_back(a.jeSekunde);
        mit.push_back(b.jeSekunde);
        zeitOhne.push_back(a.mikrosekundenJeAblesung);
        zeitMit.push_back(b.mikrosekundenJeAblesung);
        std::printf("  run %d: without %.0f readings/s (%.1f us of processor each), with publishing %.0f (%.1f us), "
                    "with Sparkplug %.0f (%.1f us)\n",
                    runde + 1, a.jeSekunde, a.mikrosekundenJeAblesung, b.jeSekunde, b.mikrosekundenJeAblesung, c.jeSekunde,
                    c.mikrosekundenJeAblesung);
        std::fflush(stdout);
    }
    abonnent.terminate();
    abonnent.waitForFinished();
    broker.terminate();
    broker.waitForFinished();
    sim.terminate();
    sim.waitForFinished();
    if (Median(ohne) <= 0 || Median(mit) <= 0 || Median(mitSp) <= 0) return 2;
    for (const QByteArray& z : letzte.split('\n') + letzteSp.split('\n'))
        if (z.contains("readings published")) std::printf("  last run with publishing: %s\n", z.constData());
    const double verhältnis = Median(mit) / Median(ohne);
    std::printf("logger at 00:00.00 on an untimed pseudo-terminal: %.0f readings/s without, %.0f with MQTT QoS 1: ratio %.3f\n",
                Median(ohne), Median(mit), verhältnis);
    const double verhältnisSp = Median(mitSp) / Median(ohne);
    std::printf("logger at 00:00.00: %.0f readings/s with Sparkplug B: ratio %.3f\n", Median(mitSp), verhältnisSp);
    std::printf("the logger's processor time per reading: %.1f us without, %.1f us with publishing, %.1f us with Sparkplug\n",
                Median(zeitOhne), Median(zeitMit), Median(zeitSp));
    Ziele ziele("bench_mqtt");
    ziele.prüfen("readings per second with publishing against without", verhältnis, true, 0.90);
    ziele.prüfen("readings per second with Sparkplug B against without", verhältnisSp, true, 0.90);
    return ziele.ende();
}

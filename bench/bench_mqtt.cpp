// What publishing costs the measurement: calorvue-cli log at interval
// 00:00.00 against pyrosim on an untimed pseudo-terminal, in turn without,
// with --mqtt (QoS 1) and with --sparkplug to a mosquitto broker on loopback
// with one subscriber, and beside them a minimal libmosquitto loop that publishes
// payloads of the same size to the same broker and subscriber. Five rounds
// in turn, medians. Judged on processor time, which other work on the
// machine leaves alone:
//  1. the logger's processor time per reading without against with
//     publishing (at least 0.9; readings per second printed beside it);
//  2. the minimal loop's processor time per message against the logger's
//     publishing thread's (at least 0.8; messages per second beside it);
//  3. what the subscriber received against the readings in the file, over a
//     run that fills the logger's queue (10,000 readings) more than twice:
//     every reading once.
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
#include <cstring>
#include <vector>

#include <mosquitto.h>
#include <sys/resource.h>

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

// The processor time of the process's thread of that name, in seconds.
double Fadenzeit(qint64 pid, const QByteArray& name) {
    const QString ordner = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& faden : QDir(ordner).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(ordner + u'/' + faden + QStringLiteral("/comm"));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != name) continue;
        QFile stat(ordner + u'/' + faden + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly)) return 0;
        const QByteArray zeile = stat.readAll();
        const QList<QByteArray> felder = zeile.mid(zeile.lastIndexOf(')') + 2).split(' ');
        return felder.size() > 12 ? (felder[11].toDouble() + felder[12].toDouble()) / double(::sysconf(_SC_CLK_TCK)) : 0;
    }
    return 0;
}

// The readings the subscriber has printed so far ("topic payload" lines).
qint64 Empfangen(const QString& datei) {
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return f.readAll().count("/reading ");
}

struct Ergebnis {
    double jeSekunde = -1;
    double mikrosekundenJeAblesung = 0;   // the logger's processor time per reading
    double mikrosekundenJeNachricht = 0;  // its publishing thread's, per message
    double nachrichtenJeSekunde = 0;      // what the subscriber received meanwhile
    qint64 inDatei = 0, empfangen = 0;    // readings of the whole run: in the file, at the subscriber
};

// Readings per second from 1 s after the first reading on, for at least 4 s
// and, with a subscriber's file, until 25,000 readings more are in the file.
Ergebnis Lauf(const QString& ordner, const QStringList& weitere, QByteArray& meldungen, const QString& abo = {}) {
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
    const qint64 empfangenAnfang = abo.isEmpty() ? 0 : Empfangen(abo);
    const double zeitAnfang = Prozessorzeit(log.processId());
    const double fadenAnfang = Fadenzeit(log.processId(), "calorvue-mqtt");
    QElapsedTimer strecke;
    strecke.start();
    QThread::msleep(4000);
    while (!abo.isEmpty() && Werte(datei) - anfang < 25000 && strecke.elapsed() < 30000) QThread::msleep(100);
    const qint64 ende = Werte(datei);
    const double sekunden = strecke.nsecsElapsed() / 1e9;
    const double zeitEnde = Prozessorzeit(log.processId());
    const double fadenEnde = Fadenzeit(log.processId(), "calorvue-mqtt");
    const qint64 empfangenEnde = abo.isEmpty() ? 0 : Empfangen(abo);
    log.terminate();
    log.waitForFinished(30000);
    meldungen = log.readAllStandardError();
    if (ende <= anfang) return {};
    Ergebnis e;
    e.jeSekunde = double(ende - anfang) / sekunden;
    e.mikrosekundenJeAblesung = (zeitEnde - zeitAnfang) * 1e6 / double(ende - anfang);
    e.mikrosekundenJeNachricht = (fadenEnde - fadenAnfang) * 1e6 / double(ende - anfang);
    e.nachrichtenJeSekunde = double(empfangenEnde - empfangenAnfang) / sekunden;
    e.inDatei = Werte(datei);
    if (!abo.isEmpty()) {
        // What is still on its way arrives within a few seconds.
        QElapsedTimer frist;
        frist.start();
        qint64 vorher = -1;
        while (frist.elapsed() < 10000 && (e.empfangen = Empfangen(abo)) != vorher) {
            vorher = e.empfangen;
            QThread::msleep(300);
        }
    }
    return e;
}

// The minimal loop: n messages of this size at QoS 1, at most 1000 of them
// unacknowledged (as the logger keeps them), as fast as the broker takes
// them. Prints its processor time per message and messages per second.
int Minimal(int port, int n, int größe) {
    mosquitto_lib_init();
    mosquitto* m = mosquitto_new(nullptr, true, nullptr);
    mosquitto_int_option(m, MOSQ_OPT_SEND_MAXIMUM, 1016);
    static int bestätigt = 0;
    mosquitto_publish_callback_set(m, [](mosquitto*, void*, int) { ++bestätigt; });
    if (mosquitto_connect(m, "127.0.0.1", port, 10) != MOSQ_ERR_SUCCESS) return 2;
    const QByteArray nutzlast(größe, 'x');
    rusage vorher{}, nachher{};
    getrusage(RUSAGE_SELF, &vorher);
    QElapsedTimer uhr;
    uhr.start();
    int gesendet = 0;
    while (bestätigt < n) {
        while (gesendet < n && gesendet - bestätigt < 1000) {
            if (mosquitto_publish(m, nullptr, "bench/minimal/1/reading", größe, nutzlast.constData(), 1, false) != MOSQ_ERR_SUCCESS)
                return 2;
            ++gesendet;
        }
        if (mosquitto_loop(m, 100, 1) != MOSQ_ERR_SUCCESS) return 2;
    }
    const double sekunden = uhr.nsecsElapsed() / 1e9;
    getrusage(RUSAGE_SELF, &nachher);
    auto s = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    const double prozessor = s(nachher.ru_utime) - s(vorher.ru_utime) + s(nachher.ru_stime) - s(vorher.ru_stime);
    std::printf("%.3f %.1f\n", prozessor * 1e6 / n, n / sekunden);
    mosquitto_disconnect(m);
    mosquitto_destroy(m);
    return 0;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--minimal") == 0) return Minimal(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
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
    // The broker keeps whatever the subscriber has not taken yet: a fast
    // publisher would otherwise lose messages past its default of 1000.
    conf.write(QStringLiteral("listener %1 127.0.0.1\nallow_anonymous true\nmax_queued_messages 0\n%2").arg(port)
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
    // The subscriber prints what it receives; each run counts anew.
    const QString empfang = QDir(brokerordner.path()).filePath(QStringLiteral("empfang.txt"));
    QProcess abonnent;
    auto abonnieren = [&] {
        abonnent.terminate();
        abonnent.waitForFinished();
        abonnent.setStandardOutputFile(empfang, QIODevice::Truncate);
        abonnent.start(QStringLiteral("mosquitto_sub"), {QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
                                                         QString::number(port), QStringLiteral("-q"), QStringLiteral("1"),
                                                         QStringLiteral("-v"), QStringLiteral("-t"), QStringLiteral("bench/#"),
                                                         QStringLiteral("-t"), QStringLiteral("spBv1.0/#")});
        abonnent.waitForStarted(5000);
        QThread::msleep(300);
    };

    const QStringList mqtt{QStringLiteral("--mqtt"), QStringLiteral("mqtt://127.0.0.1:%1/bench").arg(port),
                           QStringLiteral("--station"), QStringLiteral("s1"), QStringLiteral("--qos"), QStringLiteral("1"),
                           QStringLiteral("--mqtt-queue"), QStringLiteral("10000")};
    // Five rounds in turn: on two cores the pseudo-terminal's round trips
    // vary from run to run, and the median of each side is compared.
    std::vector<double> ohne, mit, zeitOhne, zeitMit, zeitNachricht, nachrichten, minimalZeit, minimalRate, minimalEmpfang;
    std::vector<double> vollständig, mitSp, zeitSp;
    const QStringList sparkplug{QStringLiteral("--sparkplug"), QStringLiteral("mqtt://127.0.0.1:%1").arg(port),
                                QStringLiteral("--group"), QStringLiteral("bench"), QStringLiteral("--node"), QStringLiteral("s1")};
    QByteArray meldungen, letzte, letzteSp;
    for (int runde = 0; runde < 5; ++runde) {
        const Ergebnis a = Lauf(ordner.path(), {}, meldungen);
        abonnieren();
        const Ergebnis b = Lauf(ordner.path(), mqtt, letzte, empfang);
        const Ergebnis c = Lauf(ordner.path(), sparkplug, letzteSp);
        mitSp.push_back(c.jeSekunde);
        zeitSp.push_back(c.mikrosekundenJeAblesung);
        abonnieren();
        // As many messages as the logger's run made, of its payload's size.
        const int anzahl = int(std::max<qint64>(20000, b.inDatei));
        QProcess minimal;
        minimal.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--minimal"), QString::number(port), QString::number(anzahl), QStringLiteral("150")});
        minimal.waitForFinished(120000);
        const QList<QByteArray> m = minimal.readAllStandardOutput().trimmed().split(' ');
        QThread::msleep(500);
        const double mZeit = m.size() == 2 ? m[0].toDouble() : 0, mRate = m.size() == 2 ? m[1].toDouble() : 0;
        const qint64 mEmpfangen = Empfangen(empfang);
        ohne.push_back(a.jeSekunde);
        mit.push_back(b.jeSekunde);
        zeitOhne.push_back(a.mikrosekundenJeAblesung);
        zeitMit.push_back(b.mikrosekundenJeAblesung);
        zeitNachricht.push_back(b.mikrosekundenJeNachricht);
        nachrichten.push_back(b.nachrichtenJeSekunde);
        minimalZeit.push_back(mZeit);
        minimalRate.push_back(mRate);
        minimalEmpfang.push_back(double(mEmpfangen) / anzahl);
        vollständig.push_back(b.inDatei > 0 ? double(b.empfangen) / double(b.inDatei) : 0);
        std::printf("  run %d: without %.0f readings/s (%.1f us of processor each), with publishing %.0f (%.1f us; publishing "
                    "thread %.2f us a message, subscriber got %lld of %lld readings, %.0f a second); minimal loop %.2f us a "
                    "message, %.0f a second, subscriber got %lld of %d; with Sparkplug %.0f readings/s (%.1f us)\n",
                    runde + 1, a.jeSekunde, a.mikrosekundenJeAblesung, b.jeSekunde, b.mikrosekundenJeAblesung,
                    b.mikrosekundenJeNachricht, static_cast<long long>(b.empfangen), static_cast<long long>(b.inDatei),
                    b.nachrichtenJeSekunde, mZeit, mRate, static_cast<long long>(mEmpfangen), anzahl, c.jeSekunde,
                    c.mikrosekundenJeAblesung);
        // When the subscriber's count and the file's differ, what the logger said of it.
        if (b.empfangen != b.inDatei)
            for (const QByteArray& z : letzte.split('\n'))
                if (!z.trimmed().isEmpty()) std::printf("    logger: %s\n", z.constData());
        std::fflush(stdout);
    }
    abonnent.terminate();
    abonnent.waitForFinished();
    broker.terminate();
    broker.waitForFinished();
    sim.terminate();
    sim.waitForFinished();
    if (Median(ohne) <= 0 || Median(mit) <= 0) return 2;
    for (const QByteArray& z : letzte.split('\n'))
        if (z.contains("readings published")) std::printf("  last run with publishing: %s\n", z.constData());
    const double verhältnis = Median(mit) / Median(ohne);
    const double prozessor = Median(zeitOhne) / Median(zeitMit);
    std::printf("logger at 00:00.00 on an untimed pseudo-terminal: %.0f readings/s without, %.0f with MQTT QoS 1: ratio %.3f\n",
                Median(ohne), Median(mit), verhältnis);
    std::printf("the logger's processor time per reading: %.1f us without, %.1f us with publishing: ratio %.3f (at least 0.9)\n",
                Median(zeitOhne), Median(zeitMit), prozessor);
    const double gegenMinimal = Median(minimalZeit) / Median(zeitNachricht);
    std::printf("processor time per message: %.2f us for the minimal libmosquitto loop, %.2f us for the logger's publishing "
                "thread: ratio %.3f (at least 0.8); delivered %.0f messages/s against the loop's %.0f (%.3f)\n",
                Median(minimalZeit), Median(zeitNachricht), gegenMinimal, Median(nachrichten), Median(minimalRate),
                Median(nachrichten) / Median(minimalRate));
    std::printf("with Sparkplug B: %.0f readings/s (ratio %.3f), %.1f us of processor per reading (ratio %.3f)\n", Median(mitSp),
                Median(mitSp) / Median(ohne), Median(zeitSp), Median(zeitOhne) / Median(zeitSp));
    Ziele ziele("bench_mqtt");
    ziele.prüfen("processor time per reading without publishing against with Sparkplug B", Median(zeitOhne) / Median(zeitSp), true,
                 0.90);
    ziele.prüfen("processor time per reading without publishing against with", prozessor, true, 0.90);
    ziele.prüfen("processor time per message, minimal libmosquitto loop against the publishing thread", gegenMinimal, true, 0.80);
    ziele.prüfen("readings the subscriber received against the file's (queue filled twice over)",
                 *std::min_element(vollständig.begin(), vollständig.end()), true, 1.0);
    return ziele.ende();
}

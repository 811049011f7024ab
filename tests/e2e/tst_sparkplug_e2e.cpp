// calorvue-cli log --sparkplug against a real mosquitto and a Sparkplug host
// written with libraries that are not ours (tests/sparkplug/host.js): the
// host decodes every message and checks births, aliases, seq and bdSeq; every
// reading of the file reaches it once, live or, after the broker was away,
// historical; a rebirth is sent when the host asks, a write to a device or
// the node is refused; a killed logger dies through its last will.

#include <QtTest>

#include <csignal>

#include "LoggerProzess.h"
#include "MqttBroker.h"
#include "MqttLauf.h"
#include "PyrosimProcess.h"
#include "SparkplugHost.h"
#include "core/base/Global.h"
#include "support/TestEnv.h"

namespace {

QStringList SparkplugArgumente(int port, const QStringList& weitere = {}) {
    return QStringList{QStringLiteral("--sparkplug"), QStringLiteral("mqtt://127.0.0.1:%1").arg(port), QStringLiteral("--group"),
                       QStringLiteral("werk"), QStringLiteral("--node"), QStringLiteral("ofen1"),
                       QStringLiteral("--primary-host"), QStringLiteral("scada")} +
           weitere;
}

// The file's local time of a reading's stamp (ms since 1970).
// The instant of a time as the CSV export writes it, with its offset.
qint64 Zeitpunkt(const QByteArray& zeit) {
    return QDateTime::fromString(QString::fromLatin1(zeit), Qt::ISODateWithMs).toMSecsSinceEpoch();
}

bool HostBereit(const MqttBroker& b) { return Behalten(b, QStringLiteral("spBv1.0/STATE/scada")).contains("true"); }

qint64 BdSeq(const QJsonObject& z) { return z.value(QStringLiteral("bdSeq")).toInteger(-1); }

// The command letters of the frames pyrosim received in a stretch of its log.
QSet<QByteArray> Befehle(const QByteArray& log) {
    QSet<QByteArray> befehle;
    for (const QByteArray& z : log.split('\n'))
        if (const qsizetype k = z.indexOf("<- "); k >= 0 && z.size() >= k + 7) befehle << z.mid(k + 5, 2);
    return befehle;
}

}  // namespace

class TstSparkplugE2E : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY2(SparkplugHost::vorhanden(), "the Sparkplug host's npm packages are missing: run scripts/test.sh"); }

    void geburtenBefehleUndJedeAblesung() {
        TestEnv env(TestEnv::Zeit::Echt);
        MqttBroker broker;
        SparkplugHost host(broker.port, QStringLiteral("werk"), QStringLiteral("scada"));
        QTRY_VERIFY_WITH_TIMEOUT(HostBereit(broker), 20000);
        PyrosimProcess sim;
        const QString simLog = env.datei(QStringLiteral("pyrosim.log"));
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("--log"), simLog, QStringLiteral("--temp"),
                                              QStringLiteral("script:8505,88880,8612,80000,75550,8720"),
                                              QStringLiteral("COM1=52@00:19200")}));
        Konfiguration(env, QStringLiteral("00:00.10"), QStringLiteral("00"), QStringLiteral("19200"));
        Logger log(SparkplugArgumente(broker.port, {QStringLiteral("--seconds"), QStringLiteral("6"), QStringLiteral("--format"),
                                                    QStringLiteral("csv")}));

        const qsizetype geburt = host.warten(QStringLiteral("NBIRTH"));
        QVERIFY(geburt >= 0);
        const qint64 bdSeq = BdSeq(host.zeilen[geburt]);
        const QJsonObject knoten = host.zeilen[geburt].value(QStringLiteral("metrics")).toObject();
        QCOMPARE(knoten.value(QStringLiteral("Properties/Version")).toString(), QStringLiteral("Calorvue ") + G.Version);
        QCOMPARE(knoten.value(QStringLiteral("Measurement/State")).toString(), QStringLiteral("measuring"));
        const qsizetype d = host.warten(QStringLiteral("DBIRTH"));
        QVERIFY(d > geburt);
        const QJsonObject& dbirth = host.zeilen[d];
        QCOMPARE(dbirth.value(QStringLiteral("device")).toString(), QStringLiteral("pyro1-00"));
        const QJsonObject metriken = dbirth.value(QStringLiteral("metrics")).toObject();
        QCOMPARE(metriken.value(QStringLiteral("Properties/Type code")).toString(), QStringLiteral("52"));
        QCOMPARE(metriken.value(QStringLiteral("Properties/Model")).toString(), QStringLiteral("PY 3"));
        QVERIFY(!metriken.value(QStringLiteral("Properties/Serial number")).toString().isEmpty());
        const QJsonObject eigenschaften = dbirth.value(QStringLiteral("properties")).toObject();
        QCOMPARE(eigenschaften.value(QStringLiteral("engUnit")).toString(), QStringLiteral("°C"));
        QVERIFY(eigenschaften.value(QStringLiteral("engHigh")).toDouble() > eigenschaften.value(QStringLiteral("engLow")).toDouble());
        const QJsonObject typen = dbirth.value(QStringLiteral("types")).toObject();
        QCOMPARE(typen.value(QStringLiteral("Emissivity")).toString(), QStringLiteral("Float"));
        QCOMPARE(typen.value(QStringLiteral("State")).toString(), QStringLiteral("String"));

        // The host asks for a rebirth: the same session, seq from 0 again.
        QTest::qWait(1000);
        host.sagen("rebirth");
        const qsizetype wieder = host.warten(QStringLiteral("NBIRTH"), 10000, {}, d + 1);
        QVERIFY(wieder > d);
        QCOMPARE(BdSeq(host.zeilen[wieder]), bdSeq);
        QVERIFY(host.warten(QStringLiteral("DBIRTH"), 10000, {}, wieder + 1) > wieder);

        // Writes are refused: the device receives nothing it did not get before.
        QTest::qWait(500);
        QFile protokoll(simLog);
        QVERIFY(protokoll.open(QIODevice::ReadOnly));
        const QSet<QByteArray> vorher = Befehle(protokoll.readAll());
        host.sagen("dcmd pyro1-00 Emissivity 0.5");
        host.sagen("ncmd Measurement/State 1");
        QTest::qWait(1500);
        const QSet<QByteArray> danach = Befehle(protokoll.readAll());
        QVERIFY2(vorher.contains(danach), qPrintable(QStringList(QList<QString>(danach.begin(), danach.end())).join(u' ')));

        QCOMPARE(log.ende(), 0);
        QVERIFY2(log.fehler.contains("sparkplug: refused DCMD/ofen1/pyro1-00 (Emissivity)"), log.fehler.constData());
        QVERIFY2(log.fehler.contains("sparkplug: refused NCMD/ofen1 (Measurement/State)"), log.fehler.constData());
        QVERIFY(log.fehler.contains("asked for a rebirth"));
        const qsizetype tod = host.warten(QStringLiteral("NDEATH"));
        QVERIFY(tod > wieder);
        QCOMPARE(BdSeq(host.zeilen[tod]), bdSeq);

        // Every reading of the file once, live, with its stamp and what the
        // device said (the live CSV: a state is no temperature).
        const QJsonObject bericht = host.bericht();
        QVERIFY2(bericht.value(QStringLiteral("faults")).toArray().isEmpty(),
                 QJsonDocument(bericht.value(QStringLiteral("faults")).toArray()).toJson().constData());
        const QJsonArray gehört = bericht.value(QStringLiteral("readings")).toArray();
        QList<QByteArray> live = log.aus.split('\n');
        live.removeFirst();
        live.removeAll(QByteArray());
        const QList<QList<QByteArray>> datei = DateiZeilen();
        QVERIFY(datei.size() >= 30);
        QCOMPARE(live.size(), datei.size());
        QCOMPARE(gehört.size(), datei.size());
        QSet<QByteArray> zustände;
        for (qsizetype i = 0; i < datei.size(); ++i) {
            const QJsonObject a = gehört[i].toObject();
            const QList<QByteArray> zeile = live[i].split(',');
            QCOMPARE(a.value(QStringLiteral("time")).toInteger(), Zeitpunkt(datei[i][0]));
            QCOMPARE(a.value(QStringLiteral("device")).toString(), QStringLiteral("pyro1-00"));
            QCOMPARE(a.value(QStringLiteral("historical")).toBool(), false);
            if (zeile[2].isEmpty()) QVERIFY(a.value(QStringLiteral("temperature")).isNull());
            else QCOMPARE(a.value(QStringLiteral("temperature")).toDouble(), zeile[2].toDouble());
            zustände << zeile[6];
        }
        QVERIFY(zustände.contains("OVER") && zustände.contains("PILT") && zustände.contains("ERR1"));
        QVERIFY2(log.fehler.contains(QStringLiteral("sparkplug: %1 readings published, 0 dropped").arg(datei.size()).toUtf8()),
                 log.fehler.constData());
    }

    // The broker goes for 3 s: the readings of the outage reach the host after
    // the next birth (a new bdSeq), in order and marked historical; none is
    // lost, and seq has no gap in either session.
    void brokerWegHistorisch() {
        TestEnv env(TestEnv::Zeit::Echt);
        MqttBroker broker;
        SparkplugHost host(broker.port, QStringLiteral("werk"), QStringLiteral("scada"));
        QTRY_VERIFY_WITH_TIMEOUT(HostBereit(broker), 20000);
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("--temp"), QStringLiteral("ramp:700:900:30"),
                                              QStringLiteral("COM1=52@00:19200")}));
        Konfiguration(env, QStringLiteral("00:00.10"), QStringLiteral("00"), QStringLiteral("19200"));
        Logger log(SparkplugArgumente(broker.port));
        const qsizetype erste = host.warten(QStringLiteral("NBIRTH"));
        QVERIFY(erste >= 0);
        QTest::qWait(1500);
        broker.anhalten();
        QTest::qWait(3000);
        QVERIFY(broker.starten());
        const qsizetype zweite = host.warten(QStringLiteral("NBIRTH"), 30000, {}, erste + 1);
        QVERIFY(zweite > erste);
        QVERIFY(BdSeq(host.zeilen[zweite]) > BdSeq(host.zeilen[erste]));
        QTest::qWait(1500);
        log.prozess.terminate();
        QCOMPARE(log.ende(), 0);
        // The host's will (STATE offline) may come before the broker goes:
        // then the node ends its session itself.
        QVERIFY2(log.fehler.contains(" went: ") || log.fehler.contains("the primary host scada went offline"),
                 log.fehler.constData());
        QVERIFY(host.warten(QStringLiteral("NDEATH"), 10000, [&](const QJsonObject& z) { return BdSeq(z) == BdSeq(host.zeilen[zweite]); }) > zweite);

        const QJsonObject bericht = host.bericht();
        QVERIFY2(bericht.value(QStringLiteral("faults")).toArray().isEmpty(),
                 QJsonDocument(bericht.value(QStringLiteral("faults")).toArray()).toJson().constData());
        const QList<QList<QByteArray>> datei = DateiZeilen();
        QVERIFY(datei.size() >= 50);
        QList<qint64> zeiten;
        QSet<qint64> gesehen;
        qsizetype historisch = 0, wiederholt = 0;
        qint64 letzteHistorische = -1;
        for (const QJsonValue v : bericht.value(QStringLiteral("readings")).toArray()) {
            const QJsonObject a = v.toObject();
            const qint64 zeit = a.value(QStringLiteral("time")).toInteger();
            if (a.value(QStringLiteral("historical")).toBool()) {
                ++historisch;
                // Sent late, yet in the order they were taken.
                QVERIFY(a.value(QStringLiteral("time")).toInteger() > letzteHistorische);
                letzteHistorische = a.value(QStringLiteral("time")).toInteger();
            }
            if (gesehen.contains(zeit)) ++wiederholt;
            else zeiten << zeit;
            gesehen << zeit;
        }
        std::sort(zeiten.begin(), zeiten.end());
        QCOMPARE(zeiten.size(), datei.size());
        for (qsizetype i = 0; i < datei.size(); ++i) QCOMPARE(zeiten[i], Zeitpunkt(datei[i][0]));
        // Three seconds at ten readings a second waited for the broker.
        QVERIFY2(historisch >= 25, qPrintable(QString::number(historisch)));
        QVERIFY2(wiederholt <= 5, qPrintable(QString::number(wiederholt)));
    }

    // The line goes away and comes back (--reconnect): the device dies and
    // is born again, the node says the measurement's state, and the readings
    // after it carry on in the same session.
    void leitungWegUndZurueck() {
        TestEnv env(TestEnv::Zeit::Echt);
        MqttBroker broker;
        SparkplugHost host(broker.port, QStringLiteral("werk"), QStringLiteral("scada"));
        QTRY_VERIFY_WITH_TIMEOUT(HostBereit(broker), 20000);
        auto sim = std::make_unique<PyrosimProcess>();
        QVERIFY(sim->starten(workdir::pfad(), {QStringLiteral("COM1=52@00:19200")}));
        Konfiguration(env, QStringLiteral("00:00.20"), QStringLiteral("00"), QStringLiteral("19200"));
        Logger log(SparkplugArgumente(broker.port, {QStringLiteral("--reconnect")}));
        const qsizetype geburt = host.warten(QStringLiteral("DBIRTH"));
        QVERIFY(geburt >= 0);
        QTest::qWait(1000);
        sim.reset();
        const qsizetype tod = host.warten(QStringLiteral("DDEATH"), 20000);
        QVERIFY(tod > geburt);
        QCOMPARE(host.zeilen[tod].value(QStringLiteral("device")).toString(), QStringLiteral("pyro1-00"));
        const auto zustand = [](const QString& z) {
            return [z](const QJsonObject& o) {
                return o.value(QStringLiteral("metrics")).toObject().value(QStringLiteral("Measurement/State")).toString() == z;
            };
        };
        QVERIFY(host.warten(QStringLiteral("NDATA"), 5000, zustand(QStringLiteral("line lost")), tod) > tod);
        PyrosimProcess wieder;
        QVERIFY(wieder.starten(workdir::pfad(), {QStringLiteral("COM1=52@00:19200")}));
        const qsizetype zurück = host.warten(QStringLiteral("DBIRTH"), 30000, {}, tod);
        QVERIFY(zurück > tod);
        QVERIFY(host.warten(QStringLiteral("NDATA"), 5000, zustand(QStringLiteral("measuring")), zurück) > zurück);
        QTest::qWait(1000);
        log.prozess.terminate();
        QCOMPARE(log.ende(), 0);
        const QJsonObject bericht = host.bericht();
        QVERIFY2(bericht.value(QStringLiteral("faults")).toArray().isEmpty(),
                 QJsonDocument(bericht.value(QStringLiteral("faults")).toArray()).toJson().constData());
        QCOMPARE(bericht.value(QStringLiteral("readings")).toArray().size(), DateiZeilen().size());
        QCOMPARE(host.alle(QStringLiteral("NBIRTH")).size(), 1);
    }

    // No broker and room for 5 readings: the file keeps every reading, the
    // queue the 5 newest, the others are counted and said once.
    void volleWarteschlange() {
        TestEnv env(TestEnv::Zeit::Echt);
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("COM1=52@00:19200")}));
        Konfiguration(env, QStringLiteral("00:00.05"), QStringLiteral("00"), QStringLiteral("19200"));
        Logger log(SparkplugArgumente(FreierPort(), {QStringLiteral("--mqtt-queue"), QStringLiteral("5"), QStringLiteral("--seconds"),
                                                     QStringLiteral("2")}));
        QCOMPARE(log.ende(), 0);
        const qsizetype anzahl = DateiZeilen().size();
        QVERIFY(anzahl >= 20);
        QCOMPARE(log.fehler.count("the queue of 5 readings is full"), 1);
        QVERIFY2(log.fehler.contains(QStringLiteral("sparkplug: 0 readings published, %1 dropped from a full queue, 5 undelivered")
                                         .arg(anzahl - 5).toUtf8()),
                 log.fehler.constData());
    }

    // Killed, the logger cannot say goodbye: the broker says NDEATH for it,
    // with the bdSeq of its birth.
    void ndeathBeiSigkill() {
        TestEnv env(TestEnv::Zeit::Echt);
        MqttBroker broker;
        SparkplugHost host(broker.port, QStringLiteral("werk"), QStringLiteral("scada"));
        QTRY_VERIFY_WITH_TIMEOUT(HostBereit(broker), 20000);
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("COM1=52@00:19200")}));
        Konfiguration(env, QStringLiteral("00:00.10"), QStringLiteral("00"), QStringLiteral("19200"));
        Logger log(SparkplugArgumente(broker.port));
        const qsizetype geburt = host.warten(QStringLiteral("NBIRTH"));
        QVERIFY(geburt >= 0);
        QTest::qWait(500);
        ::kill(pid_t(log.prozess.processId()), SIGKILL);
        const qsizetype tod = host.warten(QStringLiteral("NDEATH"), 30000);
        QVERIFY(tod > geburt);
        QCOMPARE(BdSeq(host.zeilen[tod]), BdSeq(host.zeilen[geburt]));
        QVERIFY(host.zeilen[tod].value(QStringLiteral("matches")).toBool());
    }
};

QTEST_GUILESS_MAIN(TstSparkplugE2E)
#include "tst_sparkplug_e2e.moc"

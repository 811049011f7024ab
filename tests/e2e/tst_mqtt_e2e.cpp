// calorvue-cli log --mqtt against a real broker: every reading arrives once
// with the file's stamp, value and code; the status and the devices' info
// are retained; a broker that goes for 5 s gets the readings of the outage
// afterwards, in order; a full queue drops its oldest and says so; the last
// will says "offline" when the logger is killed.

#include <QtTest>

#include <csignal>

#include "LoggerProzess.h"
#include "MqttBroker.h"
#include "MqttLauf.h"
#include "PyrosimProcess.h"
#include "core/files/Messdatei.h"
#include "support/TestEnv.h"

class TstMqttE2E : public QObject {
    Q_OBJECT
private slots:
    // At either QoS each reading arrives once, and the logger counts it once.
    void jedeAblesungEinmal_data() {
        QTest::addColumn<QString>("qos");
        QTest::newRow("QoS 1") << QStringLiteral("1");
        QTest::newRow("QoS 0") << QStringLiteral("0");
    }
    void jedeAblesungEinmal() {
        QFETCH(QString, qos);
        TestEnv env(TestEnv::Zeit::Echt);
        MqttBroker broker;
        MqttAbonnent abo(broker, QStringLiteral("werk/#"));
        PyrosimProcess sim;
        // Temperatures and reply codes in turn: over range, pilot light, device error.
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("--temp"), QStringLiteral("script:1505,88880,1612,80000,75550,1720"),
                                              QStringLiteral("COM1=52@00:19200")}));
        Konfiguration(env, QStringLiteral("00:00.10"), QStringLiteral("00"), QStringLiteral("19200"));
        Logger log(MqttArgumente(broker.port, {QStringLiteral("--seconds"), QStringLiteral("3"), QStringLiteral("--format"),
                                               QStringLiteral("csv"), QStringLiteral("--qos"), qos}));
        QVERIFY(abo.warten("werk/ofen1/1/reading"));
        // Retained while it runs: a subscriber that comes later learns them at once.
        QCOMPARE(Behalten(broker, QStringLiteral("werk/ofen1/status")), QByteArray("online"));
        const QJsonObject info = Json(Behalten(broker, QStringLiteral("werk/ofen1/1/info")));
        QCOMPARE(info.value(QStringLiteral("type")).toString(), QStringLiteral("52"));
        QCOMPARE(info.value(QStringLiteral("address")).toString(), QStringLiteral("00"));
        QCOMPARE(info.value(QStringLiteral("unit")).toString(), QStringLiteral("C"));
        QVERIFY(!info.value(QStringLiteral("serial_number")).toString().isEmpty());
        QVERIFY(info.value(QStringLiteral("range_high")).toDouble() > info.value(QStringLiteral("range_low")).toDouble());

        QCOMPARE(log.ende(), 0);
        QVERIFY(abo.warten("werk/ofen1/status offline"));
        QCOMPARE(Behalten(broker, QStringLiteral("werk/ofen1/status")), QByteArray("offline"));

        // The live CSV the logger printed: what the device said, as the
        // payloads carry it (a pilot light is PILT there, while the file
        // records the previous value); the stamps are the file's.
        const QList<QList<QByteArray>> datei = DateiZeilen();
        QList<QByteArray> live = log.aus.split('\n');
        live.removeFirst();   // the header
        live.removeAll(QByteArray());
        const QList<QByteArray> gesendet = abo.nutzlasten("werk/ofen1/1/reading");
        QVERIFY(datei.size() >= 20);
        QCOMPARE(live.size(), datei.size());
        QCOMPARE(gesendet.size(), datei.size());
        QSet<QByteArray> codes;
        for (qsizetype i = 0; i < datei.size(); ++i) {
            const QJsonObject j = Json(gesendet[i]);
            const QList<QByteArray> zeile = live[i].split(',');
            const QString zeit = j.value(QStringLiteral("time")).toString();
            // The file's local time with the station's offset, as the CSV
            // export and the logger's rows give it.
            QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}[+-]\\d\\d:\\d\\d$"))
                         .match(zeit).hasMatch(), qPrintable(zeit));
            QCOMPARE(zeit.toLatin1(), datei[i][0]);
            QCOMPARE(zeit.toLatin1(), zeile[0]);
            QCOMPARE(j.value(QStringLiteral("device")).toInt(), 1);
            if (zeile[2].isEmpty()) QVERIFY(j.value(QStringLiteral("temperature")).isNull());
            else QCOMPARE(j.value(QStringLiteral("temperature")).toDouble(), zeile[2].toDouble());
            QCOMPARE(j.value(QStringLiteral("unit")).toString(), QStringLiteral("C"));
            QCOMPARE(j.value(QStringLiteral("emissivity")).toDouble(), zeile[4].toDouble());
            QCOMPARE(j.value(QStringLiteral("code")).toString().toLatin1(), zeile[6]);
            codes << zeile[6];
        }
        QVERIFY2(codes.contains("OVER") && codes.contains("PILT") && codes.contains("ERR1") && codes.contains(""),
                 qPrintable(QStringList(QList<QString>(codes.begin(), codes.end())).join(u' ')));
        QVERIFY2(log.fehler.contains(QStringLiteral("%1 readings published, 0 dropped").arg(datei.size()).toUtf8()),
                 log.fehler.constData());
    }

    // The broker stops for 5 s and starts again with its persistence, as a
    // restarted service does; the historian keeps its session. The readings
    // of the outage arrive after it, in order and each once; the file's
    // stamps keep their spacing.
    void brokerFaellt5SekundenAus() {
        TestEnv env(TestEnv::Zeit::Echt);
        MqttBroker broker;
        MqttAbonnent abo(broker, QStringLiteral("werk/ofen1/+/reading"),
                         {QStringLiteral("-c"), QStringLiteral("-i"), QStringLiteral("historian")});
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("--temp"), QStringLiteral("ramp:700:900:30"),
                                              QStringLiteral("COM1=52@00:19200")}));
        Konfiguration(env, QStringLiteral("00:00.10"), QStringLiteral("00"), QStringLiteral("19200"));
        Logger log(MqttArgumente(broker.port));
        QVERIFY(abo.warten("reading"));
        QTest::qWait(1500);
        broker.anhalten();
        QTest::qWait(5000);
        QVERIFY(broker.starten());
        // Back once the logger's next try finds it; then a little more.
        QElapsedTimer frist;
        frist.start();
        while (log.fehler.count("mqtt: connected") < 2 && frist.elapsed() < 30000) {
            log.prozess.waitForReadyRead(200);
            log.fehler += log.prozess.readAllStandardError();
        }
        QTest::qWait(1000);
        log.prozess.terminate();
        QCOMPARE(log.ende(), 0);
        // The broker went away under the connection, said as such.
        QVERIFY2(log.fehler.contains(QByteArray("the connection to 127.0.0.1:") + QByteArray::number(broker.port) + " went: "),
                 log.fehler.constData());
        QCOMPARE(log.fehler.count("mqtt: connected"), 2);

        const QList<QList<QByteArray>> datei = DateiZeilen();
        QVERIFY(datei.size() >= 60);
        // At least once: a reading the broker took just before it went, whose
        // acknowledgement did not come back, comes again after it; the
        // readings in their first arrival are the file's, in its order.
        QList<QByteArray> zeiten;
        qsizetype wiederholt = 0;
        QElapsedTimer uhr;
        uhr.start();
        do {
            abo.prozess.waitForReadyRead(200);
            zeiten.clear();
            wiederholt = 0;
            QSet<QByteArray> gesehen;
            for (const QByteArray& n : abo.nutzlasten("werk/ofen1/1/reading")) {
                const QByteArray zeit = Json(n).value(QStringLiteral("time")).toString().toLatin1();
                if (gesehen.contains(zeit)) ++wiederholt;
                else zeiten << zeit;
                gesehen << zeit;
            }
        } while (zeiten.size() < datei.size() && uhr.elapsed() < 20000);
        QCOMPARE(zeiten.size(), datei.size());
        for (qsizetype i = 0; i < datei.size(); ++i) QCOMPARE(zeiten[i], datei[i][0]);
        QVERIFY2(wiederholt <= 5, qPrintable(QString::number(wiederholt)));
        // The stamps of the file: no gap where the broker was gone.
        qint64 vorige = -1, größte = 0;
        for (const QList<QByteArray>& z : datei) {
            const qint64 ms = QDateTime::fromString(QString::fromLatin1(z[0]), Qt::ISODateWithMs).toMSecsSinceEpoch();
            if (vorige >= 0) größte = std::max(größte, ms - vorige);
            vorige = ms;
        }
        QVERIFY2(größte < 600, qPrintable(QString::number(größte)));
    }

    // Two brokers: the first goes away and the logger goes on to the second
    // at once; what the first had not acknowledged is sent there again, so
    // that between the two every reading of the file arrives.
    void zweiterBroker() {
        TestEnv env(TestEnv::Zeit::Echt);
        MqttBroker a, b;
        MqttAbonnent beiA(a, QStringLiteral("werk/ofen1/+/reading")), beiB(b, QStringLiteral("werk/ofen1/+/reading"));
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("COM1=52@00:19200")}));
        Konfiguration(env, QStringLiteral("00:00.10"), QStringLiteral("00"), QStringLiteral("19200"));
        Logger log({QStringLiteral("--mqtt"), QStringLiteral("mqtt://127.0.0.1:%1,127.0.0.1:%2/werk").arg(a.port).arg(b.port),
                    QStringLiteral("--station"), QStringLiteral("ofen1")});
        QVERIFY(beiA.warten("reading"));
        QTest::qWait(1000);
        a.anhalten();
        const QByteArray zuB = QStringLiteral("mqtt: connected to 127.0.0.1:%1").arg(b.port).toUtf8();
        QElapsedTimer frist;
        frist.start();
        while (!log.fehler.contains(zuB) && frist.elapsed() < 10000) {
            log.prozess.waitForReadyRead(100);
            log.fehler += log.prozess.readAllStandardError();
        }
        // At once, not after a pause.
        QVERIFY2(frist.elapsed() < 3000, log.fehler.constData());
        QVERIFY(beiB.warten("reading"));
        QTest::qWait(1000);
        log.prozess.terminate();
        QCOMPARE(log.ende(), 0);
        const QList<QList<QByteArray>> datei = DateiZeilen();
        QVERIFY(datei.size() >= 20);
        QSet<QByteArray> zeiten;
        qsizetype empfangen = 0;
        for (MqttAbonnent* abo : {&beiA, &beiB}) {
            abo->warten("never", 500);
            for (const QByteArray& n : abo->nutzlasten("werk/ofen1/1/reading")) {
                zeiten << Json(n).value(QStringLiteral("time")).toString().toLatin1();
                ++empfangen;
            }
        }
        for (const QList<QByteArray>& z : datei) QVERIFY2(zeiten.contains(z[0]), z[0].constData());
        QCOMPARE(zeiten.size(), datei.size());
        QVERIFY2(empfangen - datei.size() <= 5, qPrintable(QString::number(empfangen - datei.size())));
    }

    // No broker at all and room for 5 readings: the measurement records every
    // reading, the queue keeps the 5 newest and counts the others, said once.
    void volleWarteschlange() {
        TestEnv env(TestEnv::Zeit::Echt);
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("COM1=52@00:19200")}));
        Konfiguration(env, QStringLiteral("00:00.05"), QStringLiteral("00"), QStringLiteral("19200"));
        Logger log(MqttArgumente(FreierPort(), {QStringLiteral("--mqtt-queue"), QStringLiteral("5"), QStringLiteral("--seconds"),
                                                QStringLiteral("2")}));
        QCOMPARE(log.ende(), 0);
        const qsizetype anzahl = DateiZeilen().size();
        QVERIFY(anzahl >= 20);
        QCOMPARE(log.aus.count('\n'), anzahl);
        QCOMPARE(log.fehler.count("the queue of 5 readings is full"), 1);
        QVERIFY2(log.fehler.contains(QStringLiteral("0 readings published, %1 dropped from a full queue, 5 undelivered")
                                         .arg(anzahl - 5).toUtf8()),
                 log.fehler.constData());
        QVERIFY(log.fehler.contains("Connection refused"));
    }

    // Killed, the logger cannot say goodbye: the broker says it for it.
    void letzterWille() {
        TestEnv env(TestEnv::Zeit::Echt);
        MqttBroker broker;
        MqttAbonnent abo(broker, QStringLiteral("werk/ofen1/status"));
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("COM1=52@00:19200")}));
        Konfiguration(env, QStringLiteral("00:00.10"), QStringLiteral("00"), QStringLiteral("19200"));
        Logger log(MqttArgumente(broker.port));
        QVERIFY(abo.warten("werk/ofen1/status online"));
        ::kill(pid_t(log.prozess.processId()), SIGKILL);
        QVERIFY(abo.warten("werk/ofen1/status offline", 15000));
        QCOMPARE(Behalten(broker, QStringLiteral("werk/ofen1/status")), QByteArray("offline"));
    }
};

QTEST_GUILESS_MAIN(TstMqttE2E)
#include "tst_mqtt_e2e.moc"

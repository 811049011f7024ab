// The broker address and station, the payloads, and the secret files.

#include <QtTest>

#include <sys/stat.h>

#include "core/net/Geheimdatei.h"
#include "core/net/MqttAdresse.h"
#include "core/net/MqttNachricht.h"
#include "core/net/SparkplugNutzlast.h"

class TstMqtt : public QObject {
    Q_OBJECT
private slots:
    void adresse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fehler");   // part of the reason; empty: good
        QTest::addColumn<bool>("tls");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("benutzer");
        QTest::addColumn<QString>("praefix");
        // Without a port the scheme decides: 1883 here, 8883 for mqtts below. The path loses its
        // leading slash and becomes the prefix.
        QTest::newRow("plain") << "mqtt://broker.plant/werk/halle2" << "" << false << "broker.plant" << 1883 << "" << "werk/halle2";
        QTest::newRow("tls, port, user") << "mqtts://ofen@10.0.0.5:8884/werk/" << "" << true << "10.0.0.5" << 8884 << "ofen" << "werk";
        QTest::newRow("tls default port, no prefix") << "MQTTS://h" << "" << true << "h" << 8883 << "" << "calorvue";
        QTest::newRow("wildcard +") << "mqtt://h/a/+/b" << "wildcard" << false << "" << 0 << "" << "";
        // %23 is the URL form of #. A bare # would begin the fragment and stay out of the path, so
        // the wildcard check has to look at the decoded path.
        QTest::newRow("wildcard #") << "mqtt://h/a%23" << "wildcard" << false << "" << 0 << "" << "";
        QTest::newRow("empty level") << "mqtt://h/a//b" << "empty level" << false << "" << 0 << "" << "";
        QTest::newRow("broker's own topics") << "mqtt://h/$SYS" << "$" << false << "" << 0 << "" << "";
        QTest::newRow("password") << "mqtt://u:p@h/a" << "password" << false << "" << 0 << "" << "";
        QTest::newRow("other scheme") << "tcp://h/a" << "mqtt://" << false << "" << 0 << "" << "";
        QTest::newRow("no host") << "mqtt:///a" << "no host" << false << "" << 0 << "" << "";
        QTest::newRow("query") << "mqtt://h/a?x=1" << "?" << false << "" << 0 << "" << "";
        QTest::newRow("empty") << "  " << "no broker" << false << "" << 0 << "" << "";
    }
    void adresse() {
        QFETCH(QString, text);
        QFETCH(QString, fehler);
        MqttAdresse a;
        const QString grund = MqttAdresseLesen(text, a);
        if (!fehler.isEmpty()) {
            QVERIFY2(grund.contains(fehler), qPrintable(grund));
            // A refused address ends here: the row's other columns are filler, and what a holds
            // after a refusal is left open.
            return;
        }
        QVERIFY2(grund.isEmpty(), qPrintable(grund));
        QTEST(a.tls, "tls");
        QTEST(a.host, "host");
        QTEST(a.port, "port");
        QTEST(a.benutzer, "benutzer");
        QTEST(a.präfix, "praefix");
    }

    // Brokers to fail over to: after commas in the authority, each with the
    // scheme's port unless given; the user and prefix are the address's.
    void brokerliste() {
        MqttAdresse a;
        QVERIFY(MqttAdresseLesen(QStringLiteral("mqtt://ofen@b1:1884,b2,[::1]:1999/werk"), a).isEmpty());
        QCOMPARE(a.ziele(), (QList<MqttZiel>{{QStringLiteral("b1"), 1884}, {QStringLiteral("b2"), 1883}, {QStringLiteral("::1"), 1999}}));
        QCOMPARE(a.ziele().last().text(), QStringLiteral("[::1]:1999"));
        QCOMPARE(a.benutzer, QStringLiteral("ofen"));
        QCOMPARE(a.präfix, QStringLiteral("werk"));
        QVERIFY(MqttAdresseLesen(QStringLiteral("mqtts://b1,b2"), a).isEmpty());
        QCOMPARE(a.ziele().last().port, 8883);
        for (const char* schlecht : {"mqtt://b1,,b2/w", "mqtt://b1,u@b2/w", "mqtt://b1,b2:99999/w", "mqtt://b1,/w"})
            QVERIFY2(!MqttAdresseLesen(QString::fromLatin1(schlecht), a).isEmpty(), schlecht);
        // Sparkplug's topics have their own first level.
        QVERIFY(SparkplugAdresseLesen(QStringLiteral("mqtt://b1:1884,b2/"), a).isEmpty());
        QCOMPARE(a.ziele().size(), 2);
        QVERIFY(SparkplugAdresseLesen(QStringLiteral("mqtt://b1/werk"), a).contains(QStringLiteral("prefix")));
    }

    // A host's command as the edge node reads it: a rebirth by name or by
    // its alias, anything else named for the refusal, and a payload that is
    // no Sparkplug B message.
    void sparkplugBefehl() {
        const QByteArray name("Node Control/Rebirth");
        const QByteArray metrik = '\x0a' + QByteArray(1, char(name.size())) + name + QByteArray("\x20\x0b\x70\x01", 4);
        sparkplug::Befehl b = sparkplug::BefehlLesen('\x12' + QByteArray(1, char(metrik.size())) + metrik);
        QVERIFY(b.lesbar && b.rebirth && b.andere.isEmpty());
        b = sparkplug::BefehlLesen(QByteArray("\x12\x06\x10\x01\x20\x0b\x70\x01", 8));
        QVERIFY(b.lesbar && b.rebirth);
        b = sparkplug::BefehlLesen(QByteArray("\x12\x05\x0a\x01X\x70\x01\x12\x04\x10\x65\x70\x01", 13));
        QVERIFY(b.lesbar && !b.rebirth);
        QCOMPARE(b.andere, (QStringList{QStringLiteral("X"), QStringLiteral("alias 101")}));
        QVERIFY(!sparkplug::BefehlLesen(QByteArray("\xff\xff\xff", 3)).lesbar);
    }

    // A reading's Sparkplug time: the file's local day and time of day as
    // milliseconds since 1970 in UTC, across the change to summer time.
    void sparkplugZeit() {
        sparkplug::Nutzlast n(QStringLiteral("3.17"));
        Netzablesung a;
        a.start = QDate(2026, 3, 28);
        a.satz = Datensatz{1, 800.0f, 1 * 3600000 + 30 * 60000 + 100, 950};
        QCOMPARE(n.zeitstempel(a), QDateTime(QDate(2026, 3, 29), QTime(0, 30, 0, 100), Qt::UTC).toMSecsSinceEpoch());
        a.satz.zeitMs += 2 * 3600000;
        QCOMPARE(n.zeitstempel(a), QDateTime(QDate(2026, 3, 29), QTime(1, 30, 0, 100), Qt::UTC).toMSecsSinceEpoch());
        QCOMPARE(sparkplug::GerätKennung(2, QStringLiteral("07")), QStringLiteral("pyro2-07"));
        QVERIFY(!sparkplug::KennungPrüfen(QStringLiteral("halle/2"), QStringLiteral("--group")).isEmpty());
        QVERIFY(sparkplug::KennungPrüfen(QStringLiteral("halle-2"), QStringLiteral("--group")).isEmpty());
    }

    void station() {
        QVERIFY(MqttStationPrüfen(QStringLiteral("ofen-1")).isEmpty());
        for (const char* schlecht : {"", "a/b", "a+", "#", "$x"})
            QVERIFY2(!MqttStationPrüfen(QString::fromLatin1(schlecht)).isEmpty(), schlecht);
        QVERIFY(MqttStationPrüfen(MqttStandardstation()).isEmpty());
    }

    // The fields of the CSV export, the offset of local time, null for what
    // a row leaves empty; the time crosses midnight by the day offset.
    void ablesung() {
        // The test runs in central European time (TZ set by CTest).
        MqttNutzlast n;
        Netzablesung a;
        a.start = QDate(2026, 3, 28);
        a.satz = Datensatz{1, 1012.5f, 1 * 3600000 + 30 * 60000 + 100, 950};
        a.gerät = 2;
        QCOMPARE(n.ablesung(a).toByteArray(), QByteArray("{\"time\":\"2026-03-29T01:30:00.100+01:00\",\"device\":2,\"temperature\":1012.5,"
                                           "\"unit\":\"C\",\"emissivity\":0.950,\"k_factor\":null,\"code\":null}"));
        // At two the clocks went forward.
        a.satz.zeitMs += 2 * 3600000;
        QVERIFY(n.ablesung(a).contains("\"2026-03-29T03:30:00.100+02:00\""));
        // A ratio measurement's K and a state instead of a temperature.
        a.satz.emissivität = 2000 + 1034;
        a.fahrenheit = true;
        std::memcpy(a.code, "OVER", 4);
        const QByteArray j = n.ablesung(a).toByteArray();
        QVERIFY2(j.contains("\"temperature\":null,\"unit\":\"F\",\"emissivity\":null,\"k_factor\":1.034,\"code\":\"OVER\""), j);
    }

    void geheimdatei() {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("pw"));
        QString fehler, geheim;
        QVERIFY(!GeheimdateiLesen(pfad, geheim, fehler));
        QVERIFY(fehler.contains(QStringLiteral("No such file")));
        QVERIFY2(GeheimdateiSchreiben(pfad, QStringLiteral("s3cret ä"), fehler), qPrintable(fehler));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(pfad).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0600);
        QVERIFY(GeheimdateiLesen(pfad, geheim, fehler));
        QCOMPARE(geheim, QStringLiteral("s3cret ä"));
        for (int modus : {0640, 0604, 0620}) {
            ::chmod(QFile::encodeName(pfad).constData(), mode_t(modus));
            // Read access for group or others is refused, and so is 0620, where the group may
            // write but not read.
            QVERIFY(!GeheimdateiLesen(pfad, geheim, fehler));
            QVERIFY2(fehler.contains(QStringLiteral("may be read by others (mode 0%1)").arg(modus, 0, 8)), qPrintable(fehler));
        }
        // Only the first line is the secret; a directory is none.
        ::chmod(QFile::encodeName(pfad).constData(), 0600);
        // Truncating keeps the existing file and its mode, so the 0600 just restored still holds
        // and the next read is judged by the content.
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("erste\r\nzweite\n");
        f.close();
        QVERIFY(GeheimdateiLesen(pfad, geheim, fehler));
        QCOMPARE(geheim, QStringLiteral("erste"));
        QVERIFY(!GeheimdateiLesen(ordner.path(), geheim, fehler));
    }
};

QTEST_GUILESS_MAIN(TstMqtt)
#include "tst_mqtt.moc"

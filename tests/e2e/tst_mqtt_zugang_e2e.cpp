// Who may publish, and where: a broker that wants a password gets it from a
// file only its owner may read or from the environment, never from the
// command line; a refused login or a broker whose certificate the CA did not
// sign is said, and the measurement goes on; an address that cannot work
// refuses to start.

#include <QtTest>

#include <csignal>

#include "LoggerProzess.h"
#include "MqttBroker.h"
#include "MqttLauf.h"
#include "PyrosimProcess.h"
#include "core/base/Global.h"
#include "core/net/MqttSender.h"
#include "core/net/Namensaufloesung.h"
#include "support/TestEnv.h"

namespace {

// True only when the program started, ended by itself within 60 s and returned 0. A program that
// is not installed gives false as well, because waitForFinished fails when nothing was started.
// Relative names among the arguments are resolved in ordner.
bool Ausführen(const QString& programm, const QStringList& argumente, const QString& ordner) {
    QProcess p;
    p.setWorkingDirectory(ordner);
    p.start(programm, argumente);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Replaces the whole content, closes the file and only then sets the mode, so the rights are
// exactly those passed, whatever the umask gave the new file. A failed QVERIFY marks the test as
// failed but leaves only this helper: the caller goes on with its next line.
void Datei(const QString& pfad, const QByteArray& inhalt, QFile::Permissions rechte) {
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
    f.close();
    QVERIFY(f.setPermissions(rechte));
}

// A CA and a certificate for localhost that it signed, made with openssl.
void Zertifikate(const QString& ordner, const QString& ca) {
    // The name in ca serves three times: "plant-ca" gives plant-ca.key, plant-ca.crt and the
    // subject /CN=plant-ca, so two CAs can share one folder. With -x509 the certificate signs
    // itself, and -nodes leaves the key without a passphrase, for which openssl would otherwise
    // stop and ask.
    const QString o = QStringLiteral("openssl");
    QVERIFY(Ausführen(o, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                          QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                          QStringLiteral("-nodes"), QStringLiteral("-keyout"), ca + QStringLiteral(".key"), QStringLiteral("-out"),
                          ca + QStringLiteral(".crt"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                          QStringLiteral("/CN=%1").arg(ca)},
                      ordner));
}
// name.crt and name.key, signed by the CA, for the names of san.
void Serverzertifikat(const QString& ordner, const QString& ca, const QString& name = QStringLiteral("server"),
                      const QByteArray& san = "DNS:localhost,IP:127.0.0.1") {
    // Two steps: first a new key with a signing request, then the CA's signature on it.
    // Zertifikate must have run before in the same folder with the same ca, as its .crt and .key
    // are read here.
    const QString o = QStringLiteral("openssl");
    QVERIFY(Ausführen(o, {QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                          QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                          QStringLiteral("-keyout"), name + QStringLiteral(".key"), QStringLiteral("-out"),
                          name + QStringLiteral(".csr"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost")},
                      ordner));
    // The names go into a file of their own because openssl x509 -req does not take over
    // extensions from a request by default; -extfile below reads it. The common name stays
    // localhost whatever san says, so certificates made here for different names differ in their
    // subjectAltName. Datei runs in the test itself, not in ordner, and therefore needs the full
    // path.
    Datei(QDir(ordner).filePath(name + QStringLiteral(".ext")), "subjectAltName=" + san + "\n", QFile::ReadOwner | QFile::WriteOwner);
    // -CAcreateserial makes the CA's serial number file at the first signature; a second
    // certificate from the same CA, as in meldungenSagenWasGeschah, finds it there.
    QVERIFY(Ausführen(o, {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), name + QStringLiteral(".csr"),
                          QStringLiteral("-CA"), ca + QStringLiteral(".crt"), QStringLiteral("-CAkey"), ca + QStringLiteral(".key"),
                          QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), name + QStringLiteral(".crt"),
                          QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"), name + QStringLiteral(".ext")},
                      ordner));
}

}  // namespace

// The tests with a broker follow one order: the broker first, then mostly a subscriber, so that no
// reading is published before someone listens, then the simulated device and the logger's
// configuration, and the logger last. What is checked afterwards is its exit code, its error
// output, the measurement file and what the subscriber received. A slot ending in _data supplies
// the rows for the slot of the same name.
class TstMqttZugangE2E : public QObject {
    Q_OBJECT
private slots:
    // The exit codes tell two kinds of failure apart: 0 when only the login fails, since the
    // measurement runs to its end, and 2 when the logger refuses to start.
    void anmeldung_data() {
        QTest::addColumn<QString>("weg");        // file, env
        QTest::addColumn<QByteArray>("passwort");
        QTest::addColumn<int>("rechte");
        QTest::addColumn<int>("exitcode");
        QTest::addColumn<QByteArray>("meldung");
        QTest::addColumn<bool>("angekommen");
        // The rights travel through the table as an int and become QFile::Permissions again in
        // anmeldung.
        const int eigen = int(QFile::ReadOwner | QFile::WriteOwner);
        QTest::newRow("right, from a file") << "file" << QByteArray("geheim") << eigen << 0 << QByteArray("mqtt: connected") << true;
        QTest::newRow("right, from the environment") << "env" << QByteArray("geheim") << eigen << 0 << QByteArray("mqtt: connected") << true;
        QTest::newRow("wrong: said, measuring on") << "env" << QByteArray("falsch") << eigen << 0
                                                   << QByteArray("the broker refused the login of the user ofen") << false;
        // Owner read and write make 6, no right for the group 0, read for others 4: hence the mode
        // 0604 in the message. The password itself is right, so the rights alone cause the
        // refusal.
        QTest::newRow("file readable by others") << "file" << QByteArray("geheim") << int(eigen | QFile::ReadOther) << 2
                                                 << QByteArray("may be read by others (mode 0604)") << false;
    }
    void anmeldung() {
        QFETCH(QString, weg);
        QFETCH(QByteArray, passwort);
        QFETCH(int, rechte);
        QFETCH(int, exitcode);
        QFETCH(QByteArray, meldung);
        QFETCH(bool, angekommen);
        TestEnv env(TestEnv::Zeit::Echt);
        QTemporaryDir geheim;
        const QString passwortdatei = geheim.filePath(QStringLiteral("passwd"));
        // mosquitto_passwd without -c adds to a file that must already exist, so an empty one is
        // made first.
        Datei(passwortdatei, "", QFile::ReadOwner | QFile::WriteOwner);
        // The broker knows the user ofen with the password "geheim" in every row. The rows vary
        // only what the logger is given, so "falsch" is refused by a broker that is otherwise the
        // same.
        QVERIFY(Ausführen(QStringLiteral("mosquitto_passwd"),
                          {QStringLiteral("-b"), passwortdatei, QStringLiteral("ofen"), QStringLiteral("geheim")}, geheim.path()));
        MqttBroker broker({QStringLiteral("allow_anonymous false"), QStringLiteral("password_file %1").arg(passwortdatei)});
        // The subscriber logs in with the right password in each row, so a missing reading can
        // only be due to the logger.
        MqttAbonnent abo(broker, QStringLiteral("werk/#"), {QStringLiteral("-u"), QStringLiteral("ofen"), QStringLiteral("-P"),
                                                            QStringLiteral("geheim")});
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("COM1=52@00:19200")}));
        Konfiguration(env, QStringLiteral("00:00.05"), QStringLiteral("00"), QStringLiteral("19200"));

        // The address names the user only; the password comes separately, by one of the two ways
        // below.
        QStringList argumente{QStringLiteral("--mqtt"), QStringLiteral("mqtt://ofen@127.0.0.1:%1/werk").arg(broker.port),
                              QStringLiteral("--station"), QStringLiteral("ofen1"), QStringLiteral("--seconds"), QStringLiteral("2")};
        if (weg == u"file") {
            const QString datei = geheim.filePath(QStringLiteral("mqtt-password"));
            // The file ends with a line feed, as an editor would leave it. The row with the right
            // password therefore also checks that the line feed is not taken as part of the
            // password.
            Datei(datei, passwort + '\n', QFile::Permissions(rechte));
            argumente << QStringLiteral("--mqtt-password-file") << datei;
        } else {
            // Set in the test's own environment, which a child process inherits when it starts, so
            // this has to come before the logger is made.
            qputenv("CALORVUE_MQTT_PASSWORD", passwort);
        }
        Logger log(argumente);
        const int rc = log.ende();
        // Removed before the first check: a failing QCOMPARE returns at once and would leave the
        // password in the environment for the next row.
        qunsetenv("CALORVUE_MQTT_PASSWORD");
        QCOMPARE(rc, exitcode);
        QVERIFY2(log.fehler.contains(meldung), log.fehler.constData());
        // Never shown, whatever went wrong.
        QVERIFY(!log.fehler.contains(passwort));
        // Two seconds at 0.05 s make about 40 readings; 10 leaves room for a slow start and a busy
        // machine.
        if (exitcode == 0) QVERIFY(DateiZeilen().size() >= 10);   // measured all the same
        // The same line checks arrival and absence. The logger has ended by now, so where nothing
        // is expected half a second is enough; where a reading is expected the wait ends as soon
        // as it is there.
        QCOMPARE(abo.warten("werk/ofen1/1/reading", angekommen ? 10000 : 500), angekommen);
    }

    // TLS: the broker's certificate is checked against the CA given; one
    // that another CA signed is refused, and said.
    void tls_data() {
        // The column names the CA file handed to the logger. The broker's certificate comes from
        // plant-ca in both rows, so "other-ca" is a valid CA that did not sign it.
        QTest::addColumn<QString>("ca");
        QTest::addColumn<bool>("angekommen");
        QTest::newRow("the broker's CA") << "plant-ca" << true;
        QTest::newRow("another CA") << "other-ca" << false;
    }
    void tls() {
        QFETCH(QString, ca);
        QFETCH(bool, angekommen);
        TestEnv env(TestEnv::Zeit::Echt);
        QTemporaryDir pki;
        Zertifikate(pki.path(), QStringLiteral("plant-ca"));
        Zertifikate(pki.path(), QStringLiteral("other-ca"));
        Serverzertifikat(pki.path(), QStringLiteral("plant-ca"));
        // The port is fetched before the broker starts because it is written into the broker's
        // configuration and into the logger's address.
        const int tlsPort = FreierPort();
        // A second listener with TLS; the subscriber reads on the plain one.
        MqttBroker broker({QStringLiteral("listener %1 127.0.0.1").arg(tlsPort),
                           QStringLiteral("cafile %1").arg(pki.filePath(QStringLiteral("plant-ca.crt"))),
                           QStringLiteral("certfile %1").arg(pki.filePath(QStringLiteral("server.crt"))),
                           QStringLiteral("keyfile %1").arg(pki.filePath(QStringLiteral("server.key")))});
        MqttAbonnent abo(broker, QStringLiteral("werk/#"));
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("COM1=52@00:19200")}));
        Konfiguration(env, QStringLiteral("00:00.05"), QStringLiteral("00"), QStringLiteral("19200"));
        // The address says localhost, which the default san of Serverzertifikat covers. The name
        // therefore fits in both rows and only the signature decides.
        Logger log({QStringLiteral("--mqtt"), QStringLiteral("mqtts://localhost:%1/werk").arg(tlsPort), QStringLiteral("--station"),
                    QStringLiteral("ofen1"), QStringLiteral("--mqtt-ca"), pki.filePath(ca + QStringLiteral(".crt")),
                    QStringLiteral("--seconds"), QStringLiteral("1")});
        // A refused certificate does not change the exit code: the measurement is complete, and
        // only the delivery is missing.
        QCOMPARE(log.ende(), 0);
        QVERIFY(DateiZeilen().size() >= 10);
        QCOMPARE(abo.warten("werk/ofen1/1/reading", angekommen ? 10000 : 500), angekommen);
        // In the refused case the error output has to name the connection trouble and say that the
        // readings are queued.
        if (!angekommen) QVERIFY2(log.fehler.contains("mqtt: ") && log.fehler.contains("queued"), log.fehler.constData());
    }

    // A name that stands for several addresses, the first of which leads
    // nowhere (localhost for ::1 first on a stock Debian, while the broker
    // listens on 127.0.0.1): each is tried in turn, with and without TLS.
    void jedeAdresseDesNamens_data() {
        QTest::addColumn<bool>("tls");
        QTest::newRow("mqtt") << false;
        QTest::newRow("mqtts") << true;
    }
    // Works with MqttSender in this process instead of a logger process, because the resolver set
    // below is replaced in this process only and a child would not see it.
    void jedeAdresseDesNamens() {
        QFETCH(bool, tls);
        TestEnv env(TestEnv::Zeit::Echt);
        QTemporaryDir pki;
        Zertifikate(pki.path(), QStringLiteral("plant-ca"));
        Serverzertifikat(pki.path(), QStringLiteral("plant-ca"));
        // The TLS listener exists in both rows, although the plain row does not use it; the row
        // only chooses the scheme, the name and the port further down.
        const int tlsPort = FreierPort();
        MqttBroker broker({QStringLiteral("listener %1 127.0.0.1").arg(tlsPort),
                           QStringLiteral("cafile %1").arg(pki.filePath(QStringLiteral("plant-ca.crt"))),
                           QStringLiteral("certfile %1").arg(pki.filePath(QStringLiteral("server.crt"))),
                           QStringLiteral("keyfile %1").arg(pki.filePath(QStringLiteral("server.key")))});
        MqttAbonnent abo(broker, QStringLiteral("werk/#"));
        // The certificate names localhost: TLS asks for that name; the
        // plain connection for one that only this resolver knows.
        const QString name = tls ? QStringLiteral("localhost") : QStringLiteral("broker.werk");
        QStringList gefragt;
        NamensauflöserSetzen([&](const QString& host, QString*) {
            gefragt << host;
            return std::vector<Netzziel>{{QStringLiteral("::1"), true}, {QStringLiteral("127.0.0.1"), false}};
        });
        MqttEinstellung e;
        QVERIFY(MqttAdresseLesen(QStringLiteral("%1://%2:%3/werk").arg(tls ? u"mqtts" : u"mqtt", name).arg(tls ? tlsPort : broker.port),
                                 e.adresse).isEmpty());
        e.station = QStringLiteral("ofen1");
        e.caDatei = pki.filePath(QStringLiteral("plant-ca.crt"));
        {
            // The sender lives in a block of its own, so it is gone before the resolver is taken
            // back and before gefragt, to which the resolver refers, goes out of scope.
            MqttSender sender(e);
            Geräteangaben g;
            g.slot = 1;
            g.typ = QStringLiteral("52");
            sender.geräteSetzen({g});
            // Connecting goes on beside the test, so the state is polled for up to 15 s. Both
            // sides are turned into int so that a mismatch can be printed as numbers.
            QTRY_COMPARE_WITH_TIMEOUT(int(sender.stand().lage), int(MqttSender::Lage::Verbunden), 15000);
            Ablesung a;
            a.satz.temperatur = 1012.5f;
            a.beantwortet = true;
            sender.ablesung(NetzablesungAus(G.StartTag, a, false, {}));
            QVERIFY(abo.warten("werk/ofen1/1/reading"));
            QCOMPARE(sender.abschließen(5000), 0);
        }
        // Takes the replacement out again, as it refers to the local gefragt and must not outlive
        // this function.
        NamensauflöserSetzen({});
        // Shows that the name really went through the replaced resolver. Without this, localhost
        // might have been resolved by the system and the test would pass without having tried a
        // second address.
        QVERIFY(gefragt.contains(name));
    }

    // What cannot work refuses to start, with why; nothing is measured.
    // What went wrong with the broker is said so that one knows what to do;
    // none of libmosquitto's own texts that say nothing. The cases run side
    // by side, each logger in a folder of its own.
    void meldungenSagenWasGeschah() {
        TestEnv env(TestEnv::Zeit::Echt);
        QTemporaryDir pki;
        Zertifikate(pki.path(), QStringLiteral("plant-ca"));
        Zertifikate(pki.path(), QStringLiteral("other-ca"));
        Serverzertifikat(pki.path(), QStringLiteral("plant-ca"));
        // "fremd" is signed by the right CA but names only broker.werk. Where a certificate has
        // DNS names the common name does not count, so a client that asks for localhost finds the
        // signature good and the name wrong.
        Serverzertifikat(pki.path(), QStringLiteral("plant-ca"), QStringLiteral("fremd"), "DNS:broker.werk");
        // Nothing is started on zu: it is the closed port of the first case. The other two go to
        // the TLS listeners.
        const int tlsPort = FreierPort(), fremdPort = FreierPort(), zu = FreierPort();
        const QString plantCa = pki.filePath(QStringLiteral("plant-ca.crt")), otherCa = pki.filePath(QStringLiteral("other-ca.crt"));
        // The configuration lines of one TLS listener, with the certificate and key called name.
        // Two such lists joined give one broker two TLS ports, beside the plain broker.port.
        auto listener = [&](int port, const QString& name) {
            return QStringList{QStringLiteral("listener %1 127.0.0.1").arg(port), QStringLiteral("cafile %1").arg(plantCa),
                               QStringLiteral("certfile %1").arg(pki.filePath(name + QStringLiteral(".crt"))),
                               QStringLiteral("keyfile %1").arg(pki.filePath(name + QStringLiteral(".key")))};
        };
        MqttBroker broker(listener(tlsPort, QStringLiteral("server")) + listener(fremdPort, QStringLiteral("fremd")));
        // A broker of its own, so that turning away clients without a user does not touch the
        // other cases.
        MqttBroker streng({QStringLiteral("allow_anonymous false")});
        // An empty ca means that the logger gets no --mqtt-ca. meldung is a part of the expected
        // error output, not the whole line.
        struct Fall {
            QString name, url, ca, meldung;
        };
        const QList<Fall> fälle = {
            {QStringLiteral("tls to a closed port"), QStringLiteral("mqtts://127.0.0.1:%1/werk").arg(zu), plantCa,
             QStringLiteral("nothing accepts connections on port %1 (Connection refused)").arg(zu)},
            {QStringLiteral("another ca"), QStringLiteral("mqtts://localhost:%1/werk").arg(tlsPort), otherCa,
             QStringLiteral("the broker's certificate is not signed by the CA in %1").arg(otherCa)},
            {QStringLiteral("another name"), QStringLiteral("mqtts://localhost:%1/werk").arg(fremdPort), plantCa,
             QStringLiteral("the broker's certificate is made out for broker.werk, not for localhost: name the broker as "
                            "its certificate does (mqtts://broker.werk/")},
            {QStringLiteral("without tls to the tls port"), QStringLiteral("mqtt://127.0.0.1:%1/werk").arg(tlsPort), QString(),
             QStringLiteral("the broker closed the connection before it answered")},
            {QStringLiteral("tls to the plain port"), QStringLiteral("mqtts://localhost:%1/werk").arg(broker.port), plantCa,
             QStringLiteral("the broker did not answer in TLS")},
            {QStringLiteral("no user"), QStringLiteral("mqtt://127.0.0.1:%1/werk").arg(streng.port), QString(),
             QStringLiteral("it lets in no client without a user (not authorised)")},
        };
        // Both lists keep the processes running beyond the loop that starts them. Being declared
        // last they are destroyed first, the loggers before the simulators and both before the
        // brokers, so no logger loses its partner during the clean-up.
        std::vector<std::unique_ptr<PyrosimProcess>> simulatoren;
        std::vector<std::unique_ptr<Logger>> logger;
        // Starts all cases before waiting for one. Six runs of 2 s thus take little more than 2 s
        // together instead of 12. The folders fall0 to fall5 keep their configurations and
        // measurement files apart.
        for (qsizetype i = 0; i < fälle.size(); ++i) {
            const QString ordner = env.datei(QStringLiteral("fall%1").arg(i));
            QVERIFY(QDir().mkpath(ordner));
            simulatoren.push_back(std::make_unique<PyrosimProcess>());
            QVERIFY(simulatoren.back()->starten(ordner, {QStringLiteral("COM1=52@00:19200")}));
            Konfiguration(ordner, QStringLiteral("00:00.10"), QStringLiteral("00"), QStringLiteral("19200"));
            QStringList argumente{QStringLiteral("--mqtt"), fälle[i].url, QStringLiteral("--seconds"), QStringLiteral("2"),
                                  QStringLiteral("--quiet")};
            if (!fälle[i].ca.isEmpty()) argumente << QStringLiteral("--mqtt-ca") << fälle[i].ca;
            logger.push_back(std::make_unique<Logger>(argumente, ordner));
        }
        // Collects the runs in the order of the table. The case's name stands in front of the
        // output in each failure text, since all cases belong to a single test function.
        for (qsizetype i = 0; i < fälle.size(); ++i) {
            Logger& log = *logger[size_t(i)];
            QCOMPARE(log.ende(), 0);
            const QString fehler = QString::fromUtf8(log.fehler);
            QVERIFY2(fehler.contains(fälle[i].meldung), qPrintable(fälle[i].name + u'\n' + fehler));
            // The last entry is about form: a full stop right before a semicolon shows that a
            // library's finished sentence was pasted into the logger's own line.
            for (const char* nichtssagend : {"Unknown error", "A TLS error occurred", "Invalid function arguments", ".;"})
                QVERIFY2(!fehler.contains(QLatin1String(nichtssagend)), qPrintable(fälle[i].name + u'\n' + fehler));
        }
    }

    // A broker that stops reading (stopped, overloaded): said as such, and
    // everything is delivered once it goes on.
    void brokerHaeltAn() {
        TestEnv env(TestEnv::Zeit::Echt);
        MqttBroker broker;
        MqttAbonnent abo(broker, QStringLiteral("werk/#"));
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("COM1=52@00:19200")}));
        Konfiguration(env, QStringLiteral("00:00.20"), QStringLiteral("00"), QStringLiteral("19200"));
        Logger log({QStringLiteral("--mqtt"), QStringLiteral("mqtt://127.0.0.1:%1/werk").arg(broker.port), QStringLiteral("--station"),
                    QStringLiteral("ofen1"), QStringLiteral("--quiet")});
        // The first reading proves that the connection stands; stopping the broker earlier would
        // test a failed connect instead of a silent partner.
        QVERIFY(abo.warten("werk/ofen1/1/reading"));
        // A stopped process keeps its sockets open, so the logger sees neither a close nor a
        // refusal, only that no answer comes. That is the difference from a broker that ends, and
        // why the logger needs some time to notice.
        const qint64 pid = broker.prozess.processId();
        ::kill(pid_t(pid), SIGSTOP);
        // Repeats the expression until it holds, so the wait ends with the message; 30 s is only
        // the upper limit.
        QTRY_VERIFY_WITH_TIMEOUT(log.fehlerLesen().contains("the broker stopped answering"), 30000);
        ::kill(pid_t(pid), SIGCONT);
        // The first "connected" dates from before the stop, so a second one proves the reconnect.
        // More than two are allowed, as a further attempt may come in between.
        QTRY_VERIFY_WITH_TIMEOUT(log.fehlerLesen().count("mqtt: connected") >= 2, 20000);
        // This logger was started without --seconds and runs until it is told to stop. SIGTERM has
        // to end it in an orderly way, with exit code 0 and the closing count that is checked
        // below.
        log.prozess.terminate();
        QCOMPARE(log.ende(), 0);
        QVERIFY2(!log.fehler.contains("Unknown error"), log.fehler.constData());
        QVERIFY2(log.fehler.contains("0 undelivered"), log.fehler.constData());
    }

    // Each row gives one thing that cannot work and leaves the rest in order, so that the message
    // belongs to that one cause. The host h stands for no real broker, as the start is refused
    // anyway.
    void verweigert_data() {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<QByteArray>("meldung");
        QTest::newRow("no mqtt address") << QStringList{QStringLiteral("--mqtt"), QStringLiteral("http://h/werk")} << QByteArray("mqtt://");
        QTest::newRow("a wildcard in the prefix") << QStringList{QStringLiteral("--mqtt"), QStringLiteral("mqtt://h/werk/+/a")}
                                                  << QByteArray("wildcard");
        // The expected text is the name of the environment variable: the refusal has to tell the
        // user where the password belongs instead.
        QTest::newRow("a password in the address") << QStringList{QStringLiteral("--mqtt"), QStringLiteral("mqtt://u:pw@h/werk")}
                                                    << QByteArray("CALORVUE_MQTT_PASSWORD");
        QTest::newRow("QoS 2") << QStringList{QStringLiteral("--mqtt"), QStringLiteral("mqtt://h/werk"), QStringLiteral("--qos"),
                                              QStringLiteral("2")}
                               << QByteArray("--qos is 0 or 1");
        QTest::newRow("a station of two levels") << QStringList{QStringLiteral("--mqtt"), QStringLiteral("mqtt://h/werk"),
                                                                QStringLiteral("--station"), QStringLiteral("a/b")}
                                                 << QByteArray("one topic level");
        QTest::newRow("a password file that is not there")
            << QStringList{QStringLiteral("--mqtt"), QStringLiteral("mqtt://u@h/werk"), QStringLiteral("--mqtt-password-file"),
                           QStringLiteral("/nonexistent/pw")}
            << QByteArray("No such file");
    }
    // Needs neither broker nor simulator, because the logger has to give up over its arguments
    // with exit code 2. That no measurement file exists afterwards shows that it stopped before
    // recording.
    void verweigert() {
        QFETCH(QStringList, argumente);
        QFETCH(QByteArray, meldung);
        TestEnv env(TestEnv::Zeit::Echt);
        Logger log(argumente);
        QCOMPARE(log.ende(), 2);
        QVERIFY2(log.fehler.contains(meldung), log.fehler.constData());
        QVERIFY(!QFile::exists(env.datei(workdir::StandardDatei)));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc file included after it
// holds the meta-object code for the Q_OBJECT class defined in this .cpp, without which the
// program would not link.
QTEST_GUILESS_MAIN(TstMqttZugangE2E)
#include "tst_mqtt_zugang_e2e.moc"

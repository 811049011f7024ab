#include <QtTest>

#include "PyrosimProcess.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <memory>
#include "core/base/Config.h"
#include "core/base/Global.h"
#include "core/base/WorkDir.h"
#include "core/files/Binary.h"
#include "core/files/Messdatei.h"
#include "core/link/Verbindung.h"
#include "core/measure/Messung.h"
#include "support/MitAusgabe.h"
#include "support/RecordingDisplay.h"
#include "support/TestEnv.h"
#include "support/VollesDateisystem.h"

namespace {

// calorvue-cli log in the test's working directory.
struct Logger {
    explicit Logger(const QStringList& argumente) {
        prozess.setWorkingDirectory(workdir::pfad());
        prozess.start(QStringLiteral(CALORVUE_CLI), QStringList{QStringLiteral("log")} + argumente);
        prozess.waitForStarted(10000);
    }
    ~Logger() {
        if (prozess.state() != QProcess::NotRunning) {
            prozess.kill();
            prozess.waitForFinished();
        }
    }
    // Waits until n readings were printed.
    bool zeilen(int n, int ms = 60000) {
        QElapsedTimer uhr;
        uhr.start();
        while (aus.count('\n') < n && uhr.elapsed() < ms && prozess.state() == QProcess::Running) {
            prozess.waitForReadyRead(200);
            aus += prozess.readAllStandardOutput();
        }
        return aus.count('\n') >= n;
    }
    int ende() {
        prozess.waitForFinished(30000);
        aus += prozess.readAllStandardOutput();
        fehler += prozess.readAllStandardError();
        return prozess.exitCode();
    }
    QProcess prozess;
    QByteArray aus, fehler;
};

// A configuration with the interval and what slot 1 is thought to be.
void Konfiguration(TestEnv& env, const QString& intervall, const QString& adresse, const QString& baud) {
    QStringList zeilen = StandardKonfigZeilen();
    zeilen[1] = intervall;
    zeilen[7] = adresse;
    zeilen[19] = baud;
    Q_UNUSED(env);
    QFile datei(workdir::datei(workdir::KonfigDatei));
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write(KonfigText(zeilen));
}

}  // namespace

class TstLoggerE2E : public QObject {
    Q_OBJECT
private slots:
    void suchtUndMisst() {
        TestEnv env(TestEnv::Zeit::Echt);
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("--temp"), QStringLiteral("ramp:800:900:10"),
                                              QStringLiteral("COM1=54@07:38400")}));
        Konfiguration(env, QStringLiteral("00:00.20"), QStringLiteral("00"), QStringLiteral("19200"));
        Logger log({QStringLiteral("--seconds"), QStringLiteral("2")});
        QCOMPARE(log.ende(), 0);
        QVERIFY2(log.fehler.contains("38400"), log.fehler.constData());
        // Found speed and address are stored.
        KonfigLesen();
        QCOMPARE(G.Baudrate, QStringLiteral("38400"));
        QCOMPARE(G.Adresse(1), QStringLiteral("07"));

        Messdatei d;
        QVERIFY(d.öffnen(env.datei(workdir::StandardDatei)));
        QCOMPARE(d.schaden(), Messdatei::Schaden::Keiner);
        const int zeilen = int(log.aus.count('\n'));
        QVERIFY(zeilen >= 8);
        QCOMPARE(d.vorhanden(), zeilen);
        QCOMPARE(d.kopf(1).adresse, QStringLiteral("07"));
        for (qint64 n = 1; n <= d.vorhanden(); ++n) {
            const float t = d.wert(1, 1, n)->temperatur;
            QVERIFY(t >= 800 && t <= 900);
        }
        // The last printed reading is the last record.
        const QList<QByteArray> liste = log.aus.trimmed().split('\n');
        QVERIFY(liste.last().contains(QByteArray::number(d.wert(1, 1, d.vorhanden())->temperatur, 'f', 1)));
    }

    void sigtermBeendetSauber() {
        TestEnv env(TestEnv::Zeit::Echt);
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("COM1=06@00:19200")}));
        Konfiguration(env, QStringLiteral("00:00.10"), QStringLiteral("00"), QStringLiteral("19200"));
        Logger log({});
        QVERIFY(log.zeilen(5));
        log.prozess.terminate();
        QCOMPARE(log.ende(), 0);
        Messdatei d;
        QVERIFY(d.öffnen(env.datei(workdir::StandardDatei)));
        QCOMPARE(d.schaden(), Messdatei::Schaden::Keiner);
        QCOMPARE(d.vorhanden(), log.aus.count('\n'));
        // The device was unlocked at the end.
        QVERIFY(sim.prozess.state() == QProcess::Running);
    }

    void sigkillHinterlaesstLesbareDatei() {
        TestEnv env(TestEnv::Zeit::Echt);
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("COM1=52@00:19200")}));
        Konfiguration(env, QStringLiteral("00:00.00"), QStringLiteral("00"), QStringLiteral("19200"));
        Logger log({});
        QVERIFY(log.zeilen(150));
        log.prozess.kill();
        log.ende();
        const qint64 gedruckt = log.aus.count('\n');
        Messdatei d;
        QVERIFY(d.öffnen(env.datei(workdir::StandardDatei)));
        // Every record printed before the kill is read back; the header,
        // brought up to date by the status passes only, is behind and says so.
        QVERIFY2(d.vorhanden() >= gedruckt, qPrintable(QStringLiteral("%1 of %2").arg(d.vorhanden()).arg(gedruckt)));
        for (qint64 n = 1; n <= d.vorhanden(); ++n) QCOMPARE(d.wert(1, 1, n)->temperatur, 850.0f);
        if (d.angegeben() < d.vorhanden()) QCOMPARE(d.schaden(), Messdatei::Schaden::KopfZurück);
        d.schließen();

        // repair brings the header up to date; a second repair changes nothing.
        QProcess repair;
        repair.start(QStringLiteral(CALORVUE_CLI), {QStringLiteral("repair"), env.datei(workdir::StandardDatei)});
        QVERIFY(repair.waitForFinished(10000));
        QCOMPARE(repair.exitCode(), 0);
        QVERIFY(d.öffnen(env.datei(workdir::StandardDatei)));
        QCOMPARE(d.schaden(), Messdatei::Schaden::Keiner);
        QVERIFY(d.angegeben() >= gedruckt);
        QCOMPARE(d.kopf(1).höchst.trimmed(), QStringLiteral("850.0"));
        QCOMPARE(d.kopf(1).tiefst.trimmed(), QStringLiteral("850.0"));
        d.schließen();
        const QByteArray vorher = env.lesen(workdir::StandardDatei);
        repair.start(QStringLiteral(CALORVUE_CLI), {QStringLiteral("repair"), env.datei(workdir::StandardDatei)});
        QVERIFY(repair.waitForFinished(10000));
        QCOMPARE(repair.exitCode(), 0);
        QCOMPARE(env.lesen(workdir::StandardDatei), vorher);
    }

    void auflegenUndRohrEndenSauber_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGPIPE") << int(SIGPIPE);
    }
    void auflegenUndRohrEndenSauber() {
        QFETCH(int, signal);
        TestEnv env(TestEnv::Zeit::Echt);
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("COM1=06@00:19200")}));
        Konfiguration(env, QStringLiteral("00:00.10"), QStringLiteral("00"), QStringLiteral("19200"));
        Logger log({});
        QVERIFY(log.zeilen(5));
        ::kill(pid_t(log.prozess.processId()), signal);
        QCOMPARE(log.ende(), 0);
        Messdatei d;
        QVERIFY(d.öffnen(env.datei(workdir::StandardDatei)));
        QCOMPARE(d.schaden(), Messdatei::Schaden::Keiner);  // the header was written at the end
        QVERIFY(d.vorhanden() >= 5);
    }

    void eineMessungJeOrdner() {
        // A logger holds the folder's measurement file from its start to its
        // end: a second logger, the program's measurement and repair are
        // refused while it runs, each told who holds it; nothing of theirs
        // reaches the file. When it has ended, repair may go.
        TestEnv env(TestEnv::Zeit::Echt);
        G.Sprache = 1;
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("COM1=52@00:19200")}));
        Konfiguration(env, QStringLiteral("00:00.10"), QStringLiteral("00"), QStringLiteral("19200"));
        Logger erster({});
        QVERIFY(erster.zeilen(3));
        const QString belegt = QStringLiteral("STANDARD.Q12 is in use: \"calorvue-cli log\" (process %1) is recording into it")
                                   .arg(erster.prozess.processId());

        Logger zweiter({QStringLiteral("--overwrite")});
        QCOMPARE(zweiter.ende(), 2);
        QVERIFY2(zweiter.fehler.contains(belegt.toUtf8()), zweiter.fehler.constData());
        QVERIFY(zweiter.aus.isEmpty());

        QProcess repair;
        repair.start(QStringLiteral(CALORVUE_CLI), {QStringLiteral("repair"), env.datei(workdir::StandardDatei)});
        QVERIFY(repair.waitForFinished(10000));
        QCOMPARE(repair.exitCode(), 2);
        QVERIFY(QString::fromUtf8(repair.readAllStandardError()).contains(belegt));

        // The program's measurement, as the main window starts it.
        RecordingDisplay anzeige;
        Messung messung(Messart::Balken, anzeige);
        G.Erkennen = true;
        G.Stopp = false;
        messung.laden();
        messung.aktivieren();
        QVERIFY(messung.entladen());
        QCOMPARE(env.dialoge.meldungen.size(), 1);
        QVERIFY2(env.dialoge.meldungen[0].text.contains(belegt), qPrintable(env.dialoge.meldungen[0].text));
        QVERIFY(!Comm(1).offen());

        QVERIFY(erster.zeilen(int(erster.aus.count('\n')) + 3));
        erster.prozess.terminate();
        QCOMPARE(erster.ende(), 0);
        Messdatei d;
        QVERIFY(d.öffnen(env.datei(workdir::StandardDatei)));
        QCOMPARE(d.schaden(), Messdatei::Schaden::Keiner);
        QCOMPARE(d.vorhanden(), erster.aus.count('\n'));
        d.schließen();
        repair.start(QStringLiteral(CALORVUE_CLI), {QStringLiteral("repair"), env.datei(workdir::StandardDatei)});
        QVERIFY(repair.waitForFinished(10000));
        QCOMPARE(repair.exitCode(), 0);
    }

    void ueberschreibenNurMitOption_data() {
        QTest::addColumn<int>("werte");        // -1: no file
        QTest::addColumn<bool>("überschreiben");
        QTest::addColumn<int>("code");
        QTest::newRow("keine datei") << -1 << false << 0;
        QTest::newRow("nur kopf") << 0 << false << 0;
        QTest::newRow("drei werte") << 3 << false << 2;
        QTest::newRow("drei werte, --overwrite") << 3 << true << 0;
    }
    void ueberschreibenNurMitOption() {
        // Readings of an earlier measurement are not recorded over unasked.
        QFETCH(int, werte);
        QFETCH(bool, überschreiben);
        QFETCH(int, code);
        TestEnv env(TestEnv::Zeit::Echt);
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("COM1=52@00:19200")}));
        Konfiguration(env, QStringLiteral("00:00.10"), QStringLiteral("00"), QStringLiteral("19200"));
        QByteArray vorher;
        if (werte >= 0) {
            vorher = QByteArray(99, ' ');
            vorher[0] = '1';
            le::I32(vorher.data() + 1, werte);
            le::F64(vorher.data() + 5, 46083.5);
            vorher += QByteArray(11 * werte, '\0');
            env.schreiben(workdir::StandardDatei, vorher);
        }
        QStringList argumente{QStringLiteral("--seconds"), QStringLiteral("1")};
        if (überschreiben) argumente << QStringLiteral("--overwrite");
        Logger log(argumente);
        QCOMPARE(log.ende(), code);
        if (code == 2) {
            QVERIFY2(log.fehler.contains("holds 3 values of an earlier measurement; save it under another name first, "
                                         "or give --overwrite to record over it"),
                     log.fehler.constData());
            QCOMPARE(env.lesen(workdir::StandardDatei), vorher);
            return;
        }
        Messdatei d;
        QVERIFY(d.öffnen(env.datei(workdir::StandardDatei)));
        QCOMPARE(d.vorhanden(), log.aus.count('\n'));
        QVERIFY(d.vorhanden() >= 5);
    }

    void vollePlatteEndetMitGrund() {
        // The disk fills while logging: the logger ends with a failure status
        // and names the cause; what it stored reads back as a sound file, and
        // the message says so.
        TestEnv env(TestEnv::Zeit::Echt);
        VOLLES_DATEISYSTEM(platte, 16 * 1024);
        workdir::setzen(platte.pfad());
        PyrosimProcess sim;
        QVERIFY(sim.starten(platte.pfad(), {QStringLiteral("COM1=52@00:19200")}));
        Konfiguration(env, QStringLiteral("00:00.00"), QStringLiteral("00"), QStringLiteral("19200"));
        Logger log({});
        const int code = log.ende();
        QCOMPARE(code, 1);
        QVERIFY2(log.fehler.contains("No space left on device"), log.fehler.constData());
        Messdatei d;
        QVERIFY(d.öffnen(platte.datei(workdir::StandardDatei)));
        QVERIFY(d.vorhanden() > 100);
        QCOMPARE(d.schaden(), Messdatei::Schaden::Keiner);
        QCOMPARE(d.größe(), 99 + 11 * d.vorhanden());
        QVERIFY2(log.fehler.contains(QStringLiteral("Recording has stopped; the file keeps the %1 values recorded before. "
                                                    "The measurement ends.")
                                         .arg(d.vorhanden())
                                         .toUtf8()),
                 log.fehler.constData());
        workdir::setzen(env.datei(QString()));
    }

    void leitungGehtWeg() {
        TestEnv env(TestEnv::Zeit::Echt);
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("--fault"), QStringLiteral("gone-after:40"),
                                              QStringLiteral("COM1=52@00:19200")}));
        Konfiguration(env, QStringLiteral("00:00.05"), QStringLiteral("00"), QStringLiteral("19200"));
        Logger log({});
        QCOMPARE(log.ende(), 1);
        QVERIFY2(log.fehler.contains("No communication possible"), log.fehler.constData());
        Messdatei d;
        QVERIFY(d.öffnen(env.datei(workdir::StandardDatei)));
        QCOMPARE(d.schaden(), Messdatei::Schaden::Keiner);
        QCOMPARE(d.vorhanden(), log.aus.count('\n'));
        QVERIFY(d.vorhanden() >= 20);
    }

    // The simulator goes for 5 s and comes back under a new pseudo-terminal
    // (it rewrites Calorvue.ports): the logger waits, opens the line again and
    // records on into the same file, with the gap in the stamps. SIGTERM while
    // it waits ends it as always, the file whole and its header up to date.
    // Meanwhile another simulator of the same device starts elsewhere, as a
    // test running beside this one does, and may get the pseudo-terminal that
    // went away: the logger does not take it for the one it waits for.
    void wiederverbinden_data() {
        QTest::addColumn<bool>("zurück");
        QTest::newRow("back after 5 s") << true;
        QTest::newRow("SIGTERM while waiting") << false;
    }
    void wiederverbinden() {
        QFETCH(bool, zurück);
        TestEnv env(TestEnv::Zeit::Echt);
        auto sim = std::make_unique<PyrosimProcess>();
        QVERIFY(sim->starten(workdir::pfad(), {QStringLiteral("COM1=52@00:19200")}));
        Konfiguration(env, QStringLiteral("00:00.20"), QStringLiteral("00"), QStringLiteral("19200"));
        Logger log({QStringLiteral("--reconnect")});
        QVERIFY(log.zeilen(5));
        sim.reset();   // SIGTERM: its pseudo-terminal goes away
        QTemporaryDir anderswo;
        PyrosimProcess fremd;
        QVERIFY(fremd.starten(anderswo.path(), {QStringLiteral("COM1=52@00:19200")}));
        QTest::qWait(zurück ? 5000 : 2500);
        PyrosimProcess wieder;
        if (zurück) {
            QVERIFY(wieder.starten(workdir::pfad(), {QStringLiteral("COM1=52@00:19200")}));
            QVERIFY(log.zeilen(int(log.aus.count('\n')) + 5, 20000));
        }
        log.prozess.terminate();
        QCOMPARE(log.ende(), 0);
        QVERIFY2(log.fehler.contains("went away"), log.fehler.constData());
        QCOMPARE(log.fehler.contains("answer again"), zurück);

        Messdatei d;
        QVERIFY(d.öffnen(env.datei(workdir::StandardDatei)));
        QCOMPARE(d.schaden(), Messdatei::Schaden::Keiner);
        QCOMPARE(d.vorhanden(), log.aus.count('\n'));
        // One gap of at least the 5 s without the simulator, none invented.
        int lücken = 0;
        QTime vorige;
        for (const QByteArray& z : log.aus.trimmed().split('\n')) {
            const QTime t = QTime::fromString(QString::fromLatin1(z.left(12)), QStringLiteral("HH:mm:ss.zzz"));
            QVERIFY2(t.isValid(), z.constData());
            if (vorige.isValid() && vorige.msecsTo(t) >= 5000) ++lücken;
            vorige = t;
        }
        QCOMPARE(lücken, zurück ? 1 : 0);
        QProcess info;
        info.start(QStringLiteral(CALORVUE_CLI), {QStringLiteral("info"), env.datei(workdir::StandardDatei)});
        QVERIFY(info.waitForFinished(10000));
        QCOMPARE(info.exitCode(), 0);
    }

    void ausgabeScheitert_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("ausgabe");
        QTest::addColumn<QString>("grund");
        QTest::newRow("csv, volle platte") << "csv" << "voll" << "No space left on device";
        QTest::newRow("csv, geschlossen") << "csv" << "zu" << "Bad file descriptor";
        QTest::newRow("csv, leser weg") << "csv" << "rohr" << "Broken pipe";
        QTest::newRow("zeilen, volle platte") << "lines" << "voll" << "No space left on device";
    }
    void ausgabeScheitert() {
        // Output that does not arrive ends the logger with exit 2 and the
        // reason; the file it recorded is closed whole.
        QFETCH(QString, form);
        QFETCH(QString, ausgabe);
        QFETCH(QString, grund);
        TestEnv env(TestEnv::Zeit::Echt);
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("COM1=52@00:19200")}));
        Konfiguration(env, QStringLiteral("00:00.10"), QStringLiteral("00"), QStringLiteral("19200"));
        int fd = -1;
        if (ausgabe == u"voll") {
            fd = ::open("/dev/full", O_WRONLY);
        } else if (ausgabe == u"rohr") {
            int rohr[2];
            QVERIFY(::pipe(rohr) == 0);
            ::close(rohr[0]);
            fd = rohr[1];
        }
        const AusgabeLauf l = MitAusgabeStarten(QStringLiteral(CALORVUE_CLI), fd,
                                                {QStringLiteral("log"), QStringLiteral("--format"), form,
                                                 QStringLiteral("--seconds"), QStringLiteral("3")},
                                                workdir::pfad());
        QCOMPARE(l.code, 2);
        QVERIFY2(l.fehler.contains(QStringLiteral("standard output: ") + grund), qPrintable(l.fehler));
        Messdatei d;
        QVERIFY(d.öffnen(env.datei(workdir::StandardDatei)));
        QCOMPARE(d.schaden(), Messdatei::Schaden::Keiner);
        QVERIFY(l.fehler.contains(QStringLiteral("closed whole with %1 values").arg(d.vorhanden())));
    }

    void csvCodes_data() {
        QTest::addColumn<QString>("antworten");
        QTest::addColumn<QStringList>("zeilen");   // temperature|code of the rows, each seen
        // Every reply of the reply table, from the first reading on and after
        // a temperature: the live CSV names what the live lines show, though
        // the file records a substitute (the last value, or the overflow value).
        QTest::newRow("temperatur") << "850" << QStringList{"850.0|"};
        QTest::newRow("88880") << "88880" << QStringList{"|OVER"};
        QTest::newRow("88888") << "88888" << QStringList{"|OVER"};
        QTest::newRow("80000") << "80000" << QStringList{"|PILT"};
        QTest::newRow("75550") << "75550" << QStringList{"|ERR1"};
        QTest::newRow("74440") << "74440" << QStringList{"|ERR2"};
        QTest::newRow("nach einer temperatur") << "851,80000,75550,74440,88888,88880"
                                               << QStringList{"851.0|", "|PILT", "|ERR1", "|ERR2", "|OVER"};
    }
    void csvCodes() {
        QFETCH(QString, antworten);
        QFETCH(QStringList, zeilen);
        TestEnv env(TestEnv::Zeit::Echt);
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("--temp"), QStringLiteral("script:") + antworten,
                                              QStringLiteral("COM1=52@00:19200")}));
        Konfiguration(env, QStringLiteral("00:00.05"), QStringLiteral("00"), QStringLiteral("19200"));
        Logger log({QStringLiteral("--format"), QStringLiteral("csv"), QStringLiteral("--seconds"), QStringLiteral("2")});
        QCOMPARE(log.ende(), 0);
        QSet<QString> gesehen;
        const QList<QByteArray> liste = log.aus.trimmed().split('\n');
        QVERIFY(liste.size() > 8);
        for (const QByteArray& z : liste.mid(1)) {
            const QList<QByteArray> f = z.split(',');
            QCOMPARE(f.size(), 7);
            const QString paar = QString::fromLatin1(f[2] + '|' + f[6]);
            QVERIFY2(zeilen.contains(paar), z.constData());
            gesehen << paar;
        }
        QCOMPARE(gesehen.size(), zeilen.size());
    }

    // The live CSV form, piped into Python's csv reader as another program
    // would take it.
    void csvInPython() {
        TestEnv env(TestEnv::Zeit::Echt);
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("--temp"), QStringLiteral("ramp:800:900:2"),
                                              QStringLiteral("COM1=52@00:19200")}));
        Konfiguration(env, QStringLiteral("00:00.10"), QStringLiteral("00"), QStringLiteral("19200"));
        QProcess logger, python;
        logger.setWorkingDirectory(workdir::pfad());
        logger.setStandardOutputProcess(&python);
        const QString skript = QStringLiteral(
            "import csv, sys, datetime\n"
            "r = csv.DictReader(sys.stdin)\n"
            "rows = list(r)\n"
            "assert r.fieldnames == ['time','device','temperature','unit','emissivity','k_factor','code'], r.fieldnames\n"
            "for row in rows:\n"
            "    datetime.datetime.fromisoformat(row['time'])\n"
            "    assert row['device'] == '1' and row['unit'] == 'C' and row['code'] == ''\n"
            "    assert 790 <= float(row['temperature']) <= 910, row\n"
            "    assert float(row['emissivity']) == 0.95\n"
            "print(len(rows))\n");
        python.start(QStringLiteral("python3"), {QStringLiteral("-c"), skript});
        logger.start(QStringLiteral(CALORVUE_CLI), {QStringLiteral("log"), QStringLiteral("--format"), QStringLiteral("csv"),
                                                   QStringLiteral("--seconds"), QStringLiteral("2")});
        QVERIFY(logger.waitForFinished(30000));
        QCOMPARE(logger.exitCode(), 0);
        QVERIFY(python.waitForFinished(30000));
        const QByteArray fehler = python.readAllStandardError();
        QVERIFY2(python.exitCode() == 0, fehler.constData());
        Messdatei d;
        QVERIFY(d.öffnen(env.datei(workdir::StandardDatei)));
        QCOMPARE(python.readAllStandardOutput().trimmed().toLongLong(), d.vorhanden());
        QVERIFY(d.vorhanden() >= 10);
    }
};

QTEST_GUILESS_MAIN(TstLoggerE2E)
#include "tst_logger_e2e.moc"

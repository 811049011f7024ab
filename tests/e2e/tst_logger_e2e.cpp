/*
 * Runs the logger as a child process against a simulated device and checks what it leaves behind.
 * Each test sets up a temporary environment, starts the simulator, writes a configuration and only
 * then starts the logger, which needs both. The evidence comes from the exit code, the printed
 * text and the measurement file read back through Messdatei; a printed line stands for one stored
 * record, so the two counts can be compared. The tests cover searching for the device, options for
 * a single run, ending by signal, exclusive use of the file, overwriting and a full disk.
 */
#include <QtTest>

#include "LoggerProzess.h"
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
#include "core/files/Messdateien.h"
#include "core/link/Verbindung.h"
#include "core/measure/Messung.h"
#include "support/MitAusgabe.h"
#include "support/RecordingDisplay.h"
#include "support/TestEnv.h"
#include "support/VollesDateisystem.h"

// Locals are destroyed in reverse order, so in each test the logger goes before the simulator, and
// both go before the folder they work in. Keep the declarations in that order.
class TstLoggerE2E : public QObject {
    Q_OBJECT
private slots:
    void suchtUndMisst() {
        TestEnv env(TestEnv::Zeit::Echt);
        PyrosimProcess sim;
        // The device answers at address 07 with 38400 baud, while the configuration written below
        // says 00 and 19200. The logger can only reach it by searching. The ramp's 800 and 900 are
        // the bounds checked on the records further down.
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("--temp"), QStringLiteral("ramp:800:900:10"),
                                              QStringLiteral("COM1=54@07:38400")}));
        Konfiguration(env, QStringLiteral("00:00.20"), QStringLiteral("00"), QStringLiteral("19200"));
        Logger log({QStringLiteral("--seconds"), QStringLiteral("2")});
        QCOMPARE(log.ende(), 0);
        QVERIFY2(log.fehler.contains("38400"), log.fehler.constData());
        // Found speed and address are stored.
        KonfigLesen();
        // The logger is a separate process, so G here changes only because KonfigLesen() has just
        // read the configuration file again.
        QCOMPARE(G.Baudrate, QStringLiteral("38400"));
        QCOMPARE(G.Adresse(1), QStringLiteral("07"));

        Messdatei d;
        QVERIFY(d.öffnen(env.datei(workdir::StandardDatei)));
        QCOMPARE(d.schaden(), Messdatei::Schaden::Keiner);
        const int zeilen = int(log.aus.count('\n'));
        // Two seconds at 0.20 s make about ten readings; eight leaves room for timing.
        QVERIFY(zeilen >= 8);
        QCOMPARE(d.vorhanden(), zeilen);
        QCOMPARE(d.kopf(1).adresse, QStringLiteral("07"));
        // Records count from 1, so the loop includes vorhanden(); the first two arguments of
        // wert() are the number of devices and the device.
        for (qint64 n = 1; n <= d.vorhanden(); ++n) {
            const float t = d.wert(1, 1, n)->temperatur;
            QVERIFY(t >= 800 && t <= 900);
        }
        // The last printed reading is the last record.
        const QList<QByteArray> liste = log.aus.trimmed().split('\n');
        QVERIFY(liste.last().contains(QByteArray::number(d.wert(1, 1, d.vorhanden())->temperatur, 'f', 1)));
    }

    // Port, address, baud rate and interval for one run, Calorvue.cfg and
    // Calorvue.ports untouched; with --save they stay.
    void einstellungenFuerEinenLauf() {
        TestEnv env(TestEnv::Zeit::Echt);
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("COM1=52@05:9600")}));
        // The simulator's line by its path alone.
        const QByteArray ports = env.lesen(QStringLiteral("Calorvue.ports"));
        // Takes what follows "COM1=" (five characters) up to the end of that line:
        // "COM1=/dev/pts/3" would give "/dev/pts/3".
        const QString pfad = QString::fromLatin1(ports.mid(ports.indexOf("COM1=") + 5).split('\n').first().trimmed());
        QVERIFY2(pfad.startsWith(u'/'), ports.constData());
        // Without this file the name COM1 leads nowhere, so only --port can bring the logger to
        // the simulator. Its absence is also checked after the first run.
        QVERIFY(QFile::remove(env.datei(QStringLiteral("Calorvue.ports"))));
        Konfiguration(env, QStringLiteral("00:01.00"), QStringLiteral("00"), QStringLiteral("19200"));
        const QByteArray konfig = env.lesen(workdir::KonfigDatei);
        // Every value here differs from the configuration just written: 0.20 s against 1.00 s,
        // address 05 against 00, 9600 baud against 19200. A run that ignored one of them would
        // show it.
        const QStringList einmal{QStringLiteral("--seconds"), QStringLiteral("2"), QStringLiteral("--interval"),
                                 QStringLiteral("00:00.20"), QStringLiteral("--port"), pfad, QStringLiteral("--address"),
                                 QStringLiteral("05"), QStringLiteral("--baud"), QStringLiteral("9600")};
        {
            Logger log(einmal);
            QCOMPARE(log.ende(), 0);
            // At the stored interval of one second, two seconds would give only two or three
            // lines; six need the 0.20 s from the command line.
            QVERIFY2(log.aus.count('\n') >= 6, log.aus.constData());
            QCOMPARE(env.lesen(workdir::KonfigDatei), konfig);
            QVERIFY(!QFile::exists(env.datei(QStringLiteral("Calorvue.ports"))));
        }
        {
            // The first run left readings in the same file, so without --overwrite this one would
            // be refused with code 2.
            Logger log(einmal + QStringList{QStringLiteral("--save"), QStringLiteral("--overwrite")});
            QCOMPARE(log.ende(), 0);
            KonfigLesen();
            QCOMPARE(G.Intervall, QStringLiteral("00:00.20"));
            QCOMPARE(G.Adresse(1), QStringLiteral("05"));
            QCOMPARE(G.Baudrate, QStringLiteral("9600"));
            QVERIFY(env.lesen(QStringLiteral("Calorvue.ports")).contains("COM1=" + pfad.toLatin1()));
        }
        // What is wrong is named.
        for (const QStringList& falsch : {QStringList{QStringLiteral("--bogus")}, QStringList{QStringLiteral("--baud"), QStringLiteral("1234")},
                                          QStringList{QStringLiteral("--interval"), QStringLiteral("00:75.00")}}) {
            // The rows are an unknown option, a baud rate that is not accepted and an interval
            // with 75 in the seconds place. The first entry of each is the option itself, which
            // the error text has to name.
            Logger log(falsch);
            QCOMPARE(log.ende(), 2);
            QVERIFY2(log.fehler.contains(falsch.first().toLatin1()), log.fehler.constData());
        }
    }

    void sigtermBeendetSauber() {
        TestEnv env(TestEnv::Zeit::Echt);
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("COM1=06@00:19200")}));
        Konfiguration(env, QStringLiteral("00:00.10"), QStringLiteral("00"), QStringLiteral("19200"));
        // With no --seconds the logger runs until the signal comes.
        Logger log({});
        // Waiting for five lines makes sure that the signal meets a running measurement and not
        // the start-up.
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

    // SIGKILL cannot be caught, so the logger gets no chance to finish its file. What can be read
    // afterwards is what had been written while it ran.
    void sigkillHinterlaesstLesbareDatei() {
        TestEnv env(TestEnv::Zeit::Echt);
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("COM1=52@00:19200")}));
        Konfiguration(env, QStringLiteral("00:00.00"), QStringLiteral("00"), QStringLiteral("19200"));
        Logger log({});
        QVERIFY(log.zeilen(150));
        log.prozess.kill();
        // Only waits for the process to be gone and collects its output; a killed process has no
        // exit code worth comparing.
        log.ende();
        const qint64 gedruckt = log.aus.count('\n');
        Messdatei d;
        QVERIFY(d.öffnen(env.datei(workdir::StandardDatei)));
        // Every record printed before the kill is read back; the header,
        // brought up to date by the status passes only, is behind and says so.
        QVERIFY2(d.vorhanden() >= gedruckt, qPrintable(QStringLiteral("%1 of %2").arg(d.vorhanden()).arg(gedruckt)));
        // This simulator runs without a ramp and the expected reading is a constant 850.0, so a
        // torn or misplaced record would show up as another value.
        for (qint64 n = 1; n <= d.vorhanden(); ++n) QCOMPARE(d.wert(1, 1, n)->temperatur, 850.0f);
        // The kill may fall just after a status pass, when the header is already up to date; only
        // a header that lags has to be reported as behind.
        if (d.angegeben() < d.vorhanden()) QCOMPARE(d.schaden(), Messdatei::Schaden::KopfZurück);
        // Closed before another process rewrites the file; the later öffnen() then reads the
        // repaired header afresh.
        d.schließen();

        // repair brings the header up to date; a second repair changes nothing.
        QProcess repair;
        repair.start(QStringLiteral(CALORVUE_CLI), {QStringLiteral("repair"), env.datei(workdir::StandardDatei)});
        QVERIFY(repair.waitForFinished(10000));
        QCOMPARE(repair.exitCode(), 0);
        QVERIFY(d.öffnen(env.datei(workdir::StandardDatei)));
        QCOMPARE(d.schaden(), Messdatei::Schaden::Keiner);
        QVERIFY(d.angegeben() >= gedruckt);
        // All records are 850.0, so the highest and lowest values in the header must both be that.
        // The fields are text with padding, hence trimmed().
        QCOMPARE(d.kopf(1).höchst.trimmed(), QStringLiteral("850.0"));
        QCOMPARE(d.kopf(1).tiefst.trimmed(), QStringLiteral("850.0"));
        d.schließen();
        // Taken after the first repair, so that the second can be compared with it byte for byte.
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
    // Both signals kill a process by default, so exit code 0 and an intact header show that the
    // logger catches them and ends in order. QProcess has no call for these signals, hence ::kill
    // with the process id.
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
        // The refusal is also expected from this process's own dialog, so the language must match
        // the English text in belegt.
        G.Sprache = 1;
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("COM1=52@00:19200")}));
        Konfiguration(env, QStringLiteral("00:00.10"), QStringLiteral("00"), QStringLiteral("19200"));
        Logger erster({});
        QVERIFY(erster.zeilen(3));
        // Contains the process id of the first logger, so a message naming another holder does not
        // pass.
        const QString belegt = QStringLiteral("STANDARD.Q12 is in use: \"calorvue-cli log\" (process %1) is recording into it")
                                   .arg(erster.prozess.processId());

        // --overwrite rules out the refusal over existing values; code 2 can then only come from
        // the file being in use.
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
        Messung messung(Messart::Balken, {.datei = Messdateien::instanz().schreiber, .anzeige = anzeige});
        // G is shared by the whole test process, so both flags get known values before the
        // measurement starts.
        G.Erkennen = true;
        G.Stopp = false;
        messung.laden();
        messung.aktivieren();
        QVERIFY(messung.entladen());
        QCOMPARE(env.dialoge.meldungen.size(), 1);
        QVERIFY2(env.dialoge.meldungen[0].text.contains(belegt), qPrintable(env.dialoge.meldungen[0].text));
        // The refused measurement must not leave the port open.
        QVERIFY(!Comm(1).offen());

        // zeilen() waits for a total, so three more than already printed proves that the first
        // logger kept recording through all the refusals.
        QVERIFY(erster.zeilen(int(erster.aus.count('\n')) + 3));
        erster.prozess.terminate();
        QCOMPARE(erster.ende(), 0);
        Messdatei d;
        QVERIFY(d.öffnen(env.datei(workdir::StandardDatei)));
        QCOMPARE(d.schaden(), Messdatei::Schaden::Keiner);
        // Had one of the others added to the file or started it anew, the record count would no
        // longer match the lines printed by the first logger.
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
        // A file with a header but no records holds nothing to lose, so it is recorded over
        // without the option.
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
            // Builds the file by hand: a header of 99 bytes, then 11 bytes per record, so three
            // values make 99 + 33 = 132 bytes.
            vorher = QByteArray(99, ' ');
            vorher[0] = '1';
            // The record count takes bytes 1 to 4 and the floating-point value after it starts at
            // byte 5; moving one means moving the other.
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
            // A refusal must leave the earlier file as it was, byte for byte.
            QCOMPARE(env.lesen(workdir::StandardDatei), vorher);
            return;
        }
        Messdatei d;
        QVERIFY(d.öffnen(env.datei(workdir::StandardDatei)));
        // With --overwrite the three old records must be gone; had the logger appended, the file
        // would hold three more than were printed.
        QCOMPARE(d.vorhanden(), log.aus.count('\n'));
        QVERIFY(d.vorhanden() >= 5);
    }

    void vollePlatteEndetMitGrund() {
        // The disk fills while logging: the logger ends with a failure status
        // and names the cause; what it stored reads back as a sound file, and
        // the message says so.
        TestEnv env(TestEnv::Zeit::Echt);
        // 16384 bytes less the 99 of the header leave room for at most 1480 records of 11 bytes,
        // so at interval zero the disk fills quickly, yet well after the 100 records asked for
        // below.
        VOLLES_DATEISYSTEM(platte, 16 * 1024);
        // Must come before Konfiguration(), so that the run works on the small disk and not in the
        // folder of env.
        workdir::setzen(platte.pfad());
        PyrosimProcess sim;
        QVERIFY(sim.starten(platte.pfad(), {QStringLiteral("COM1=52@00:19200")}));
        Konfiguration(env, QStringLiteral("00:00.00"), QStringLiteral("00"), QStringLiteral("19200"));
        Logger log({});
        // Neither a time limit nor a signal is given; the full disk is what has to end this run.
        const int code = log.ende();
        QCOMPARE(code, 1);
        QVERIFY2(log.fehler.contains("No space left on device"), log.fehler.constData());
        Messdatei d;
        QVERIFY(d.öffnen(platte.datei(workdir::StandardDatei)));
        QVERIFY(d.vorhanden() > 100);
        QCOMPARE(d.schaden(), Messdatei::Schaden::Keiner);
        // The size must come out exactly: 1000 records would make 11099 bytes. A record cut off by
        // the full disk would leave extra bytes.
        QCOMPARE(d.größe(), 99 + 11 * d.vorhanden());
        // The count in the message is compared with the records found in the file, so the logger
        // may not claim a value that did not reach the disk.
        QVERIFY2(log.fehler.contains(QStringLiteral("Recording has stopped; the file keeps the %1 values recorded before. "
                                                    "The measurement ends.")
                                         .arg(d.vorhanden())
                                         .toUtf8()),
                 log.fehler.constData());
        // The work folder is set for the whole process, so it is pointed back into env before the
        // small disk goes away.
        workdir::setzen(env.datei(QString()));
    }

};

// The guiless main creates a QCoreApplication, so these tests run without a display.
QTEST_GUILESS_MAIN(TstLoggerE2E)
#include "tst_logger_e2e.moc"

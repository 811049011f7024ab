// calorvue-cli log when its line goes away: it ends, or with --reconnect it
// waits for the device and records on into the same file.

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
#include "core/link/Verbindung.h"
#include "core/measure/Messung.h"
#include "support/MitAusgabe.h"
#include "support/RecordingDisplay.h"
#include "support/TestEnv.h"
#include "support/VollesDateisystem.h"

class TstLoggerLeitungE2E : public QObject {
    Q_OBJECT
private slots:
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

};

QTEST_GUILESS_MAIN(TstLoggerLeitungE2E)
#include "tst_logger_leitung_e2e.moc"

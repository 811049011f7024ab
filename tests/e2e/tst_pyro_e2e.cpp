/*
 * Drives the parameter window like a user, with pyrosim running as a separate process at the other
 * end of the line. Each test starts the simulator first, then shows the window and waits for it to
 * finish loading before it reads or changes a field. Results are checked from outside the window
 * where possible: in pyrosim's log, in the stored configuration and in a measurement taken by the
 * command-line program. The global G carries state between the test and the window, so the
 * language is set before the window is built.
 */
#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "PyrosimProcess.h"
#include "core/base/Global.h"
#include "core/base/Language.h"
#include "core/base/WorkDir.h"
#include "core/files/Messdatei.h"
#include "core/link/Tables.h"
#include "support/Eingabe.h"
#include "support/TestEnv.h"
#include "windows/params/Pyro.h"

// The parameter window against pyrosim on a real pseudo-terminal: what the
// window sends is what pyrosim's log shows.
class TstPyroE2E : public QObject {
    Q_OBJECT
private slots:
    void emissivitaetUndEinstellzeit() {
        // Declared first and so destroyed last: the window and the simulator are gone before the
        // environment they use.
        TestEnv env(TestEnv::Zeit::Echt);
        G.Sprache = 1;
        SpracheSetzen();
        TabellenInit();
        const QString log = env.datei(QStringLiteral("pyrosim.log"));
        PyrosimProcess sim;
        // The device argument reads type, address and speed: 07@00:19200 is a type 07 at address
        // 00 with 19200 baud. That address is why the frames expected below begin with 00.
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("--log"), log, QStringLiteral("COM1=07@00:19200")}));
        Pyro fenster;
        fenster.show();
        // An unset PyroAktiviert counts as not yet active. Waiting for füllt() to end as well
        // keeps the edits below from meeting a window still loading its values.
        QTRY_VERIFY_WITH_TIMEOUT(G.PyroAktiviert.value_or(false) && !fenster.füllt(), 30000);
        QVERIFY2(env.dialoge.meldungen.isEmpty(), qPrintable(env.dialoge.meldungen.value(0).text));
        auto* emi = fenster.findChild<QLineEdit*>(QStringLiteral("REmi(1)"));
        QCOMPARE(emi->text(), QStringLiteral("95.0"));
        Eingeben(emi, QStringLiteral("87,5"));
        auto* t90 = fenster.findChild<QComboBox*>(QStringLiteral("Rt90(1)"));
        // The choice must differ from the current one to be a real change: index 4 becomes 5, any
        // other index becomes 4.
        const int neu = t90->currentIndex() == 4 ? 5 : 4;
        t90->setCurrentIndex(neu);
        // Qt emits activated only when a user picks an entry, not for setCurrentIndex, so the test
        // emits it itself.
        emit t90->activated(neu);
        fenster.findChild<QPushButton*>(QStringLiteral("BSchließen"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(!fenster.isVisible(), 10000);
        QVERIFY(env.dialoge.meldungen.isEmpty());

        // The frames in the order the window sent them, each answered.
        QTest::qWait(300);
        QFile f(log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QStringList empfangen;
        QStringList antworten;
        for (const QByteArray& zeile : f.readAll().split('\n')) {
            const int pfeil = zeile.indexOf(" <- ");
            if (pfeil > 0) empfangen << QString::fromLatin1(zeile.mid(pfeil + 4));
            const int zurück = zeile.indexOf(" -> ");
            if (zurück > 0) antworten << QString::fromLatin1(zeile.mid(zurück + 4));
        }
        // The emissivity travels in tenths of a percent with four digits: the 87,5 typed above
        // becomes 0875.
        const QStringList erwartet = {QStringLiteral("00pa"), QStringLiteral("00lk1"), QStringLiteral("00la0"),
                                      QStringLiteral("00st"), QStringLiteral("00br?"), QStringLiteral("00em0875"),
                                      QStringLiteral("00ez%1").arg(neu), QStringLiteral("00lk0")};
        // Other frames may lie between the expected ones, but the order must hold. After a match
        // at position 3 the next search begins at 4, so no frame counts twice.
        qsizetype ab = 0;
        for (const QString& r : erwartet) {
            const qsizetype i = empfangen.indexOf(r, ab);
            QVERIFY2(i >= 0, qPrintable(r + QStringLiteral(" missing after ") + empfangen.mid(ab).join(u' ')));
            ab = i + 1;
        }
        QVERIFY(!antworten.contains(QStringLiteral("no")));
    }

    // The RD 8000-C of pyrosim: the window names the model and shows Ymax as
    // the device gives it; the plain RD 8000 has neither.
    void rd8000C_data() {
        QTest::addColumn<QString>("gerät");
        QTest::addColumn<bool>("modellC");
        QTest::newRow("rd 8000") << "80" << false;
        QTest::newRow("rd 8000-c") << "80-C" << true;
    }
    void rd8000C() {
        QFETCH(QString, gerät);
        QFETCH(bool, modellC);
        TestEnv env(TestEnv::Zeit::Echt);
        G.Sprache = 1;
        SpracheSetzen();
        TabellenInit();
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("COM1=%1@00:19200").arg(gerät)}));
        Pyro fenster;
        fenster.show();
        QTRY_VERIFY_WITH_TIMEOUT(G.PyroAktiviert.value_or(false) && !fenster.füllt(), 30000);
        QVERIFY2(env.dialoge.meldungen.isEmpty(), qPrintable(env.dialoge.meldungen.value(0).text));
        auto* titel = fenster.findChild<QLabel*>(QStringLiteral("Titel(1)"));
        QVERIFY(titel);
        QCOMPARE(titel->text().contains(QStringLiteral("RD 8000-C")), modellC);
        auto* ymax = fenster.findChild<QLineEdit*>(QStringLiteral("RYx(1)"));
        QVERIFY(ymax);
        // A child widget is visible only while its window is, so this has to be checked before the
        // window closes.
        QCOMPARE(ymax->isVisible(), modellC);
        // As delivered: Ymax 100 %.
        if (modellC) QCOMPARE(ymax->text(), QStringLiteral("100"));
        fenster.findChild<QPushButton*>(QStringLiteral("BSchließen"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(!fenster.isVisible(), 10000);
    }

    void baudrateUndDannMessen() {
        // 57600 chosen in the window: the device restarts at it, the
        // configuration keeps it, and a measurement afterwards runs at it.
        TestEnv env(TestEnv::Zeit::Echt);
        G.Sprache = 1;
        SpracheSetzen();
        TabellenInit();
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("COM1=07@00:19200")}));
        {
            Pyro fenster;
            fenster.show();
            QTRY_VERIFY_WITH_TIMEOUT(G.PyroAktiviert.value_or(false) && !fenster.füllt(), 30000);
            auto* rbd = fenster.findChild<QComboBox*>(QStringLiteral("Rbd"));
            // findText gives -1 when the list lacks the entry.
            const int position = rbd->findText(QStringLiteral("57600"));
            QVERIFY(position >= 0);
            rbd->setCurrentIndex(position);
            emit rbd->activated(position);
            QTRY_COMPARE_WITH_TIMEOUT(G.Baudrate, QStringLiteral("57600"), 10000);
            QVERIFY2(env.dialoge.meldungen.isEmpty(), qPrintable(env.dialoge.meldungen.value(0).text));
            fenster.findChild<QPushButton*>(QStringLiteral("BSchließen"))->click();
            QTRY_VERIFY_WITH_TIMEOUT(!fenster.isVisible(), 10000);
        }
        QVERIFY(env.lesen(workdir::KonfigDatei).contains("57600"));
        QProcess log;
        // The logging program shares none of this process's globals; it is started in the same
        // work directory so that it finds the files kept there.
        log.setWorkingDirectory(workdir::pfad());
        log.start(QStringLiteral(CALORVUE_CLI), {QStringLiteral("log"), QStringLiteral("--seconds"), QStringLiteral("2"),
                                                 QStringLiteral("--quiet")});
        QVERIFY(log.waitForFinished(30000));
        QVERIFY2(log.exitCode() == 0, log.readAllStandardError().constData());
        Messdatei d;
        QVERIFY(d.öffnen(env.datei(workdir::StandardDatei)));
        QVERIFY(d.vorhanden() >= 1);
    }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TstPyroE2E)
#include "tst_pyro_e2e.moc"

#include <QtTest>

#include "PyrosimProcess.h"
#include "core/base/Config.h"
#include "core/base/Global.h"
#include "core/base/WorkDir.h"
#include "core/files/Messdatei.h"
#include "support/TestEnv.h"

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
    env.schreiben(workdir::KonfigDatei, KonfigText(zeilen));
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
        Konfiguration(env, QStringLiteral("00:00.20"), QStringLiteral("00"), QStringLiteral("19200"));
        Logger log({});
        QVERIFY(log.zeilen(9));
        log.prozess.kill();
        log.ende();
        Messdatei d;
        QVERIFY(d.öffnen(env.datei(workdir::StandardDatei)));
        // The header counts up to the last status pass; every record it
        // counts is there, and the ones after it were not lost either.
        QCOMPARE(d.schaden(), Messdatei::Schaden::Keiner);
        QVERIFY(d.vorhanden() >= 7);
        QVERIFY((d.größe() - 99) / 11 >= log.aus.count('\n') - 1);
        for (qint64 n = 1; n <= d.vorhanden(); ++n) QCOMPARE(d.wert(1, 1, n)->temperatur, 850.0f);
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
};

QTEST_GUILESS_MAIN(TstLoggerE2E)
#include "tst_logger_e2e.moc"

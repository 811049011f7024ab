#include <QtTest>

#include <QPushButton>

#include "PyrosimProcess.h"
#include "core/base/Global.h"
#include "core/base/Language.h"
#include "core/base/WorkDir.h"
#include "core/files/Messdatei.h"
#include "support/TestEnv.h"
#include "windows/measure/Kurve.h"

// The trend window against pyrosim on a real pseudo-terminal, for 20 s.
class TstKurveE2E : public QObject {
    Q_OBJECT
private slots:
    void zwanzigSekunden() {
        TestEnv env(TestEnv::Zeit::Echt);
        G.Sprache = 1;
        SpracheSetzen();
        PyrosimProcess sim;
        const QString log = env.datei(QStringLiteral("pyrosim.log"));
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("--log"), log, QStringLiteral("--timing"), QStringLiteral("--temp"),
                                              QStringLiteral("sine:1000:80:6:2"), QStringLiteral("COM1=52@00:19200")}));
        G.Intervall = QStringLiteral("00:00.10");
        G.Erkennen = true;
        G.GrafikUnten(1) = QStringLiteral("0800");
        G.GrafikOben(1) = QStringLiteral("1200");
        Kurve fenster(nullptr);
        fenster.setAttribute(Qt::WA_DeleteOnClose, false);
        fenster.resize(1200, 700);
        QTimer::singleShot(20000, &fenster, [&] {
            QTest::mouseClick(fenster.findChild<QPushButton*>(QStringLiteral("BBeenden")), Qt::LeftButton);
        });
        fenster.show();
        QTRY_VERIFY_WITH_TIMEOUT(fenster.messung().entladen(), 40000);
        QVERIFY(env.dialoge.meldungen.isEmpty());
        // The presence check found the device at its settings: no search.
        // The CRs sent before it went out at the line's speed, not at the one
        // closing the port puts back right after them.
        QVERIFY(!env.lesen(QStringLiteral("pyrosim.log")).contains("<- 01ms"));

        // Every reading the window showed is in the file, as calorvue-cli reads it back.
        const Messpuffer& ring = fenster.messung().puffer();
        QVERIFY2(ring.gesamt() >= 150, qPrintable(QString::number(ring.gesamt())));
        QProcess info;
        info.start(QStringLiteral(CALORVUE_CLI), {QStringLiteral("info"), env.datei(workdir::StandardDatei)});
        QVERIFY(info.waitForFinished(10000));
        QCOMPARE(info.exitCode(), 0);
        QVERIFY2(info.readAllStandardOutput().contains(QByteArray("count:   ") + QByteArray::number(ring.gesamt())),
                 "count differs");
        Messdatei d;
        QVERIFY(d.öffnen(env.datei(workdir::StandardDatei)));
        QCOMPARE(quint64(d.vorhanden()), ring.gesamt());
        for (unsigned long long n = ring.ältester(); n < ring.gesamt(); ++n) {
            const Datensatz s = *d.wert(1, 1, qint64(n) + 1);
            QCOMPARE(s.temperatur, ring[n].satz.temperatur);
            QCOMPARE(s.zeitMs, ring[n].satz.zeitMs);
        }
        QCOMPARE(env.lesen(workdir::StandardDatei).back(), 'E');
    }
};

QTEST_MAIN(TstKurveE2E)
#include "tst_kurve_e2e.moc"

#include <QtTest>

#include "sim/Device.h"
#include "support/TestEnv.h"

// What a simulated device reads of an object of 1000 °C.
class TstSimDevice : public QObject {
    Q_OBJECT
private slots:
    void emissivitaet_data() {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<int>("eingestellt");   // per mille
        QTest::addColumn<int>("modus");
        QTest::addColumn<QString>("verhältnis");
        QTest::addColumn<double>("gelesen");
        // Set to the object's 0.95: the true temperature.
        QTest::newRow("wie das objekt") << "52" << 950 << 1 << "1000" << 1000.0;
        // Set lower than the object's: the device reads it hotter (1.55 µm:
        // 1/T = 1/1273.15 K + 1.55/14388 · ln(0.80/0.95), so 1030.7 °C).
        QTest::newRow("niedriger eingestellt") << "52" << 800 << 1 << "1000" << 1030.7;
        QTest::newRow("hoeher eingestellt") << "52" << 1000 << 1 << "1000" << 991.1;
        // Ratio mode: the emissivities cancel, only the ratio correction counts.
        QTest::newRow("quotient ohne korrektur") << "06" << 500 << 2 << "1000" << 1000.0;
        QTest::newRow("quotient korrigiert") << "06" << 500 << 2 << "1050" << 947.4;
    }
    void emissivitaet() {
        QFETCH(QString, typ);
        QFETCH(int, eingestellt);
        QFETCH(int, modus);
        QFETCH(QString, verhältnis);
        QFETCH(double, gelesen);
        TestEnv env;
        SimDevice g(typ, QStringLiteral("00"), 19200);
        g.gegenstandEmissivität = 0.95;
        g.quelle.lesen(QStringLiteral("constant:1000"));
        g.emissivität = eingestellt;
        g.kanalmodus = modus;
        g.verhältnis = verhältnis;
        const double antwort = g.antworte(QStringLiteral("ms"), QString())->toDouble() / 10;
        QVERIFY2(std::abs(antwort - gelesen) <= 0.15, qPrintable(QString::number(antwort)));
    }

    void emissivitaetWirktUeberDenBefehl() {
        // The program's "em" changes what the device reads next.
        TestEnv env;
        SimDevice g(QStringLiteral("52"), QStringLiteral("00"), 19200);
        g.quelle.lesen(QStringLiteral("constant:1000"));
        QCOMPARE(g.antworte(QStringLiteral("ms"), QString()), QByteArray("10000"));
        QCOMPARE(g.antworte(QStringLiteral("em"), QStringLiteral("80")), QByteArray("ok"));
        QVERIFY(g.antworte(QStringLiteral("ms"), QString())->toInt() > 10250);
    }
};

QTEST_GUILESS_MAIN(TstSimDevice)
#include "tst_simdevice.moc"

/*
 * Checks the arithmetic of the trend display: scale ticks, time per pixel, differences across
 * midnight, y positions, the recording threshold and the limits of the scale. Times are
 * milliseconds since midnight, so the time tests cover the wrap from the end of one day to the
 * start of the next. The tick and threshold cases are tables, the others direct comparisons, and
 * no state passes between them.
 */
#include <QtTest>

#include "core/base/Arith.h"
#include "core/measure/Kurvenlogik.h"

class TstKurvenlogik : public QObject {
    Q_OBJECT
private slots:
    void skala_data() {
        QTest::addColumn<double>("unten");
        QTest::addColumn<double>("oben");
        QTest::addColumn<int>("schritt");
        QTest::addColumn<QList<int>>("werte");
        // The step grows with the span: 2500 gives 500, 800 gives 100, 300 gives 25 and 100 gives
        // 10. The limits themselves get no tick, so 0 and 2500 are left out here.
        QTest::newRow("ueber 2400") << 0.0 << 2500.0 << 500 << QList<int>{500, 1000, 1500, 2000};
        QTest::newRow("genau 100") << 600.0 << 700.0 << 10 << QList<int>{610, 620, 630, 640, 650, 660, 670, 680, 690};
        // Within a quarter step of a limit no tick: 1000..1300 (step 50)
        // starts at 1050, 1010..1290 leaves out 1300 and 1000.
        QTest::newRow("viertelschritt") << 1010.0 << 1290.0 << 25 << QList<int>{1025, 1050, 1075, 1100, 1125, 1150, 1175, 1200, 1225, 1250, 1275};
        QTest::newRow("nahe unten") << 1005.0 << 1295.0 << 25 << QList<int>{1025, 1050, 1075, 1100, 1125, 1150, 1175, 1200, 1225, 1250, 1275};
        QTest::newRow("600 bis 1400") << 600.0 << 1400.0 << 100 << QList<int>{700, 800, 900, 1000, 1100, 1200, 1300};
        // Ticks stay on multiples of the step below zero as well: from -50 the first is -25, and 0
        // is a tick like the rest.
        QTest::newRow("negativ") << -50.0 << 250.0 << 25 << QList<int>{-25, 0, 25, 50, 75, 100, 125, 150, 175, 200, 225};
    }
    void skala() {
        QFETCH(double, unten);
        QFETCH(double, oben);
        QFETCH(int, schritt);
        QFETCH(QList<int>, werte);
        const Skala s = SkalaFür(unten, oben);
        QCOMPARE(s.schritt, schritt);
        // The ticks are copied into a QList so that both sides of the comparison have the type of
        // the table column.
        QCOMPARE(QList<int>(s.werte.begin(), s.werte.end()), werte);
    }

    void zeit() {
        // 50 ms or less: a pixel stands for 0.05 s.
        QCOMPARE(SekundenProPixel(0), 0.05);
        QCOMPARE(SekundenProPixel(50), 0.05);
        // Above 50 ms a pixel stands for the interval itself, so 51 ms gives 0.051 s.
        QCOMPARE(SekundenProPixel(51), 0.051);
        QCOMPARE(SekundenProPixel(1000), 1.0);
        // Over midnight the time keeps going forward.
        QCOMPARE(MsZwischen(86399000, 500), 1500);
        QCOMPARE(MsZwischen(1000, 3000), 2000);
        // The difference decides whether a day is added. From 86399000 to 500 it is -86398500, and
        // adding 86400000 gives 1500; a drop of 2000 is too small to be midnight and stays
        // negative.
        QCOMPARE(MsZwischen(3000, 1000), -2000);  // a small step back stays one
        // The shift's x: 100 pixels per third of 10 s, 0.5 s spent: 5 pixels on.
        QCOMPARE(XNachVerschiebung(100, 1000, 11000, 21000, 21500), 105);
        // The same across midnight: positive all the same.
        QCOMPARE(XNachVerschiebung(100, 86395000, 5000, 15000, 15500), 105);
        // Here midnight also falls between the last two times: 86399800 to 300 is 500 ms, which
        // again moves x by 5 pixels.
        QCOMPARE(XNachVerschiebung(100, 86395000, 5000, 86399800, 300), 105);
    }

    void lage() {
        // y of the curve: (h − 1) − (t − unten) × h ÷ (oben − unten), not below 0.
        QCOMPARE(KurvenY(0, 0, 1000, 500), 499.0);
        // The formula gives 499 - 500 = -1 for the upper limit, so the clamp to 0 is needed even
        // for a reading within the range.
        QCOMPARE(KurvenY(1000, 0, 1000, 500), 0.0);
        QCOMPARE(KurvenY(2000, 0, 1000, 500), 0.0);
        // The scale uses the full height, 500 - 500 × 500 ÷ 1000 = 250, where the curve's formula
        // would give 249.
        QCOMPARE(SkalenY(500, 0, 1000, 500), 250.0);
        QCOMPARE(Anzeigewert(1500, 0, 1000), 1000.0);
        QCOMPARE(Anzeigewert(-5, 0, 1000), 0.0);
    }

    void schwelle_data() {
        QTest::addColumn<double>("wert");
        QTest::addColumn<int>("modus");
        QTest::addColumn<bool>("aktiv");
        // Mode 0 lets any reading through, 1 wants it above the threshold and -1 below. A reading
        // equal to the threshold of 900 passes neither of the last two.
        QTest::newRow("alle") << 10.0 << 0 << true;
        QTest::newRow("ueber, darueber") << 901.0 << 1 << true;
        QTest::newRow("ueber, gleich") << 900.0 << 1 << false;
        QTest::newRow("unter, darunter") << 899.0 << -1 << true;
        QTest::newRow("unter, gleich") << 900.0 << -1 << false;
    }
    void schwelle() {
        QFETCH(double, wert);
        QFETCH(int, modus);
        QFETCH(bool, aktiv);
        QCOMPARE(SchwellAktivFür(wert, modus, 900), aktiv);
    }

    void grenzen() {
        // The upper limit has to lie at least 50 above the lower one: 0 to 50 is valid, 0 to 49 is
        // not, and reversed limits fail as well.
        QVERIFY(GrenzenGültig(QStringLiteral("0"), QStringLiteral("50")));
        QVERIFY(!GrenzenGültig(QStringLiteral("0"), QStringLiteral("49")));
        QVERIFY(GrenzenGültig(QStringLiteral("-50"), QStringLiteral("0")));
        QVERIFY(!GrenzenGültig(QStringLiteral("1000"), QStringLiteral("900")));
        QCOMPARE(arith::Vierstellig(QStringLiteral("50")), QStringLiteral("0050"));
        // The sign counts as one of the four characters, so zeros go between it and the digits: -5
        // becomes -005. Longer text is left whole, as 12000 shows.
        QCOMPARE(arith::Vierstellig(QStringLiteral("-50")), QStringLiteral("-050"));
        QCOMPARE(arith::Vierstellig(QStringLiteral("-5")), QStringLiteral("-005"));
        QCOMPARE(arith::Vierstellig(QStringLiteral("1200")), QStringLiteral("1200"));
        QCOMPARE(arith::Vierstellig(QStringLiteral("12000")), QStringLiteral("12000"));
    }
};

QTEST_GUILESS_MAIN(TstKurvenlogik)
#include "tst_kurvenlogik.moc"

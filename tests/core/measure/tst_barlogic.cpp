/*
 * Checks the calculations behind the bar display with plain values: reading text, bar colour and
 * height, limit markers, and the checking of typed emissivity, ratio and step entries. Where a
 * test has a partner ending in _data, that partner fills a table and QTest runs the test once per
 * row, fetching the columns by name. The entry checks return three parts together (ok, display
 * text, device command), and the rows compare all three. No test keeps state for another, so they
 * can run singly and in any order.
 */
#include <QtTest>

#include "core/measure/BarLogic.h"

class TstBarLogic : public QObject {
    Q_OBJECT
private slots:
    void digitalwert_data() {
        QTest::addColumn<float>("t");
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("text");
        QTest::newRow("pilot") << 8000.0f << "52" << "PILT";
        QTest::newRow("over") << 8888.0f << "52" << "OVER";
        // Codes match on the exact value: 8888.0 reads OVER, while 8888.8 is formatted as an
        // ordinary number with its unit. A comparison with a tolerance would break this row.
        QTest::newRow("88888 als zahl") << 8888.8f << "52" << "8888.8°C";
        QTest::newRow("err1") << 7555.0f << "52" << "ERR1";
        QTest::newRow("err2") << 7444.0f << "06" << "ERR2";
        QTest::newRow("zehntel") << 1034.5f << "52" << "1034.5°C";
        QTest::newRow("ganze bei 54") << 1034.5f << "54" << "1034°C";
        // The two halves for whole degrees go to the even neighbour: 1034.5 down to 1034, 1035.5
        // up to 1036. Rounding half up would give 1035 in the row above.
        QTest::newRow("ganze bei 57") << 1035.5f << "57" << "1036°C";
        QTest::newRow("ohne führende Blanks") << 812.34f << "52" << "812.3°C";
    }
    void digitalwert() {
        QFETCH(float, t);
        QFETCH(QString, typ);
        QFETCH(QString, text);
        // The unit comes from the caller and is appended to numbers only; the code texts stand
        // without it.
        QCOMPARE(DigitalText(t, typ, QStringLiteral("°C")), text);
    }

    void balken() {
        QCOMPARE(BalkenFarbe(850, 800, 900), Balkenfarbe::Grün);
        QCOMPARE(BalkenFarbe(850, 900, 800), Balkenfarbe::Grün);  // markers in either order
        QCOMPARE(BalkenFarbe(950, 800, 900), Balkenfarbe::Rot);
        QCOMPARE(BalkenFarbe(700, 800, 900), Balkenfarbe::Rot);
        // 8000 lies above both markers and still gives white instead of red, so a code has to be
        // recognised before the limits are compared.
        QCOMPARE(BalkenFarbe(8000, 800, 900), Balkenfarbe::Weiß);
        QCOMPARE(BalkenHöhe(8888, 1400), 1400.0);  // codes fill the whole bar
        QCOMPARE(BalkenHöhe(1000, 1400), 1000.0);
        // The marker height follows the span of the scale: a span of 800 gives 3, a span of 100
        // gives 1.
        QCOMPARE(Markenhöhe(600, 1400), 3);
        QCOMPARE(Markenhöhe(0, 100), 1);
        QCOMPARE(ExtremMuster(QStringLiteral("52")), QStringLiteral("###0.0"));
        QCOMPARE(ExtremMuster(QStringLiteral("75")), QStringLiteral("###0.0"));
        QCOMPARE(ExtremMuster(QStringLiteral("06")), QStringLiteral("###0"));
    }

    void markeGetroffen_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("marke");
        // The test puts the markers at 800 and 1200 with height 3. The x position decides which
        // one can be hit: 2 reaches the lower, 7 the upper. A distance of 5 still hits, 8 does
        // not.
        QTest::newRow("unten links") << 2.0 << 805.0 << int(Marke::Unten);
        QTest::newRow("unten aber rechts") << 7.0 << 805.0 << int(Marke::Keine);
        QTest::newRow("oben rechts") << 7.0 << 1196.0 << int(Marke::Oben);
        QTest::newRow("zu weit") << 2.0 << 808.0 << int(Marke::Keine);
    }
    void markeGetroffen() {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, marke);
        QCOMPARE(int(MarkeGetroffen(x, y, 800, 1200, 3)), marke);
    }

    void markeEingabe() {
        // Fractions are rounded to a whole marker value before use. The scale ends belong to the
        // valid range: 1400 is taken, 1401 gives no value.
        QCOMPARE(MarkeAusEingabe(QStringLiteral("999.5"), 600, 1400), std::optional<int>(1000));
        QCOMPARE(MarkeAusEingabe(QStringLiteral("1401"), 600, 1400), std::nullopt);
        QCOMPARE(MarkeAusEingabe(QStringLiteral("1400"), 600, 1400), std::optional<int>(1400));
        QCOMPARE(MarkeAusEingabe(QStringLiteral("-20"), -50, 100), std::optional<int>(-20));
    }

    void emissivitaet_data() {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<bool>("zehntel");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("anzeige");
        QTest::addColumn<QString>("befehl");
        QTest::newRow("95") << "95" << false << true << " 95" << "em95";
        // The whole-number command has room for two digits, so 100 travels as 00 while the display
        // keeps all three.
        QTest::newRow("100 als 00") << "100" << false << true << "100" << "em00";
        // A decimal comma is accepted like a point, and 94.5 goes to the even 94.
        QTest::newRow("halbe nach gerade") << "94,5" << false << true << " 94" << "em94";
        // A refused entry still fills the display text and the command, so a caller has to look at
        // ok before sending befehl.
        QTest::newRow("zu klein") << "10" << false << false << " 10" << "em10";
        // With tenths the command carries four digits of the tenfold value: 95.5 becomes 0955.
        QTest::newRow("zehntel") << "95,5" << true << true << "95.5" << "em0955";
        QTest::newRow("zehntel zu gross") << "100.5" << true << false << "100.5" << "em1005";
    }
    void emissivitaet() {
        QFETCH(QString, eingabe);
        QFETCH(bool, zehntel);
        QFETCH(bool, ok);
        QFETCH(QString, anzeige);
        QFETCH(QString, befehl);
        // The limits 20 and 100 apply to every row, which is why 10 and 100.5 are refused and 100
        // is accepted.
        const Eingabeprüfung e = EmissivitätPrüfen(eingabe, zehntel, QStringLiteral("20"), QStringLiteral("100"));
        QCOMPARE(e.ok, ok);
        QCOMPARE(e.anzeige, anzeige);
        QCOMPARE(e.befehl, befehl);
    }

    void verhaeltnis_data() {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<bool>("typ57");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("anzeige");
        QTest::addColumn<QString>("befehl");
        // Without typ57 the ratio has three decimals and is sent in thousandths: 0.85 becomes
        // ev0850. With it there are two decimals and hundredths: 0.85 becomes ru085. The accepted
        // range differs too, as 2.5 passes for typ57 while 1.3 already fails without it.
        QTest::newRow("1") << "1" << false << true << "1.000" << "ev1000";
        QTest::newRow("0,85") << "0,85" << false << true << "0.850" << "ev0850";
        QTest::newRow("1.2") << "1.2" << false << true << "1.200" << "ev1200";
        QTest::newRow("1.3") << "1.3" << false << false << "1.300" << "ev1300";
        QTest::newRow("57 0,85") << "0,85" << true << true << "0.85" << "ru085";
        QTest::newRow("57 2.5") << "2.5" << true << true << "2.50" << "ru250";
        QTest::newRow("57 0.4") << ".4" << true << false << "0.40" << "ru040";
    }
    void verhaeltnis() {
        QFETCH(QString, eingabe);
        QFETCH(bool, typ57);
        QFETCH(bool, ok);
        QFETCH(QString, anzeige);
        QFETCH(QString, befehl);
        const Eingabeprüfung e = VerhältnisPrüfen(eingabe, typ57);
        QCOMPARE(e.ok, ok);
        QCOMPARE(e.anzeige, anzeige);
        QCOMPARE(e.befehl, befehl);
    }

    // The flag selects both the command and the range: true gives dw and takes 0 to 99, false
    // gives aw and refuses 1 and 51. Steps are padded to two digits, and 2.5 goes to the even 02.
    void stufen() {
        QCOMPARE(StufePrüfen(QStringLiteral("0"), true).befehl, QStringLiteral("dw00"));
        QVERIFY(StufePrüfen(QStringLiteral("99"), true).ok);
        QVERIFY(!StufePrüfen(QStringLiteral("100"), true).ok);
        QVERIFY(!StufePrüfen(QStringLiteral("1"), false).ok);
        QVERIFY(!StufePrüfen(QStringLiteral("51"), false).ok);
        QCOMPARE(StufePrüfen(QStringLiteral("7"), false).befehl, QStringLiteral("aw07"));
        QCOMPARE(StufePrüfen(QStringLiteral("2.5"), false).anzeige, QStringLiteral("02"));
    }
};

// The main function creates no GUI application, so no display server is needed. The moc include
// has to follow because a class with Q_OBJECT is defined in this .cpp itself.
QTEST_GUILESS_MAIN(TstBarLogic)
#include "tst_barlogic.moc"

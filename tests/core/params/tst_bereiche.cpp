/*
 * Checks the range arithmetic against fixed numbers: the hex strings built from a start and an
 * end, the corrections made to typed limits, the clamping of the basic range and the decoding of
 * an answer with limits. The table in befehle_data feeds befehle row by row, while the other tests
 * call the functions directly. The test class keeps no data between its slots.
 */
#include <QtTest>

#include "core/params/Bereiche.h"

class TstBereiche : public QObject {
    Q_OBJECT
private slots:
    void befehle_data() {
        QTest::addColumn<int>("anfang");
        QTest::addColumn<int>("ende");
        QTest::addColumn<QString>("bereich");
        QTest::addColumn<QString>("kennwerte");
        // p1 = a + Int(d / 100), p2 = Int(1024000 / d), p3 = Int(819200 / d).
        QTest::newRow("0 to 2000") << 0 << 2000 << "000007D0" << "001402000199";
        // -50 is FFCE in 16-bit two's complement. With d = 1050, p1 is -50 + 10 = -40 or FFD8, p2
        // is 975 or 03CF and p3 is 780 or 030C, fractions dropped.
        QTest::newRow("from -50") << -50 << 1000 << "FFCE03E8" << "FFD803CF030C";
        QTest::newRow("smallest span") << 600 << 651 << "0258028B" << "02584E6E3EBE";
    }
    void befehle() {
        QFETCH(int, anfang);
        QFETCH(int, ende);
        QFETCH(QString, bereich);
        QFETCH(QString, kennwerte);
        const Bereichsbefehl b = BereichsbefehlFür(anfang, ende);
        QCOMPARE(b.bereich, bereich);
        QCOMPARE(b.kennwerte, kennwerte);
    }

    void anfangUndEnde() {
        // Basic range 0 to 2000.
        QCOMPARE(AnfangEnter(QStringLiteral("5"), 0).text, QStringLiteral("0005"));
        QVERIFY(AnfangEnter(QStringLiteral("-5"), 0).zuKlein);
        // The minus sign takes one of the four places, which leaves three for the zero-padded
        // digits.
        QCOMPARE(AnfangEnter(QStringLiteral("-5"), -100).text, QStringLiteral("-005"));
        // A start above the end less 51 is lowered, the end set to the basic end.
        const Anfangsverlassen hoch = AnfangVerlassen(QStringLiteral("1990"), 0, 2000);
        QCOMPARE(hoch.text, QStringLiteral("1949"));
        QCOMPARE(hoch.ende.value_or(QString()), QStringLiteral("2000"));
        // Lowering a start that is too high is silent; raising one from below the basic start, as
        // in the next case, beeps.
        QVERIFY(!hoch.piep);
        const Anfangsverlassen tief = AnfangVerlassen(QStringLiteral("-20"), 0, 2000);
        QCOMPARE(tief.text, QStringLiteral("0000"));
        QVERIFY(tief.piep);
        QCOMPARE(AnfangVerlassen(QStringLiteral("600"), 0, 2000).text, QStringLiteral("0600"));
        // Start + 51 is accepted, start + 50 is not.
        QVERIFY(!EndeEnter(QStringLiteral("651"), 600, 2000).spanneZuKlein);
        QVERIFY(EndeEnter(QStringLiteral("650"), 600, 2000).spanneZuKlein);
        QVERIFY(EndeEnter(QStringLiteral("2001"), 600, 2000).zuGroß);
        const Endverlassen zuGroß = EndeVerlassen(QStringLiteral("2500"), 2000);
        QCOMPARE(zuGroß.text, QStringLiteral("2000"));
        QVERIFY(zuGroß.piep);
    }

    void grundbereichGeklemmt() {
        const Grundbereich g = GrundbereichKlemmen(-300, 4000);
        QCOMPARE(g.anfang, -200);
        QCOMPARE(g.ende, 3200);
        QVERIFY(g.geklemmt);
        // The limits themselves, -200 and 3200, count as inside.
        QVERIFY(!GrundbereichKlemmen(-200, 3200).geklemmt);
    }

    void grenzenUndMeldung() {
        // The 2 is the number of digits per value: 01 is 1, hex 32 is 3 * 16 + 2 = 50, and the
        // closing CR is ignored.
        const Grenzen g = GrenzenAusAntwort(QStringLiteral("0132\r"), 2);
        QVERIFY(g.bekannt);
        QCOMPARE(g.unten, 1);
        QCOMPARE(g.oben, 50);
        QVERIFY(!GrenzenAusAntwort(QStringLiteral("01"), 2).bekannt);
        QCOMPARE(MitVorzeichenstelle(5), QStringLiteral(" 5"));
        QCOMPARE(MitVorzeichenstelle(-3), QStringLiteral("-3"));
    }
};

QTEST_GUILESS_MAIN(TstBereiche)
#include "tst_bereiche.moc"

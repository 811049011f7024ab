/*
 * Checks the spot calculator, which derives a distance from a spot size or the reverse, on either
 * side of the focus. Three base texts pass through Zahl into an Optik, and Auswerten then judges
 * the text left in one of four boxes. The expected numbers follow from straight lines between
 * aperture D, focus spot M at distance a, and the beam widening beyond it. Distances come out as
 * whole numbers; spots have at most one decimal.
 */
#include <QtTest>

#include "core/tools/IrRechner.h"

using irrechner::Feld;

// Makes the enum storable in a QVariant, so a table column can carry Feld itself. It has to stand
// at global scope and before the first addColumn<Feld>.
Q_DECLARE_METATYPE(Feld)

class TstIrRechner : public QObject {
    Q_OBJECT
private slots:
    // One side box left with a text: refused, or the partner's text and,
    // where the spot also occurs on the other side, that side's spot and distance.
    void auswerten_data() {
        QTest::addColumn<QString>("d");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("m");
        QTest::addColumn<Feld>("feld");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<bool>("zulässig");
        QTest::addColumn<QString>("partner");
        QTest::addColumn<QString>("fleck");     // other side, "" when none
        QTest::addColumn<QString>("abstand");

        const QString d = QStringLiteral("20"), a = QStringLiteral("1000"), m = QStringLiteral("2");
        // Adds the shared base data to each row. The two defaults mean that no spot of this size
        // exists on the other side.
        auto zeile = [&](const char* name, Feld feld, const char* ein, bool ok, const char* partner,
                         const char* fleck = "", const char* abstand = "") {
            QTest::newRow(name) << d << a << m << feld << QString::fromUtf8(ein) << ok << QString::fromUtf8(partner)
                                << QString::fromUtf8(fleck) << QString::fromUtf8(abstand);
        };
        // Beyond the focus the spot is (D + M) · a1 / a - D, here 22 · 2 - 20 = 24.
        zeile("a1 2000 gibt M1 24", Feld::A1, "2000", true, "24");
        zeile("a1 1234 gibt eine Nachkommastelle", Feld::A1, "1234", true, "7.1");
        // 22 · 5.555 - 20 = 102.21; from this size on the decimal is dropped.
        zeile("M1 über 100 ganz", Feld::A1, "5555", true, "102");
        // A1 belongs to the far side only, so distances up to and including a are refused.
        zeile("a1 800 vor dem Fokus", Feld::A1, "800", false, "");
        zeile("a1 gleich a", Feld::A1, "1000", false, "");
        // Before the focus the spot is D - (D - M) · a2 / a, here 20 - 18 · 0.5 = 11.
        zeile("a2 500 gibt M2 11", Feld::A2, "500", true, "11");
        zeile("a2 250 gibt 15.5", Feld::A2, "250", true, "15.5");
        zeile("a2 1200 hinter dem Fokus", Feld::A2, "1200", false, "");
        zeile("a2 0", Feld::A2, "0", false, "");
        zeile("M1 24 gibt a1 2000", Feld::M1, "24", true, "2000");
        // A spot of 10 lies between M = 2 and D = 20, so it occurs twice: at 1000 · 30 / 22 = 1364
        // behind the focus and at 1000 · 10 / 18 = 556 before it. The 24 in the previous row
        // exceeds D and has no second place.
        zeile("M1 10 auch vor dem Fokus", Feld::M1, "10", true, "1364", "10", "556");
        zeile("M1 mit Komma", Feld::M1, "12,25", true, "1466", "12.25", "431");
        zeile("M1 gleich M", Feld::M1, "2", false, "");
        // Empty text reads as 0, which is not larger than M.
        zeile("M1 leer", Feld::M1, "", false, "");
        zeile("M2 11 gibt a2 500", Feld::M2, "11", true, "500", "11", "1409");
        // A spot as large as the aperture would mean distance 0, which is refused for A2 as well.
        zeile("M2 gleich D", Feld::M2, "20", false, "");
        zeile("M2 unter M", Feld::M2, "1.5", false, "");

        // A spot larger than the aperture: the near-side spot lies between D and M.
        const QString d2 = QStringLiteral("10"), a2 = QStringLiteral("500"), m2 = QStringLiteral("25");
        // With D = 10 and M = 25 the beam widens from the start: 500 · (20 - 10) / (25 - 10) =
        // 333. The far side starts at 25, so 20 has no second place.
        QTest::newRow("M größer D: M2 20") << d2 << a2 << m2 << Feld::M2 << QStringLiteral("20") << true
                                           << QStringLiteral("333") << QString() << QString();
        // 30 would lie behind the focus at 667, and the 5 of the next row at a negative distance.
        QTest::newRow("M größer D: M2 30") << d2 << a2 << m2 << Feld::M2 << QStringLiteral("30") << false
                                           << QString() << QString() << QString();
        QTest::newRow("M größer D: M2 5") << d2 << a2 << m2 << Feld::M2 << QStringLiteral("5") << false
                                          << QString() << QString() << QString();
        QTest::newRow("M größer D: M1 nur fern") << d2 << a2 << m2 << Feld::M1 << QStringLiteral("30") << true
                                                 << QStringLiteral("571") << QString() << QString();
        // Base data with a decimal comma.
        QTest::newRow("Basis mit Komma") << QStringLiteral("20") << QStringLiteral("1000") << QStringLiteral("2,5")
                                         << Feld::A1 << QStringLiteral("2000") << true << QStringLiteral("25")
                                         << QString() << QString();
    }
    void auswerten() {
        QFETCH(QString, d);
        QFETCH(QString, a);
        QFETCH(QString, m);
        QFETCH(Feld, feld);
        QFETCH(QString, eingabe);
        QFETCH(bool, zulässig);
        QFETCH(QString, partner);
        QFETCH(QString, fleck);
        QFETCH(QString, abstand);
        const irrechner::Optik o{irrechner::Zahl(d), irrechner::Zahl(a), irrechner::Zahl(m)};
        // Guards the evaluation: with missing base data the comparisons below would say nothing
        // about the formulas.
        QVERIFY(o.vollständig());
        const irrechner::Ergebnis e = irrechner::Auswerten(o, feld, eingabe);
        QCOMPARE(e.zulässig, zulässig);
        QCOMPARE(e.partner, partner);
        // The flag has no column of its own; an empty fleck stands for false.
        QCOMPARE(e.andereSeite, !fleck.isEmpty());
        QCOMPARE(e.andererFleck, fleck);
        QCOMPARE(e.andererAbstand, abstand);
    }

    void zahl_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("wert");
        QTest::newRow("Komma") << "12,25" << 12.25;
        QTest::newRow("Punkt") << "12.25" << 12.25;
        QTest::newRow("leer") << "" << 0.0;
        QTest::newRow("Buchstaben") << "ab" << 0.0;
        // Reading stops at the first character that does not fit, so a unit typed behind the
        // number is harmless. Text without a leading number gives 0.
        QTest::newRow("führende Zahl") << "7,5mm" << 7.5;
    }
    void zahl() {
        QFETCH(QString, text);
        QFETCH(double, wert);
        // QCOMPARE allows doubles a small relative difference, but against 0.0 only an exact zero
        // passes.
        QCOMPARE(irrechner::Zahl(text), wert);
    }

    void basisdaten() {
        // The extra parentheses are needed: the preprocessor would otherwise split the macro
        // argument at the commas inside the braces. The order is D, a, M, and a zero in D or M
        // counts as not filled in.
        QVERIFY(!(irrechner::Optik{20, 1000, 0}.vollständig()));
        QVERIFY(!(irrechner::Optik{0, 1000, 2}.vollständig()));
        QVERIFY((irrechner::Optik{20, 1000, 2}.vollständig()));
    }
};

QTEST_GUILESS_MAIN(TstIrRechner)
#include "tst_irrechner.moc"

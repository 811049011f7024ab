/*
 * Holds the helpers for rounding, cutting text and turning numbers into text and back to fixed
 * results, mostly at the edges where a plain C++ cast or Qt call would answer differently. The
 * slots share no state and can run in any order. zahlwert and format take their rows from the
 * _data slot of the same name, so a new case is one more row there.
 */
#include <QtTest>

#include "core/base/Arith.h"
#include "core/base/Interval.h"

using namespace arith;

class TstArith : public QObject {
    Q_OBJECT
private slots:
    void ganzzahlUndRunden() {
        // Rounds towards minus infinity: -2.5 gives -3 and -0.1 gives -1, where a cast to an
        // integer would give -2 and 0.
        QCOMPARE(Int(-2.5), -3LL);
        QCOMPARE(Int(2.5), 2LL);
        QCOMPARE(Int(-0.1), -1LL);
        // Halves go to the even neighbour here, while RundenWeg takes them away from zero: 2.5
        // becomes 2 here and 3 there.
        QCOMPARE(RundenGerade(2.5), 2LL);
        QCOMPARE(RundenGerade(3.5), 4LL);
        QCOMPARE(RundenGerade(-2.5), -2LL);
        QCOMPARE(RundenWeg(2.5), 3LL);
        QCOMPARE(RundenWeg(-2.5), -3LL);
    }

    void teiltexte() {
        // Positions count from 1, so the third character of 950312 is the 0.
        QCOMPARE(Mid(QStringLiteral("950312"), 3, 1), QStringLiteral("0"));
        QCOMPARE(Mid(QStringLiteral("abc"), 8, 2), QString());
        QCOMPARE(Mid(QStringLiteral("abc"), 2, 9), QStringLiteral("bc"));
        QCOMPARE(Mid(QStringLiteral("abcdef"), 4), QStringLiteral("def"));
        QCOMPARE(Left(QStringLiteral("ab"), 4), QStringLiteral("ab"));
        QCOMPARE(Right(QStringLiteral("FC1803E8"), 4), QStringLiteral("03E8"));
        QCOMPARE(Right(QStringLiteral("ab"), 4), QStringLiteral("ab"));
    }

    void zahlwert_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("wert");
        // Text without a leading number is worth 0 and no error; otherwise reading stops at the
        // first character that no longer fits.
        QTest::newRow("leer") << "" << 0.0;
        QTest::newRow("buchstaben") << "ab" << 0.0;
        QTest::newRow("zahl mit rest") << "12abc" << 12.0;
        QTest::newRow("blanks und vorzeichen") << "  -3.5x" << -3.5;
        QTest::newRow("zwei punkte") << "1.2.3" << 1.2;
        QTest::newRow("fuehrende nullen") << "0900" << 900.0;
        QTest::newRow("nur minus") << "-" << 0.0;
        QTest::newRow("plus") << "+7" << 7.0;
        QTest::newRow("messwert negativ") << "-0123" << -123.0;
        QTest::newRow("punkt vorn") << ".5" << 0.5;
        QTest::newRow("punkt hinten") << "05." << 5.0;
        QTest::newRow("fuenfzehn stellen") << "-123456789012345" << -123456789012345.0;
        // This is 2^53 + 1, which a double cannot hold; the neighbour 2^53 is expected.
        QTest::newRow("sechzehn stellen, gerundet") << "9007199254740993" << 9007199254740992.0;
        QTest::newRow("zwanzig stellen") << "12345678901234567890" << 12345678901234567890.0;
        QTest::newRow("jenseits von double") << "1" + QString(400, u'0') << qInf();
    }
    void zahlwert() {
        QFETCH(QString, text);
        QFETCH(double, wert);
        QCOMPARE(Val(text), wert);
    }

    void format_data() {
        QTest::addColumn<double>("wert");
        QTest::addColumn<QString>("muster");
        QTest::addColumn<QString>("text");
        QTest::newRow("eine stelle") << 1234.56 << "###0.0" << "1234.6";
        QTest::newRow("halbe weg von null") << 0.25 << "0.0" << "0.3";
        QTest::newRow("negativ halb") << -0.25 << "0.0" << "-0.3";
        QTest::newRow("kleine zahl") << 0.4 << "###0.0" << "0.4";
        QTest::newRow("ganz") << -1000.0 << "###0" << "-1000";
        QTest::newRow("vierstellig") << 7.0 << "0000" << "0007";
        QTest::newRow("zwei stellen") << 5.0 << "00" << "05";
        QTest::newRow("gruppen") << 1234567.0 << "##,###,###,##0" << "1,234,567";
        QTest::newRow("drei dezimalen") << 0.95 << "0.000" << "0.950";
        QTest::newRow("optionale null") << 0.0 << "##0" << "0";
        // Rounded to one decimal nothing is left of -0.01, so the sign has to go too.
        QTest::newRow("minus null") << -0.01 << "0.0" << "0.0";
        // The double nearest 2.675 lies just below it; the half must still round up as the decimal
        // reads.
        QTest::newRow("binaer knapp") << 2.675 << "0.00" << "2.68";
    }
    void format() {
        QFETCH(double, wert);
        QFETCH(QString, muster);
        QFETCH(QString, text);
        QCOMPARE(Format(wert, muster), text);
    }

    void formatEinfacheGenauigkeit() {
        // 0.95f is 0.94999998...; as a single it means 0.95.
        QCOMPARE(Format(0.95f, QStringLiteral("0.0")), QStringLiteral("1.0"));
        QCOMPARE(Format(1234.55f, QStringLiteral("###0.0")), QStringLiteral("1234.6"));
        QCOMPARE(Format(2.5, QStringLiteral("0.0"), u','), QStringLiteral("2,5"));
    }

    void zahltext() {
        // A number that is not negative gets a blank where the minus would stand.
        QCOMPARE(Str(5LL), QStringLiteral(" 5"));
        QCOMPARE(Str(-1LL), QStringLiteral("-1"));
        QCOMPARE(Str(0LL), QStringLiteral(" 0"));
        QCOMPARE(IstGanzzahl(QStringLiteral(" 99 ")), true);
        QCOMPARE(IstGanzzahl(QStringLiteral("x")), false);
        QCOMPARE(IstGanzzahl(QString()), false);
    }

    void intervall() {
        QCOMPARE(IntervallMs(QStringLiteral("00:01.00")), 1000LL);
        // Minutes, seconds and hundredths: 5 * 60000 + 7 * 1000 + 30 * 10 = 307300.
        QCOMPARE(IntervallMs(QStringLiteral("05:07.30")), 307300LL);
        QCOMPARE(IntervallMs(QStringLiteral("00:00.10")), 100LL);
        QCOMPARE(IntervallMs(QStringLiteral("99:59.99")), 99LL * 60000 + 59990);
    }
};

QTEST_GUILESS_MAIN(TstArith)
#include "tst_arith.moc"

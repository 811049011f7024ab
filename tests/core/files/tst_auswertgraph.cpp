#include <QtTest>

#include <cmath>

#include "core/base/Global.h"
#include "core/files/Auswertgraph.h"
#include "core/files/Binary.h"
#include "core/files/Messdatei.h"
#include "support/Q12Builder.h"
#include "support/TestEnv.h"

namespace {

const QDate Tag1(2026, 3, 14);

// One device, a reading every 10 s from 10:00:00 on, temperatures as given.
QByteArray Reihe(const QList<float>& werte) {
    Q12Builder b(1, QDateTime(Tag1, QTime(10, 0)), QDateTime(Tag1, QTime(10, 0).addSecs(10 * qint64(werte.size() - 1))));
    b.gerät(1, 1200, 800);
    qint32 ms = 36000000;
    for (float t : werte) {
        b.schritt(0, ms, {t});
        ms += 10000;
    }
    return b.bytes();
}

struct Graph {
    explicit Graph(const QByteArray& bytes) {
        datei.ausDaten(bytes);
        g.laden(datei);
    }
    Messdatei datei;
    Auswertgraph g;
};

}  // namespace

class TstAuswertgraph : public QObject {
    Q_OBJECT
private slots:
    void achse_data() {
        QTest::addColumn<double>("oben");
        QTest::addColumn<double>("unten");
        QTest::addColumn<int>("achseOben");
        QTest::addColumn<int>("achseUnten");
        QTest::addColumn<int>("schritt");
        QTest::addColumn<QList<int>>("ticks");
        QTest::newRow("812.3 bis 1187.6") << 1187.0 << 812.0 << 1200 << 800 << 50 << QList<int>{850, 900, 950, 1000, 1050, 1100, 1150};
        QTest::newRow("alles 1000") << 1000.0 << 1000.0 << 1025 << 975 << 10 << QList<int>{980, 990, 1000, 1010, 1020};
        QTest::newRow("oben 3500, unten 3400") << 5000.0 << 4000.0 << 3500 << 3400 << 10
                                              << QList<int>{3410, 3420, 3430, 3440, 3450, 3460, 3470, 3480, 3490};
        QTest::newRow("vielfaches steigt") << 1200.0 << 0.0 << 1225 << 0 << 200 << QList<int>{200, 400, 600, 800, 1000};
    }
    void achse() {
        QFETCH(double, oben);
        QFETCH(double, unten);
        QFETCH(int, achseOben);
        QFETCH(int, achseUnten);
        QFETCH(int, schritt);
        QFETCH(QList<int>, ticks);
        const Achse a = AuswertAchse(oben, unten);
        QCOMPARE(a.oben, achseOben);
        QCOMPARE(a.unten, achseUnten);
        QCOMPARE(a.skala.schritt, schritt);
        QCOMPARE(QList<int>(a.skala.werte.begin(), a.skala.werte.end()), ticks);
    }

    void ganzeMessungUeberMitternacht() {
        // 23:59:00 to 00:01:00 the next day, a reading every 10 s.
        TestEnv env;
        Q12Builder b(1, QDateTime(Tag1, QTime(23, 59)), QDateTime(Tag1.addDays(1), QTime(0, 1)));
        b.gerät(1, 1187.6f, 812.3f);
        for (int n = 0; n <= 12; ++n) {
            const int s = 86340 + 10 * n;
            b.schritt(s / 86400, (s % 86400) * 1000, {float(n == 9 ? 1187.6 : 900 + n)});
        }
        Graph f(b.bytes());
        QCOMPARE(f.g.datenStart(), 86340.0);
        QCOMPARE(f.g.datenEnde(), 86400.0 + 60 + 1);
        QCOMPARE(G.AuswertOben(1), 1187);
        QCOMPARE(G.AuswertUnten(1), 812);
        QCOMPARE(f.g.zeitText(0), QStringLiteral("23:59:00"));
        QCOMPARE(f.g.zeitText(3), QStringLiteral("00:01:01"));
        QVERIFY(f.g.zeichnen(f.datei, 363, 200));
        QCOMPARE(f.g.zeichenbreite(), 363);
        // 00:00:30 (n = 9) lies 90 s of 121 from the left edge.
        const int x = int(std::floor(90 * 363.0 / 121 + 0.5));
        QCOMPARE(f.g.spalten(1)[size_t(x)].temperatur, 1187.6f);
        QCOMPARE(f.g.spalten(1)[size_t(x)].y, 5.0f);  // 1187.6 on the axis 800 to 1200, 200 pixels high
        QCOMPARE(f.g.letzteSpalte(), int(std::floor(120 * 363.0 / 121 + 0.5)));
    }

    void luecken() {
        // Readings at 0, 10 and 20 s of 21 (the end counts one second more):
        // x = 0, 143, 286 of a 300-pixel plot. A gap cuts the lines to and
        // from it; without it they are drawn.
        TestEnv env;
        Graph mit(Reihe({1000, -1000, 1000}));
        mit.g.zeichnen(mit.datei, 300, 100);
        const auto& s = mit.g.spalten(1);
        QCOMPARE(s[143].temperatur, -300.0f);
        QVERIFY(!s[143].hatLinie());
        QVERIFY(!s[286].hatLinie());
        Graph ohne(Reihe({1000, 900, 1000}));
        ohne.g.zeichnen(ohne.datei, 300, 100);
        QCOMPARE(ohne.g.spalten(1)[143].vonX, 0);
        QCOMPARE(ohne.g.spalten(1)[286].vonX, 143);
        QCOMPARE(ohne.g.spalten(1)[286].temperatur, 1000.0f);
    }

    void klickZoomUndBlaettern() {
        TestEnv env;
        QList<float> werte;
        for (int n = 0; n < 1001; ++n) werte << float(800 + n % 400);
        Q12Builder b(1, QDateTime(Tag1, QTime(10, 0)), QDateTime(Tag1, QTime(10, 0).addSecs(10000)));
        b.gerät(1, 1199, 800);
        for (int n = 0; n < werte.size(); ++n) b.schritt(0, 36000000 + 10000 * n, {werte[n]});
        Graph f(b.bytes());
        const double gesamt = f.g.gesamt();
        QCOMPARE(gesamt, 10001.0);
        f.g.zeichnen(f.datei, 300, 100);
        // A click in the middle: a twenty-fifth of the measurement around it.
        const Bildlauf lauf = f.g.zoomen(150, 50, 150, 50);
        QVERIFY(f.g.gezoomt());
        QCOMPARE(f.g.spanne(), gesamt / 25);
        QCOMPARE(f.g.fensterStart(), 36000 + gesamt / 2 - gesamt / 50);
        QCOMPARE(lauf.großerSchritt, 1280);
        QCOMPARE(lauf.kleinerSchritt, 160);
        QCOMPARE(lauf.position, 16000);
        // The flat click rectangle becomes 5.5 pixels around y = 50 on the
        // axis 800 to 1200 of a 100-pixel plot.
        QCOMPARE(G.AuswertOben(1), 1007);
        QCOMPARE(G.AuswertUnten(1), 985);
        QCOMPARE(f.g.achse(1).oben, 1025);
        QCOMPARE(f.g.achse(1).unten, 975);
        // The zoomed drawing begins with the first reading in the window
        // (11:20:10, 9.52 s in, column 7, no line to it); the cursor finds
        // the next one, at 11:20:20 in column 15, and reads it as it is,
        // though 882 lies below the band.
        QVERIFY(f.g.zeichnen(f.datei, 300, 100));
        const auto a = f.g.cursor(1, 7, QStringLiteral(" °C"));
        QVERIFY(a);
        QCOMPARE(a->spalte, 15);
        QCOMPARE(a->zeit, QStringLiteral("11:20:20"));
        QCOMPARE(a->temperatur, QStringLiteral("882.0 °C"));
        // Below the band it lies below the plot, not on its lower edge.
        QVERIFY(f.g.spalten(1)[15].y > 100);
        // Scrolled to the end: the window ends with the data.
        f.g.blättern(BildlaufMaximum);
        QCOMPARE(f.g.fensterEnde(), f.g.datenEnde());
        QCOMPARE(f.g.spanne(), gesamt / 25);
        f.g.zeichnen(f.datei, 300, 100);
        QVERIFY(f.g.letzteSpalte() >= 297);
        // Back to the whole: the extremes again.
        f.g.ganzeMessung();
        QCOMPARE(f.g.fensterStart(), f.g.datenStart());
        QCOMPARE(G.AuswertOben(1), 1199);
    }

    void amRandAbgeschnitten() {
        // Zoomed into a window whose right edge falls between two readings:
        // the last line ends where it crosses the edge, on its way to the
        // next reading, not in a steeper drop to it; a value below the band
        // lies below the plot.
        TestEnv env;
        QList<float> werte;
        for (int n = 0; n < 101; ++n) werte << float(n == 3 ? 500 : n % 2 ? 1040 : 1000);
        Graph f(Reihe(werte));
        f.g.zeichnen(f.datei, 300, 100);
        auto yBei = [&f](double t) {
            const Achse& a = f.g.achse(1);
            return 99 - (t - a.unten) * 100 / (a.oben - a.unten);
        };
        // About 0 to 55 s (16.5 of 300 pixels for 1001 s), the band around 980 to 1060.
        f.g.zoomen(0, yBei(1060), 16.5, yBei(980));
        QVERIFY(f.g.spanne() > 52 && f.g.spanne() < 58);
        QVERIFY(f.g.zeichnen(f.datei, 300, 100));
        const auto& s = f.g.spalten(1);
        const int rand = f.g.zeichenbreite();
        const Spalte& letzte = s[size_t(rand)];
        QVERIFY(letzte.vonX >= 0);
        // From 50 s (1040) towards 60 s (1000): the slope of that line.
        const double pixelProSekunde = rand / f.g.spanne();
        const double steigung = (yBei(1000) - yBei(1040)) / (10 * pixelProSekunde);
        const double gezeichnet = (letzte.bisY - letzte.vonY) / (rand - letzte.vonX);
        QVERIFY2(std::abs(gezeichnet - steigung) < 0.1, qPrintable(QStringLiteral("%1 against %2").arg(gezeichnet).arg(steigung)));
        // The 500 at 30 s lies below the plot.
        const int x30 = int(std::floor(30 * pixelProSekunde + 0.5));
        QVERIFY2(s[size_t(x30)].y > 100 || s[size_t(x30)].yMax > 100, qPrintable(QString::number(s[size_t(x30)].yMax)));
    }

    void keineAblesungInDenErstenZweiSpalten() {
        // Two readings a column: column 1 and 2 hold values (column 0 never
        // does, the curve starts there), the first two columns give no
        // readout, column 2 does.
        TestEnv env;
        QList<float> werte;
        for (int n = 0; n < 61; ++n) werte << float(1000 + n);
        Graph f(Reihe(werte));
        f.g.zeichnen(f.datei, 30, 100);
        for (int x : {1, 2}) QVERIFY2(f.g.spalten(1)[size_t(x)].temperatur > -300, qPrintable(QString::number(x)));
        QVERIFY(!f.g.cursor(1, 0, QString()));
        QVERIFY(!f.g.cursor(1, 1, QString()));
        const auto a = f.g.cursor(1, 2, QString());
        QVERIFY(a);
        QCOMPARE(a->spalte, 2);
    }

    void kopfZurueckUndAbgeschnitten() {
        // A measurement killed before its last header update: the header
        // counts 2 of 5 steps and gives neither end nor extremes; a half
        // record dangles at the end. Every whole record is drawn.
        TestEnv env;
        Q12Builder b(1, QDateTime(Tag1, QTime(10, 0)), QDateTime(Tag1, QTime(10, 0)));
        for (int n = 0; n < 5; ++n) b.schritt(0, 36000000 + 60000 * n, {float(1000 + 10 * n)});
        b.anzahl(2);
        QByteArray bytes = b.bytes();
        le::F32(bytes.data() + q12::OffBlock1 + q12::BlockHöchst, std::nanf(""));
        bytes.append("\x01\x02\x03", 3);
        Graph f(bytes);
        QCOMPARE(f.g.anzahl(), qint64(5));
        QCOMPARE(f.g.datenEnde(), 36000.0 + 240 + 1);
        QCOMPARE(f.g.höchst(1), 1040.0f);
        QCOMPARE(f.g.tiefst(1), 1000.0f);
        QVERIFY(f.g.zeichnen(f.datei, 300, 100));
        QCOMPARE(f.g.spalten(1)[size_t(f.g.letzteSpalte())].temperatur, 1040.0f);
    }
};

QTEST_MAIN(TstAuswertgraph)
#include "tst_auswertgraph.moc"

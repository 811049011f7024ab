#include <QtTest>

#include <climits>
#include <cmath>
#include <map>

#include "core/base/Global.h"
#include "core/files/Auswertgraph.h"
#include "core/files/Auswertindex.h"
#include "core/files/Auswertstatistik.h"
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

// Two devices from 23:50:00 on, a step every 500 ms over midnight; device 2
// records codes and gaps in between. What the statistics must tell apart.
QByteArray ÜberMitternacht(int schritte) {
    Q12Builder b(2, QDateTime(Tag1, QTime(23, 50)), QDateTime(Tag1, QTime(23, 50)).addMSecs(500LL * (schritte - 1)));
    b.gerät(1, 1100, 900).gerät(2, 1100, 900);
    for (int n = 0; n < schritte; ++n) {
        const qint64 ms = (23 * 3600 + 50 * 60) * 1000LL + 500LL * n;
        float zwei = float(1000 + 80 * std::cos(n / 37.0));
        if (n % 97 == 0) zwei = 8888;
        else if (n % 89 == 0) zwei = 7777;
        else if (n % 83 == 0) zwei = 8000;
        else if (n % 79 == 0) zwei = 7555;
        else if (n % 73 == 0) zwei = 7444;
        else if (n % 61 == 0) zwei = -1000;
        else if (n == 500) zwei = std::nanf("");
        b.schritt({Datensatz{int(ms / 86400000), float(1000 + 100 * std::sin(n / 50.0)), qint32(ms % 86400000), 950},
                   Datensatz{int(ms / 86400000), zwei, qint32(ms % 86400000), 950}});
    }
    return b.bytes();
}

// Two devices, a reading every 100 ms from 08:00 on, device 2 over range
// every 5000 steps: 2.6 MB for 120,000 steps.
QByteArray Lang(int schritte) {
    Q12Builder b(2, QDateTime(Tag1, QTime(8, 0)), QDateTime(Tag1, QTime(8, 0)).addMSecs(100LL * (schritte - 1)));
    b.gerät(1, 1250, 750).gerät(2, 1250, 750);
    for (int n = 0; n < schritte; ++n) {
        const float eins = float(1000 + 200 * std::sin(n / 3000.0) + 30 * std::sin(n / 7.0));
        b.schritt(0, 28800000 + 100 * n, {eins, n % 5000 == 2500 ? 8888.0f : float(1000 + 100 * std::cos(n / 900.0))});
    }
    return b.bytes();
}

// The statistics of one device, computed here record by record, as plainly
// as it can be said.
Gerätestatistik Nachgerechnet(const QByteArray& bytes, int gerät, qint64 von, qint64 bis, std::optional<double> schwelle) {
    Gerätestatistik s;
    const int geräte = bytes[0] - '0';
    const qint64 schritte = (bytes.size() - 99) / (11 * geräte);
    QList<double> werte;
    bool vorher = false, vorÜber = false;
    qint64 tVor = 0;
    for (qint64 n = 0; n < schritte; ++n) {
        const char* p = bytes.constData() + 99 + 11 * (geräte * n + gerät - 1);
        const qint64 t = 86400000LL * static_cast<unsigned char>(p[0]) + le::I32(p + 5);
        const float v = le::F32(p + 1);
        if (t < von || t > bis) {
            vorher = false;
            continue;
        }
        if (vorher && vorÜber) s.überMs += t - tVor;
        if (s.sätze == 0) s.ersteZeit = t;
        s.letzteZeit = t;
        ++s.sätze;
        Wertart art = Wertart::Temperatur;
        if (v == 8888) art = Wertart::Über;
        else if (v == 7777 || v == 9999) art = Wertart::Warten;
        else if (v == 8000) art = Wertart::Licht;
        else if (v == 7555) art = Wertart::Fehler1;
        else if (v == 7444) art = Wertart::Fehler2;
        else if (std::isnan(v) || v < -300) art = Wertart::Lücke;
        ++s.arten[size_t(art)];
        const bool temperatur = art == Wertart::Temperatur;
        if (temperatur) {
            if (werte.isEmpty() || v < s.tiefst) s.tiefst = v, s.tiefstZeit = t;
            if (werte.isEmpty() || v > s.höchst) s.höchst = v, s.höchstZeit = t;
            werte << v;
        }
        vorher = true;
        vorÜber = temperatur && schwelle && v > *schwelle;
        tVor = t;
    }
    s.werte = werte.size();
    for (double v : werte) s.mittel += v / double(werte.size());
    for (double v : werte) s.m2 += (v - s.mittel) * (v - s.mittel);
    return s;
}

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

    // A line away: a spacing of the stamps well beyond the measurement's
    // own breaks the curve, whether its steps are drawn one by one or many
    // to a column, and the statistics count the gap and leave its time out
    // of the time above a threshold. A spacing of 2.5 times the usual, or
    // under 2 s, is no gap.
    void zeitluecken_data() {
        QTest::addColumn<int>("abstandMs");
        QTest::addColumn<int>("schritte");
        QTest::addColumn<int>("breite");
        QTest::newRow("1 s, one by one") << 1000 << 120 << 1290;
        QTest::newRow("100 ms, many a column") << 100 << 200000 << 300;
    }
    void zeitluecken() {
        QFETCH(int, abstandMs);
        QFETCH(int, schritte);
        QFETCH(int, breite);
        TestEnv env;
        // From 10:00 on; after the first half the device is away for a
        // tenth of the run (at least 9 s), and once a spacing is 2.5 times
        // the usual.
        const qint64 loch = std::max<qint64>(9000, qint64(abstandMs) * schritte / 10);
        QList<qint64> zeiten;
        qint64 t = 36000000;
        for (int n = 0; n < schritte; ++n) {
            zeiten << t;
            t += n == schritte / 2 - 1 ? abstandMs + loch : n == schritte / 4 ? abstandMs * 5 / 2 : abstandMs;
        }
        Q12Builder b(1, QDateTime(Tag1, QTime(10, 0)), QDateTime(Tag1, QTime::fromMSecsSinceStartOfDay(int(zeiten.back()))));
        b.gerät(1, 1100, 1100);
        for (qint64 z : zeiten) b.schritt(0, qint32(z), {1100.0f});
        Graph f(b.bytes());
        QCOMPARE(f.g.index()->regelabstandMs(), qint64(abstandMs));
        QVERIFY(f.g.zeichnen(f.datei, breite, 200));
        const double maß = f.g.zeichenbreite() / f.g.spanne();
        auto spalte = [&](qint64 ms) { return size_t(std::floor((ms / 1000.0 - f.g.datenStart()) * maß + 0.5)); };
        const qint64 vorher = zeiten[schritte / 2 - 1], nachher = zeiten[schritte / 2];
        // A line reaches a column from the one before, but none comes into
        // the first column after the gap.
        QVERIFY(f.g.spalten(1)[spalte(zeiten[schritte / 4 + 1])].hatLinie());
        QVERIFY(f.g.spalten(1)[spalte(vorher)].hatLinie());
        QCOMPARE(f.g.spalten(1)[spalte(nachher)].vonX, -1);
        QVERIFY(spalte(nachher) > spalte(vorher) + 1);
        QVERIFY(f.g.spalten(1)[spalte(zeiten[schritte * 3 / 4])].hatLinie());

        const Bereichsstatistik st = f.g.statistik(f.datei, 1000.0);
        const Gerätestatistik& g = st.gerät[1];
        QCOMPARE(g.zeitlücken, qint64(1));
        QCOMPARE(g.lücken(), qint64(1));
        QCOMPARE(g.lückenMs, loch);
        QCOMPARE(g.überMs, g.spanneMs() - loch);
        QCOMPARE(g.werte, qint64(schritte));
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
        // Below the band the curve runs along the plot's lower edge.
        QCOMPARE(f.g.spalten(1)[15].y, 99.0f);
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

    // Zoomed around a column: its time stays where it is unless the window
    // would leave the measurement, where the edge holds; the smallest window
    // is a tenth of a second.
    void zoomUmEineSpalte_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<double>("faktor");
        QTest::addColumn<double>("start");   // seconds after data start
        QTest::addColumn<double>("spanne");
        QTest::addColumn<bool>("vorher");    // first zoomed in by half at the right edge
        QTest::newRow("middle in") << 150 << 0.5 << 2500.25 << 5000.5 << false;
        QTest::newRow("left edge in") << 0 << 0.5 << 0.0 << 5000.5 << false;
        QTest::newRow("right edge in") << 300 << 0.5 << 5000.5 << 5000.5 << false;
        QTest::newRow("far in") << 150 << 1e-9 << 5000.45 << 0.1 << false;
        // From the last half out at its left edge: the end of the data holds.
        QTest::newRow("out at an edge") << 0 << 1.5 << 2500.25 << 7500.75 << true;
    }
    void zoomUmEineSpalte() {
        QFETCH(int, x);
        QFETCH(double, faktor);
        QFETCH(double, start);
        QFETCH(double, spanne);
        QFETCH(bool, vorher);
        TestEnv env;
        QList<float> werte;
        for (int n = 0; n < 1001; ++n) werte << float(800 + n % 400);
        Graph f(Reihe(werte));
        f.g.zeichnen(f.datei, 300, 100);
        if (vorher) f.g.zoomenUm(300, 0.5);
        const int oben = G.AuswertOben(1);
        const Bildlauf lauf = f.g.zoomenUm(x, faktor);
        QVERIFY(f.g.gezoomt());
        QVERIFY(std::abs(f.g.fensterStart() - f.g.datenStart() - start) < 1e-6);
        QVERIFY(std::abs(f.g.spanne() - spanne) < 1e-6);
        QCOMPARE(G.AuswertOben(1), oben);
        QCOMPARE(lauf.position, f.g.bildlauf().position);
        // Out by as much again, and more: the whole measurement.
        f.g.zoomenUm(x, 2 / faktor);
        QVERIFY(!f.g.gezoomt());
        QCOMPARE(f.g.fensterStart(), f.g.datenStart());
        QCOMPARE(f.g.fensterEnde(), f.g.datenEnde());
    }

    void amRandAbgeschnitten() {
        // Zoomed into a window whose right edge falls between two readings:
        // the last line ends where it crosses the edge, on its way to the
        // next reading, not in a steeper drop to it; a value below the band
        // lies on the plot's lower edge.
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
        // The 500 at 30 s lies on the lower edge, and no line leaves the plot.
        const int x30 = int(std::floor(30 * pixelProSekunde + 0.5));
        QCOMPARE(s[size_t(x30)].yMax, 99.0f);
        for (const Spalte& c : s)
            if (c.yMin <= c.yMax) QVERIFY(c.yMin >= 0 && c.yMax <= 99);
    }

    void ausserhalbDerAchse_data() {
        QTest::addColumn<float>("wert");
        QTest::addColumn<int>("y");
        QTest::addColumn<QString>("ablesung");
        // The band 950 to 1000 of a 100-pixel plot: outside it the curve
        // runs along the frame, the cursor reads the value as it is.
        QTest::newRow("darunter") << 819.0f << 99 << QStringLiteral("819.0");
        QTest::newRow("weit darunter") << -250.0f << 99 << QStringLiteral("-250.0");
        QTest::newRow("darueber") << 1187.5f << 0 << QStringLiteral("1187.5");
        QTest::newRow("code darueber") << 8888.0f << 0 << QStringLiteral("8888.0");
        QTest::newRow("obere grenze") << 1000.0f << 0 << QStringLiteral("1000.0");
        QTest::newRow("innen") << 975.0f << 49 << QStringLiteral("975.0");
    }
    void ausserhalbDerAchse() {
        QFETCH(float, wert);
        QFETCH(int, y);
        QFETCH(QString, ablesung);
        TestEnv env;
        // Device 1 in the band, device 2 steady at the value.
        Q12Builder b(2, QDateTime(Tag1, QTime(10, 0)), QDateTime(Tag1, QTime(10, 0).addSecs(1000)));
        b.gerät(1, 1000, 950).gerät(2, std::max(wert, 1000.0f), std::min(wert, 950.0f));
        for (int n = 0; n <= 1000; ++n)
            b.schritt({Datensatz{0, float(950 + n % 50), 36000000 + 1000 * n, 950}, Datensatz{0, wert, 36000000 + 1000 * n, 950}});
        Graph f(b.bytes());
        f.g.zeichnen(f.datei, 300, 100);
        // A click in the middle with both axes set to the band.
        f.g.zoomen(150, 50, 150, 50);
        G.AuswertOben(1) = G.AuswertOben(2) = 975;
        G.AuswertUnten(1) = G.AuswertUnten(2) = 950;
        f.g.fensterSetzen(f.g.fensterStart(), f.g.fensterEnde());
        QCOMPARE(f.g.achse(2).unten, 950);
        QCOMPARE(f.g.achse(2).oben, 1000);
        QVERIFY(f.g.zeichnen(f.datei, 300, 100));
        int gezeichnet = 0;
        const auto& s = f.g.spalten(2);
        for (int x = 2; x < int(s.size()); ++x) {
            if (s[size_t(x)].temperatur <= -300) continue;
            ++gezeichnet;
            QCOMPARE(s[size_t(x)].y, float(y));
            QVERIFY(s[size_t(x)].yMin >= float(y) && s[size_t(x)].yMax <= float(y));
        }
        QVERIFY(gezeichnet > 5);
        const auto a = f.g.cursor(2, 150, QString());
        QVERIFY(a);
        QCOMPARE(a->temperatur, ablesung);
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

    // Many steps a column: the index draws what the records would. Each
    // column spans the y of its lowest and highest value, the line into it
    // comes from the last value of the column before, and the cursor reads
    // its highest value, as computed here from the records.
    void vieleSchritteJeSpalte_data() {
        QTest::addColumn<bool>("zoom");
        QTest::addColumn<int>("breite");
        QTest::newRow("whole") << false << 300;
        QTest::newRow("zoomed") << true << 300;
        // 10,000 steps a column: nodes of the pyramid, 4,096 steps each.
        QTest::newRow("narrow") << false << 12;
    }
    void vieleSchritteJeSpalte() {
        QFETCH(bool, zoom);
        QFETCH(int, breite);
        TestEnv env;
        const int schritte = 120000;
        const QByteArray bytes = Lang(schritte);
        Graph f(bytes);
        const int höhe = 200;
        f.g.zeichnen(f.datei, breite, höhe);
        if (zoom) {
            // 40 of 300 columns: 16,000 steps, 53 a column.
            f.g.zoomen(100, 0, 140, höhe - 1);
            f.g.zeichnen(f.datei, breite, höhe);
        }
        const double xMaß = f.g.zeichenbreite() / f.g.spanne();
        for (int i = 1; i <= 2; ++i) {
            const Achse& a = f.g.achse(i);
            auto yVon = [&](float v) {
                const double t = std::clamp(double(v), double(a.unten), double(a.oben));
                return std::max(0, int(std::floor((höhe - 1) - (t - a.unten) * double(höhe) / (a.oben - a.unten) + 0.5)));
            };
            struct Soll {
                int yTief = INT_MIN, yHoch = INT_MAX, yErst = 0, yLetzt = 0;
                float höchst = -1e9f;
                double zeit = 0;
            };
            std::map<int, Soll> soll;
            for (int n = 0; n < schritte; ++n) {
                const char* p = bytes.constData() + 99 + 11 * (2 * n + i - 1);
                const double t = le::I32(p + 5) / 1000.0 - f.g.fensterStart();
                const int x = int(std::floor(t * xMaß + 0.5));
                if (t < 0 || x > f.g.zeichenbreite()) continue;
                const float v = le::F32(p + 1);
                Soll& s = soll[x];
                if (s.yTief == INT_MIN) s.yErst = yVon(v);
                s.yLetzt = yVon(v);
                s.yTief = std::max(s.yTief, yVon(v));
                s.yHoch = std::min(s.yHoch, yVon(v));
                if (v > s.höchst) s.höchst = v, s.zeit = t;
            }
            QVERIFY(soll.size() > size_t(zoom ? 35 : breite - 1));
            // Inner columns: the first and the last are cut by the window, and
            // the blocks the window begins and ends in (at most 256 steps,
            // 25.6 s) are drawn record by record.
            for (auto it = std::next(soll.begin()); std::next(it) != soll.end(); ++it) {
                const auto& [x, s] = *it;
                const double block = 25.6 * xMaß + 1;
                if (zoom && (x <= block || x >= f.g.zeichenbreite() - block)) continue;
                const Spalte& c = f.g.spalten(i)[size_t(x)];
                const QByteArray wo = QByteArray::number(i) + " " + QByteArray::number(x);
                QVERIFY2(c.yMin == s.yHoch && c.yMax == s.yTief, wo);
                QVERIFY2(c.vonX == std::prev(it)->first && c.vonY == std::prev(it)->second.yLetzt && c.bisY == s.yErst, wo);
                QVERIFY2(c.temperatur == s.höchst, wo);
                QVERIFY2(std::abs(c.zeit - s.zeit) < 1e-6, wo);
            }
        }
    }

    // A file larger than the reader's window, read from the disk: the index,
    // the drawing in parts and the statistics come out as from memory.
    void vonDerPlatteWieAusDemSpeicher() {
        TestEnv env;
        const QByteArray bytes = Lang(120000);
        env.schreiben(QStringLiteral("lang.q12"), bytes);
        Graph speicher(bytes);
        Messdatei platte;
        QVERIFY(platte.öffnen(env.datei(QStringLiteral("lang.q12"))));
        Auswertgraph g;
        QVERIFY(g.laden(platte));
        for (const bool zoom : {false, true}) {
            for (const auto& [a, d] : {std::pair{&speicher.g, &speicher.datei}, std::pair{&g, &platte}}) {
                a->ganzeMessung();
                a->zeichnen(*d, 300, 200);
                if (!zoom) continue;
                // 174 of 300 columns: about 240 steps a column.
                a->zoomen(37, 0, 211, 199);
                a->zeichnen(*d, 300, 200);
            }
            for (int i = 1; i <= 2; ++i)
                for (int x = 0; x <= 300; ++x) {
                    const Spalte &a = speicher.g.spalten(i)[size_t(x)], &b = g.spalten(i)[size_t(x)];
                    QVERIFY2(a.yMin == b.yMin && a.yMax == b.yMax && a.vonX == b.vonX && a.vonY == b.vonY && a.bisY == b.bisY &&
                                 a.temperatur == b.temperatur && a.zeit == b.zeit,
                             qPrintable(QStringLiteral("%1 %2 %3").arg(zoom).arg(i).arg(x)));
                }
            QCOMPARE(g.letzteSpalte(), speicher.g.letzteSpalte());
            const Bereichsstatistik a = speicher.g.statistik(speicher.datei, 1000.0), b = g.statistik(platte, 1000.0);
            for (int i = 1; i <= 2; ++i) {
                QCOMPARE(b.gerät[size_t(i)].werte, a.gerät[size_t(i)].werte);
                QCOMPARE(b.gerät[size_t(i)].überMs, a.gerät[size_t(i)].überMs);
                QCOMPARE(b.gerät[size_t(i)].höchstZeit, a.gerät[size_t(i)].höchstZeit);
                QCOMPARE(b.gerät[size_t(i)].mittel, a.gerät[size_t(i)].mittel);
                QCOMPARE(b.gerät[size_t(i)].arten, a.gerät[size_t(i)].arten);
            }
            QVERIFY(a.gerät[2].arten[size_t(Wertart::Über)] > 0);
        }
        QVERIFY(!platte.verändert());
    }

    // The whole view drawn in the pass that builds the index, and the time
    // above the threshold counted there, come out as drawn and counted
    // afterwards; so do other thresholds and ranges over the pyramid's nodes.
    void imLadenGezeichnet() {
        TestEnv env;
        const QByteArray bytes = Lang(120000);
        Graph danach(bytes);
        Messdatei datei;
        datei.ausDaten(bytes);
        Auswertgraph g;
        QVERIFY(g.laden(datei, {}, Vorgriff{300, 200, 1000.0}));
        for (Auswertgraph* a : {&danach.g, &g}) QVERIFY(a->zeichnen(datei, 300, 200));
        for (int i = 1; i <= 2; ++i)
            for (int x = 0; x <= 300; ++x) {
                const Spalte &a = danach.g.spalten(i)[size_t(x)], &b = g.spalten(i)[size_t(x)];
                QVERIFY2(a.yMin == b.yMin && a.yMax == b.yMax && a.vonX == b.vonX && a.vonY == b.vonY && a.bisY == b.bisY &&
                             a.temperatur == b.temperatur && a.zeit == b.zeit,
                         qPrintable(QStringLiteral("%1 %2").arg(i).arg(x)));
            }
        QCOMPARE(g.letzteSpalte(), danach.g.letzteSpalte());
        const qint64 anfang = 28800000, ende = anfang + 12000000;
        for (const auto& [von, bis] : {std::pair{-ZeitOffen, ZeitOffen}, std::pair{anfang + 333300, ende - 1250000}})
            for (const double schwelle : {1000.0, 1100.0}) {
                const Bereichsstatistik s = StatistikRechnen(datei, *g.index(), von, bis, schwelle);
                for (int i = 1; i <= 2; ++i) {
                    const Gerätestatistik soll = Nachgerechnet(bytes, i, von, bis, schwelle);
                    const QByteArray wo = QByteArray::number(i) + " " + QByteArray::number(schwelle);
                    QVERIFY2(s.gerät[size_t(i)].überMs == soll.überMs, wo);
                    QVERIFY2(s.gerät[size_t(i)].werte == soll.werte && s.gerät[size_t(i)].sätze == soll.sätze, wo);
                    QVERIFY2(s.gerät[size_t(i)].höchstZeit == soll.höchstZeit && s.gerät[size_t(i)].tiefstZeit == soll.tiefstZeit, wo);
                    QVERIFY2(std::abs(s.gerät[size_t(i)].mittel - soll.mittel) < 1e-9, wo);
                    QVERIFY2(std::abs(s.gerät[size_t(i)].standardabweichung() - soll.standardabweichung()) < 1e-9, wo);
                }
            }
        // The window zoomed and back: the whole view again as it was.
        g.zoomen(50, 0, 90, 199);
        QVERIFY(g.zeichnen(datei, 300, 200));
        g.ganzeMessung();
        QVERIFY(g.zeichnen(datei, 300, 200));
        QCOMPARE(g.spalten(1)[150].temperatur, danach.g.spalten(1)[150].temperatur);
    }

    // The statistics of ranges (whole, over midnight, within a block, empty)
    // with and without a threshold, from the index and record by record.
    void statistik_data() {
        QTest::addColumn<qint64>("von");
        QTest::addColumn<qint64>("bis");
        QTest::addColumn<double>("schwelle");  // NaN: none
        const qint64 mitternacht = 86400000;
        const double keine = std::nan("");
        QTest::newRow("whole") << -ZeitOffen << ZeitOffen << keine;
        QTest::newRow("whole above 1050") << -ZeitOffen << ZeitOffen << 1050.0;
        QTest::newRow("over midnight above 990.5") << mitternacht - 300250 << mitternacht + 299750 << 990.5;
        QTest::newRow("within a block above 1000") << mitternacht + 10000 << mitternacht + 40000 << 1000.0;
        QTest::newRow("everything above") << qint64(86000000) << mitternacht + 500000 << -500.0;
        QTest::newRow("nothing above") << -ZeitOffen << ZeitOffen << 5000.0;
        QTest::newRow("empty") << mitternacht + 10100 << mitternacht + 10400 << 1000.0;
    }
    void statistik() {
        QFETCH(qint64, von);
        QFETCH(qint64, bis);
        QFETCH(double, schwelle);
        const std::optional<double> s = std::isnan(schwelle) ? std::nullopt : std::optional<double>(schwelle);
        const QByteArray bytes = ÜberMitternacht(3000);
        Messdatei datei;
        datei.ausDaten(bytes);
        Auswertindex index;
        QVERIFY(index.bauen(datei));
        QCOMPARE(index.blöcke(), qint64(12));
        const Bereichsstatistik ist = StatistikRechnen(datei, index, von, bis, s);
        QCOMPARE(ist.geräte, 2);
        for (int i = 1; i <= 2; ++i) {
            const Gerätestatistik& a = ist.gerät[size_t(i)];
            const Gerätestatistik b = Nachgerechnet(bytes, i, von, bis, s);
            QCOMPARE(a.sätze, b.sätze);
            QCOMPARE(a.werte, b.werte);
            QCOMPARE(QList<qint64>(a.arten.begin(), a.arten.end()), QList<qint64>(b.arten.begin(), b.arten.end()));
            QCOMPARE(a.überMs, b.überMs);
            if (a.sätze) {
                QCOMPARE(a.ersteZeit, b.ersteZeit);
                QCOMPARE(a.letzteZeit, b.letzteZeit);
            }
            if (!a.werte) continue;
            QCOMPARE(a.tiefst, b.tiefst);
            QCOMPARE(a.tiefstZeit, b.tiefstZeit);
            QCOMPARE(a.höchst, b.höchst);
            QCOMPARE(a.höchstZeit, b.höchstZeit);
            QVERIFY(std::abs(a.mittel - b.mittel) < 1e-9);
            QVERIFY(std::abs(a.standardabweichung() - b.standardabweichung()) < 1e-9);
        }
        // The codes of device 2 are counted, never averaged.
        if (von == -ZeitOffen) {
            QVERIFY(ist.gerät[2].arten[size_t(Wertart::Über)] > 0 && ist.gerät[2].arten[size_t(Wertart::Lücke)] > 0);
            QVERIFY(ist.gerät[2].höchst < 1100);
        }
    }
};

QTEST_MAIN(TstAuswertgraph)
#include "tst_auswertgraph.moc"

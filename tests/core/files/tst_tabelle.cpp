/*
 * Tests the way from stored records to the table a user reads: single rows, printed pages, and
 * scrolling through a long table. Q12Builder makes the file's bytes and Messdatei takes them from
 * memory, so the tables need no file on disk. The locale passed in decides numbers, dates and
 * times, while G.Sprache decides the words, and the two are independent. Tabellenblättern is plain
 * arithmetic: it is told how the bar moved, keeps the first visible row, and answers whether to
 * redraw and where to put the bar.
 */
#include <QtTest>

#include "core/base/Catalogue.h"
#include "core/base/Global.h"
#include "core/files/Messdatei.h"
#include "core/files/Tabellenblaettern.h"
#include "core/files/Tabellendruck.h"
#include "core/files/Tabellenzeile.h"
#include "support/Q12Builder.h"
#include "support/TestEnv.h"

namespace {

const QLocale Usa(QLocale::English, QLocale::UnitedStates);
const QLocale Deutschland(QLocale::German, QLocale::Germany);
const QDate Start(2026, 3, 2);

// The header the cases read: 2026-03-02 12:00 to 18:00; device 1 at address
// 07 in °C from 600.0 to 1234.5, device 2 at address 12 in °F from -50.0 to 99.0.
Q12Builder Bau(int geräte) {
    Q12Builder bau(geräte, QDateTime(QDate(2026, 3, 2), QTime(12, 0)), QDateTime(QDate(2026, 3, 2), QTime(18, 0)));
    bau.gerät(1, 1234.5f, 600.0f, 'C', 7);
    if (geräte == 2) bau.gerät(2, 99.0f, -50.0f, 'F', 12, " 1.0 s  ", " 5 s    ");
    return bau;
}

// A file of one device with n values, value k at 800 + k °C.
QByteArray Werte(int n) {
    Q12Builder bau = Bau(1);
    // Record k lies k seconds after 10:00:00, so number, temperature and time can be worked out
    // from each other when a row is checked.
    for (int k = 1; k <= n; ++k) bau.schritt({Datensatz{0, 800.0f + k, 36000000 + 1000 * k, 950}});
    return bau.bytes();
}

}  // namespace

class TstTabelle : public QObject {
    Q_OBJECT
private slots:
    void zeile_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("usa") << Usa << "          7  3/3/26  1:02:03 AM   3723.456   812.3 °C  0.950";
        QTest::newRow("deutschland") << Deutschland << "          7  03.03.26  01:02:03   3723,456   812,3 °C  0,950";
        QTest::newRow("england") << QLocale(QLocale::English, QLocale::UnitedKingdom)
                                 << "          7  03/03/2026  01:02:03   3723.456   812.3 °C  0.950";
    }
    // Day 1 after 2 March gives the date 3 March. The time column shows whole seconds, 1:02:03,
    // and the milliseconds appear in the seconds since midnight, 3723.456. Number, seconds and
    // temperature have fixed widths of 11, 9 and 6, which keeps the columns aligned whatever the
    // locale.
    void zeile() {
        // Record 7, a day after the start, 01:02:03.456, 812.34 °C, emissivity 0.950.
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        const Tabellenzeile z = TabellenzeileBilden(7, {1, 812.34f, 3723456, 950}, Start, QStringLiteral(" °C"), locale);
        QCOMPARE(z.text(), text);
        QCOMPARE(z.nummer.size(), 11);
        QCOMPARE(z.sekunden.size(), 9);
        QCOMPARE(z.temperatur.size(), 6);
    }

    // Some temperatures are codes and come out as words: 8888 as over, 7777 and 9999 as wait, 8000
    // as light. The words carry blanks to fill the same six characters as a number.
    void temperaturUndEmissivitaet_data() {
        QTest::addColumn<float>("wert");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("temperatur");
        QTest::addColumn<QString>("emissivitaet");
        QTest::newRow("ueber") << 8888.0f << 950 << " over " << "0.950";
        QTest::newRow("warten 7777") << 7777.0f << 1000 << " wait " << "1.000";
        QTest::newRow("warten 9999") << 9999.0f << 100 << " wait " << "0.100";
        QTest::newRow("licht") << 8000.0f << 2000 << "light " << "2.000";
        // The value is rounded to a whole number before it is compared with the codes, so 8887.6
        // counts as 8888.
        QTest::newRow("gerundet zum code") << 8887.6f << 950 << " over " << "0.950";
        // A half goes to the even neighbour: 7776.5 becomes 7776, which is no code, so the number
        // itself is shown. Ordinary rounding up would give 7777 and the word wait.
        QTest::newRow("halb zur geraden") << 7776.5f << 950 << "7776.5" << "0.950";
        // Codes for a ratio have 2000 taken off and get a (K), so 3050 reads 1.050 (K). The code
        // 2000 itself, in the row for light, is still a plain 2.000.
        QTest::newRow("verhaeltnis") << 1500.05f << 3050 << "1500.1" << "1.050 (K)";
        QTest::newRow("verhaeltnis 1") << 900.0f << 3000 << " 900.0" << "1.000 (K)";
        // A small negative value that rounds to zero must lose its sign.
        QTest::newRow("minus null") << -0.04f << 950 << "   0.0" << "0.950";
        // -12.25 lies exactly between two tenths and goes away from zero, unlike the rounding to
        // even used for the codes.
        QTest::newRow("negativ halb") << -12.25f << 950 << " -12.3" << "0.950";
        QTest::newRow("luecke") << -500.0f << 0 << "-500.0" << "0.000";
        // Six is a minimum width: a longer number pushes the row wider and is not cut off.
        QTest::newRow("breiter als 6") << 123456.7f << -5 << "123456.7" << "-0.005";
    }
    void temperaturUndEmissivitaet() {
        QFETCH(float, wert);
        QFETCH(int, code);
        QFETCH(QString, temperatur);
        QFETCH(QString, emissivitaet);
        const Tabellenformat f(Usa);
        QCOMPARE(f.temperatur(wert), temperatur);
        QCOMPARE(f.emissivität(code), emissivitaet);
        QString deutsch = emissivitaet;
        // Between the two locales the emissivity differs just in the decimal separator.
        QCOMPARE(Tabellenformat(Deutschland).emissivität(code), deutsch.replace(u'.', u','));
    }

    // The seconds go directly behind the minutes, ahead of an AM/PM mark or quoted text, and take
    // over a separator such as the point in H.mm. Quoted text between hours and minutes is no
    // separator, so there a colon is used. A format that already has seconds gets no second field,
    // and a time zone is removed together with the blank beside it.
    void zeitformat_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("mitSekunden");
        QTest::newRow("usa") << "h:mm AP" << "h:mm:ss AP";
        QTest::newRow("deutschland") << "HH:mm" << "HH:mm:ss";
        QTest::newRow("punkt") << "H.mm" << "H.mm.ss";
        QTest::newRow("am vorne") << "AP h:mm" << "AP h:mm:ss";
        QTest::newRow("text dahinter") << "H:mm 'ч'." << "H:mm:ss 'ч'.";
        QTest::newRow("text dazwischen") << "HH 'h' mm" << "HH 'h' mm:ss";
        QTest::newRow("schon mit sekunden") << "HH:mm:ss" << "HH:mm:ss";
        QTest::newRow("zeitzone hinten") << "h:mm:ss AP t" << "h:mm:ss AP";
        QTest::newRow("zeitzone vorne") << "t HH:mm" << "HH:mm:ss";
        QTest::newRow("zeitzone lang") << "HH:mm tttt" << "HH:mm:ss";
    }
    void zeitformat() {
        QFETCH(QString, format);
        QFETCH(QString, mitSekunden);
        QCOMPARE(ZeitformatMitSekunden(format), mitSekunden);
    }

    void zeitInDerLocale() {
        // Whole seconds in the locale's format, never a zone; nothing for a
        // time that is no time of day.
        const Tabellenformat usa(Usa);
        // Milliseconds are cut off, not rounded; rounding 86399999 would give midnight of the next
        // day.
        QCOMPARE(usa.zeit(86399999), QStringLiteral("11:59:59 PM"));
        QCOMPARE(usa.zeit(999), QStringLiteral("12:00:00 AM"));
        QCOMPARE(Tabellenformat(Deutschland).zeit(45296789), QStringLiteral("12:34:56"));
        QCOMPARE(Tabellenformat(QLocale(QLocale::Finnish, QLocale::Finland)).zeit(45296789), QStringLiteral("12.34.56"));
        QVERIFY(usa.zeit(86400000).isEmpty());
        QVERIFY(usa.zeit(-1).isEmpty());
        // The seconds column does accept a negative time, unlike the time column, and fills it up
        // to nine characters.
        QCOMPARE(usa.sekunden(-1500), QStringLiteral("   -1.500"));
    }

    void spaltentitelGleichBreitInJederSprache() {
        // The heading's columns stand over the rows' in every language.
        for (Tx e : {Tx::TabAnzahl, Tx::TabStart, Tx::TabStop, Tx::TabAD, Tx::TabT90, Tx::TabTcl, Tx::TabMin, Tx::TabMax,
                     Tx::TitelDatum, Tx::TitelZeit, Tx::TitelNach0, Tx::DruckGeraet, Tx::DruckAnzahl, Tx::DruckStart,
                     Tx::DruckStop, Tx::DruckMin, Tx::DruckMax, Tx::DruckAdresse, Tx::DruckT90, Tx::DruckTcl,
                     Tx::ExportStart, Tx::ExportStop, Tx::ExportTitelZeit}) {
            // Language 0 is the measure for the others. A translation of another length shifts
            // what stands behind it, and the message then names the entry, the language and the
            // text.
            for (int s = 1; s < AnzahlSprachen; ++s)
                QVERIFY2(T(e, s).size() == T(e, 0).size(), qPrintable(QStringLiteral("%1 in language %2: \"%3\"")
                                                                           .arg(KatalogName(int(e))).arg(s).arg(T(e, s))));
        }
        QCOMPARE(T(Tx::TabAnzahl, 1), QStringLiteral("Count  :"));
        QCOMPARE(T(Tx::DruckT90, 0), QStringLiteral("Einstellzeit t90  : "));
    }

    // Rows 10 to 200 are asked for and 150 exist, so rows 10 to 150 are printed, 141 in all: 51 on
    // the first page, 66 on the second and 24 on the third. The path is just printed in the
    // heading; the data come from memory.
    void druckKopfUndSeiten() {
        TestEnv env;
        G.Sprache = 1;
        Messdatei d;
        d.ausDaten(Werte(150));
        const Tabellendruck druck = TabellendruckBilden(d, 1, QStringLiteral("/data/run.q12"), 10, 200, Usa);
        QCOMPARE(druck.erste, 10);
        QCOMPARE(druck.letzte, 150);
        QCOMPARE(druck.seiten.size(), 3);
        const QList<Druckzeile>& eins = druck.seiten[0];
        QStringList kopf;
        for (int i = 0; i < 20; ++i) kopf << eins[i].text;
        const QStringList erwartet{
            "", "", "          /data/run.q12", "", "",
            "          Device :  1",
            "          Count  : 150 ",
            "          Start  : 3/2/26  12:00:00",
            "          Stop   : 3/2/26  18:00:00",
            "",
            "          MIN :  600.0 °C",
            "          MAX : 1234.5 °C",
            "",
            "          Instrum. addr.    : 07",
            "          Response time t90 :  0.25 s",
            "          Clear time TCL    :  OFF   ",
            "          ",
            "",
            "                                        Seconds",
            "             No.  Date        Time      after 0:00  Temp.     Emi"};
        QCOMPARE(kopf, erwartet);
        // The heading takes 20 lines, and the last two of them, the column titles, are bold.
        for (int i = 0; i < 20; ++i) QCOMPARE(eins[i].fett, i >= 18);
        // 51 rows on the first page, 66 on the next, the rest on the last.
        QCOMPARE(eins.size(), 20 + 51);
        // A printed row is the table's own row behind a margin of five blanks, so row 10 has the
        // same text in both places.
        QCOMPARE(eins[20].text, "     " + TabellenzeileBilden(10, {0, 810.0f, 36010000, 950}, QDate(2026, 3, 2),
                                                               QStringLiteral(" °C"), Usa).text());
        QVERIFY(eins.last().text.startsWith(QStringLiteral("              60  ")));
        QCOMPARE(druck.seiten[1].size(), 2 + 66);
        QVERIFY(druck.seiten[1][0].text.isEmpty() && druck.seiten[1][1].text.isEmpty());
        QVERIFY(druck.seiten[1][2].text.startsWith(QStringLiteral("              61  ")));
        QCOMPARE(druck.seiten[2].size(), 2 + 24);
        QVERIFY(druck.seiten[2].last().text.startsWith(QStringLiteral("             150  ")));
    }

    // A start below 1 becomes 1 and an end beyond the last record becomes the last record. A start
    // beyond the end stays as it is, and the range is then empty. Even so there is one page, which
    // carries the heading and no rows.
    void druckZeilenwahl_data() {
        QTest::addColumn<qint64>("von");
        QTest::addColumn<qint64>("bis");
        QTest::addColumn<qint64>("erste");
        QTest::addColumn<qint64>("letzte");
        QTest::addColumn<QList<int>>("seiten");  // rows per page
        QTest::newRow("alle") << qint64(1) << qint64(150) << qint64(1) << qint64(150) << QList<int>{51, 66, 33};
        QTest::newRow("leeres von") << qint64(0) << qint64(51) << qint64(1) << qint64(51) << QList<int>{51};
        // Row 52 is the first that no longer fits below the heading, so it opens a second page.
        QTest::newRow("eine zeile mehr") << qint64(-3) << qint64(52) << qint64(1) << qint64(52) << QList<int>{51, 1};
        QTest::newRow("von hinter bis") << qint64(80) << qint64(20) << qint64(80) << qint64(20) << QList<int>{0};
        QTest::newRow("hinter dem ende") << qint64(151) << qint64(300) << qint64(151) << qint64(150) << QList<int>{0};
    }
    void druckZeilenwahl() {
        QFETCH(qint64, von);
        QFETCH(qint64, bis);
        QFETCH(qint64, erste);
        QFETCH(qint64, letzte);
        QFETCH(QList<int>, seiten);
        TestEnv env;
        Messdatei d;
        d.ausDaten(Werte(150));
        const Tabellendruck druck = TabellendruckBilden(d, 1, QString(), von, bis, Usa);
        QCOMPARE(druck.erste, erste);
        QCOMPARE(druck.letzte, letzte);
        QList<int> zeilen;
        // What is left after taking off the 20 heading lines on the first page, or the two blank
        // lines on a later one, is the number of rows.
        for (int i = 0; i < druck.seiten.size(); ++i) zeilen << int(druck.seiten[i].size()) - (i == 0 ? 20 : 2);
        QCOMPARE(zeilen, seiten);
    }

    // Extremes, address, unit and values must come from device 2, whose settings differ from those
    // of device 1. Language 0 gives the German words, and the German locale gives the decimal
    // comma.
    void druckDesZweitenGeraets() {
        TestEnv env;
        G.Sprache = 0;
        Q12Builder bau = Bau(2);
        bau.schritt({Datensatz{0, 20.0f, 0, 950}, Datensatz{0, 70.5f, 0, 3050}});
        Messdatei d;
        d.ausDaten(bau.bytes());
        const Tabellendruck druck = TabellendruckBilden(d, 2, QString(), 1, 1, Deutschland);
        const QList<Druckzeile>& s = druck.seiten[0];
        QCOMPARE(s[5].text, QStringLiteral("          Gerät  :  2"));
        QCOMPARE(s[10].text, QStringLiteral("          MIN :  -50,0 °F"));
        QCOMPARE(s[13].text, QStringLiteral("          Geräteadresse     : 12"));
        QVERIFY2(s[20].text.endsWith(QStringLiteral("  70,5 °F  1,050 (K)")), qPrintable(s[20].text));
    }

    // The second number given to einrichten is the height in lines, of which seven are not
    // available for rows: 40 leave 33 and 10 leave 3. A table shorter than that shows as many rows
    // as it has. The large step is one less than the rows per page.
    void blaetternKlein() {
        // Up to 32,200 rows the bar's position is the first row.
        Tabellenblättern b;
        b.einrichten(100, 40);
        QCOMPARE(b.maximum(), 100);
        QCOMPARE(b.zeilenProSeite(), 33);
        QCOMPARE(b.großerSchritt(), 32);
        auto a = b.geändert(37);
        QVERIFY(a.zeichnen && !a.setzen);
        QCOMPARE(b.ersteZeile(), 37);
        b.ziehen(50);
        QCOMPARE(b.ersteZeile(), 50);
        b.einrichten(10, 40);
        QCOMPARE(b.zeilenProSeite(), 10);
        QCOMPARE(b.maximum(), 10);
        b.einrichten(32199, 10);
        QCOMPARE(b.maximum(), 32199);
        QCOMPARE(b.zeilenProSeite(), 3);
        QCOMPARE(b.großerSchritt(), 2);
        // 32,200 rows: the long bar, but still the position as row.
        b.einrichten(32200, 40);
        QCOMPARE(b.maximum(), 32500);
        b.ziehen(32500);
        // The bar is longer than the table here, so positions past 32200 stay on the last row.
        QCOMPARE(b.ersteZeile(), 32200);
        b.geändert(1000);
        QCOMPARE(b.ersteZeile(), 1000);
    }

    // Beyond 32,200 rows the bar is too short to have one position per row. Row r then stands at r
    // / rows * 32200 + 300, with the fraction dropped, and a change is read as a step relative to
    // the bar's last position. If the bar has to be moved to fit the row, setzen holds the
    // position, and the change that this causes must be passed back to geändert, which ignores it
    // once.
    void blaetternGross() {
        Tabellenblättern b;
        b.einrichten(40000, 40);
        QCOMPARE(b.minimum(), 1);
        QCOMPARE(b.maximum(), 32500);
        QCOMPARE(b.zeilenProSeite(), 33);
        QCOMPARE(b.großerSchritt(), 32);
        QCOMPARE(b.ersteZeile(), 1);

        // One step down: one row; the bar goes where row 2 stands, and the
        // change that causes is passed over.
        auto a = b.geändert(2);
        QCOMPARE(b.ersteZeile(), 2);
        QVERIFY(a.zeichnen);
        QCOMPARE(a.setzen, std::optional<int>(301));  // 2 / 40000 * 32200 + 300
        a = b.geändert(301);
        QVERIFY(!a.zeichnen && !a.setzen);
        QCOMPARE(b.ersteZeile(), 2);

        // Row 3 stands at 302, where the step put the bar: nothing to set, and
        // the next step is not passed over.
        a = b.geändert(302);
        QCOMPARE(b.ersteZeile(), 3);
        QVERIFY(a.zeichnen && !a.setzen);
        a = b.geändert(303);
        QCOMPARE(b.ersteZeile(), 4);

        // A page step: rows per page − 2.
        a = b.geändert(303 + 32);
        // The bar moved by 32, its large step, but the table moves by 33 - 2 = 31 rows, from row 4
        // to row 35.
        QCOMPARE(b.ersteZeile(), 4 + 31);
        QCOMPARE(a.setzen, std::optional<int>(328));  // 35 / 40000 * 32200 + 300 = 328.2
        b.geändert(328);
        a = b.geändert(328 - 32);
        QCOMPARE(b.ersteZeile(), 4);
        // Hands back the change caused by setting the bar. Without it the next real step would be
        // the one passed over.
        b.geändert(*a.setzen);
        a = b.geändert(1);  // a page up from near the top stops at row 1
        QCOMPARE(b.ersteZeile(), 1);
        // Row 1 gives 1 / 40000 * 32200 + 300 = 300.8, cut to 300.
        QCOMPARE(a.setzen, std::optional<int>(300));
        b.geändert(300);

        // Dragging picks the row in proportion; the end of the drag is a
        // change of nothing, after which the bar snaps to the row.
        b.ziehen(16100);
        // While dragging, the row is position / 32200 * rows without the offset of 300: 16100
        // gives 20000. The bar's proper place for that row is 300 higher, so it moves to 16400
        // when the drag ends.
        QCOMPARE(b.ersteZeile(), 20000);
        a = b.geändert(16100);
        QCOMPARE(b.ersteZeile(), 20000);
        QCOMPARE(a.setzen, std::optional<int>(16400));
        b.geändert(16400);
        // Position 1 is row 1, the end the last row.
        b.ziehen(1);
        QCOMPARE(b.ersteZeile(), 1);
        b.ziehen(32500);
        // The proportion alone would give a row beyond 40000, so it is held at the last one. That
        // row's own place is 32500 too, and there is nothing to set afterwards.
        QCOMPARE(b.ersteZeile(), 40000);
        a = b.geändert(32500);
        QVERIFY(a.zeichnen && !a.setzen);
        QCOMPARE(b.ersteZeile(), 40000);
        b.geändert(32499);
        QCOMPARE(b.ersteZeile(), 39999);

        // A resize starts again at row 1.
        a = b.neueGröße(20, 32500);
        // A height of 20 lines leaves 13 rows. The bar stood at 32500 and has to go to 1, and the
        // change that follows from this is again ignored, so nothing is drawn for it.
        QCOMPARE(b.ersteZeile(), 1);
        QCOMPARE(b.zeilenProSeite(), 13);
        QCOMPARE(a.setzen, std::optional<int>(1));
        QVERIFY(!b.geändert(1).zeichnen);
    }
};

QTEST_GUILESS_MAIN(TstTabelle)
#include "tst_tabelle.moc"

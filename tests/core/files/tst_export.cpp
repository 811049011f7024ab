/*
 * Checks the text and CSV exports byte by byte, from measured files that Q12Builder makes in
 * memory. Text and the tests load such bytes into a Messdatei, run TextExportSchreiben or
 * CsvExportSchreiben into a buffer, file or limited device, and compare the output and the
 * returned ExportErgebnis. The faster number and time formatting is held against the slower
 * pattern and locale code it must agree with. The language comes from the global G.Sprache, which
 * init resets before each test, while number and date style come from the QLocale passed in. CSV
 * times also need the time zone that initTestCase sets.
 */
#include <QtTest>

#include <ctime>

#include <limits>
#include <random>

#include "core/base/Arith.h"
#include "core/base/Global.h"
#include "core/base/Windows1252.h"
#include "core/files/CsvExport.h"
#include "core/files/Messdatei.h"
#include "core/files/Tabellenzeile.h"
#include "core/files/Textexport.h"
#include "core/files/Zeitschablone.h"
#include "support/Q12Builder.h"
#include "support/TestEnv.h"
#include "support/VollesDateisystem.h"

namespace {

const QLocale Usa(QLocale::English, QLocale::UnitedStates);
const QLocale Deutschland(QLocale::German, QLocale::Germany);

// 2026-03-02 12:00 to 18:00; device 1 at address 07 in °C, device 2 at 12 in °F.
Q12Builder Bau(int geräte) {
    Q12Builder bau(geräte, QDateTime(QDate(2026, 3, 2), QTime(12, 0)), QDateTime(QDate(2026, 3, 2), QTime(18, 0)));
    bau.gerät(1, 1234.5f, 600.0f, 'C', 7);
    if (geräte == 2) bau.gerät(2, 99.0f, -50.0f, 'F', 12, " 1.0 s  ", " 5 s    ");
    return bau;
}

// Three records: a reading a day after the start, over range with a ratio
// code at noon, a reading below zero at midnight.
QByteArray DreiWerte() {
    // 3723456 ms is 1:02:03.456, 43200000 ms is noon. The first field of each record is the day
    // offset from the start, so the third record is dated before the other two.
    return Bau(1)
        .schritt({Datensatz{1, 812.34f, 3723456, 950}})
        .schritt({Datensatz{1, 8888.0f, 43200000, 3050}})
        .schritt({Datensatz{0, -12.5f, 0, 1000}})
        .bytes();
}

QByteArray Gleichmäßig(int geräte, int n) {
    Q12Builder bau = Bau(geräte);
    for (int k = 0; k < n; ++k) {
        // From 10:00 on, every 100 ms. Day and device settings stay the same, so the size of the
        // output depends on n almost alone.
        const qint32 ms = 36000000 + 100 * k;
        if (geräte == 1) bau.schritt(0, ms, {900.0f + k % 50});
        else bau.schritt(0, ms, {900.0f + k % 50, 100.0f});
    }
    return bau.bytes();
}

// Hands back whatever was written, even when the export did not finish; a caller who cares asks
// for the result through ergebnis.
QByteArray Text(const QByteArray& datei, const QLocale& locale, ExportErgebnis* ergebnis = nullptr) {
    Messdatei d;
    d.ausDaten(datei);
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    const ExportErgebnis e = TextExportSchreiben(d, puffer, locale);
    if (ergebnis) *ergebnis = e;
    return puffer.data();
}

// Takes so many bytes, then refuses, as a disk that runs full.
class Begrenzt : public QIODevice {
public:
    explicit Begrenzt(qint64 platz) : platz_(platz) { open(WriteOnly); }
    QByteArray daten;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* d, qint64 n) override {
        // A piece that does not fit is refused whole: with room for 1000 bytes and 990 held, a
        // write of 20 leaves the 990 as they are.
        if (daten.size() + n > platz_) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        daten.append(d, n);
        return n;
    }

private:
    qint64 platz_;
};

}  // namespace

class TstExport : public QObject {
    Q_OBJECT
private slots:
    // Central European time: the CSV's offsets are known.
    void initTestCase() {
        // One hour ahead of UTC, two in summer: forward on the last Sunday of March at 2:00, back
        // on the last Sunday of October at 3:00. Spelled out as a rule, it does not depend on the
        // zone files installed.
        qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
        // Without this call the C library may go on with the zone it read earlier.
        tzset();
    }

    // Runs before each test function, so the French set in spracheUndLocale does not reach the
    // tests after it.
    void init() { G.Sprache = 1; }

    void einGeraetBytegenau() {
        // No device line and no empty line with one device; TAB fields, CR LF,
        // "°" as the single byte B0.
        const QString erwartet = QStringLiteral(
            "\t\t\t\tCount:\t3\r\n"
            "\t\t\t\tStart: \t3/2/26\t12:00:00\r\n"
            "\t\t\t\tStop:  \t3/2/26\t18:00:00\r\n"
            "\t\t\t\tAD=    \t07\r\n"
            "\t\t\t\tt90=   \t0.25 s\r\n"
            "\t\t\t\ttCL=   \tOFF   \r\n"
            "\t\t\t\tMin:   \t600.0 °C\r\n"
            "\t\t\t\tMax:   \t1234.5 °C\r\n"
            "                \t               \t            \tSeconds\r\n"
            "             No.\tDate      \tTime      \tafter 0:00\tTemp.\t      \tEmi\r\n"
            "               1\t3/3/26\t1:02:03 AM\t 3723.456\t 812.3\t °C\t0.950\r\n"
            "               2\t3/3/26\t12:00:00 PM\t43200.000\t over \t °C\t1.050 (K)\r\n"
            "               3\t3/2/26\t12:00:00 AM\t    0.000\t -12.5\t °C\t1.000\r\n");
        ExportErgebnis e{};
        const QByteArray text = Text(DreiWerte(), Usa, &e);
        QCOMPARE(e, ExportErgebnis::Fertig);
        QCOMPARE(text, erwartet.toLatin1());
        // The literal is split because C is a hex digit too and would otherwise be read as part of
        // the escape. The same goes for "\xE9" before "but" further down.
        QVERIFY(text.contains("\xB0""C"));
    }

    void spracheUndLocale() {
        // French labels with a German locale: words follow G.Sprache, while decimal comma and date
        // order follow the locale, and neither may drag the other along.
        G.Sprache = 2;
        const QByteArray text = Text(DreiWerte(), Deutschland);
        QVERIFY(text.contains("\t\t\t\tD\xE9""but: \t02.03.26\t12:00:00\r\n"));
        QVERIFY(text.contains("                \t               \t            \tSecondes\r\n"));
        QVERIFY2(text.contains("               1\t03.03.26\t01:02:03\t 3723,456\t 812,3\t \xB0""C\t0,950\r\n"), text.constData());
        // The extremes in the head take the decimal comma just as the rows do.
        QVERIFY(text.contains("\tMin:   \t600,0 \xB0""C\r\n"));
    }

    void zweiGeraeteInBloecken() {
        // Each step holds both devices side by side in the file, while the export writes all of
        // device 1 before device 2, so the records must be sorted apart.
        const QByteArray datei = Bau(2)
                                     .schritt({Datensatz{0, 20.0f, 1000, 950}, Datensatz{0, 70.5f, 1000, 3050}})
                                     .schritt({Datensatz{0, 21.0f, 2000, 950}, Datensatz{0, 71.5f, 2000, 3050}})
                                     .bytes();
        const QList<QByteArray> zeilen = Text(datei, Usa).split('\n');
        // 1 + 8 + 2 + 2 + 1 lines per device, and what follows the last CR LF.
        QCOMPARE(zeilen.size(), 2 * 14 + 1);
        QCOMPARE(zeilen[0], QByteArray("No:    \t1\r"));
        QVERIFY2(zeilen[11].endsWith("\t  20.0\t \xB0""C\t0.950\r"), zeilen[11].constData());
        QCOMPARE(zeilen[13], QByteArray("\r"));
        QCOMPARE(zeilen[14], QByteArray("No:    \t2\r"));
        QCOMPARE(zeilen[15], QByteArray("\t\t\t\tCount:\t2\r"));
        QCOMPARE(zeilen[18], QByteArray("\t\t\t\tAD=    \t12\r"));
        QCOMPARE(zeilen[21], QByteArray("\t\t\t\tMin:   \t-50.0 \xB0""F\r"));
        // 14 lines of device 1, then 12 more: the second record of device 2, with its own unit and
        // a ratio code of 3050 shown as 1.050 (K).
        QVERIFY2(zeilen[26].endsWith("\t  71.5\t \xB0""F\t1.050 (K)\r"), zeilen[26].constData());
        QCOMPARE(zeilen[27], QByteArray("\r"));
        QCOMPARE(zeilen[28], QByteArray());
    }

    void anzahlMitTausendertrenner() {
        const QByteArray text = Text(Gleichmäßig(1, 12345), Usa);
        QVERIFY(text.startsWith("\t\t\t\tCount:\t12,345\r\n"));
        // One device has neither a device line nor an empty line at the end, so 8 lines of head, 2
        // of titles and the records make up the whole text.
        QCOMPARE(text.count("\r\n"), 8 + 2 + 12345);
        // The running number has no thousands separator, unlike the count in the head, and is
        // filled up to 16 characters.
        QVERIFY(text.contains("\n           12345\t"));
    }

    void schnelleZahlenWieDasMuster() {
        // The export formats numbers by hand; they must read as the pattern
        // code writes them, halves, negatives and large values included.
        const Tabellenformat usa(Usa), de(Deutschland);
        QList<float> werte = {0.0f, -0.0f, 0.05f, -0.04f, -0.05f, 0.25f, 812.35f, 1234.45f, 7776.5f, 99999.95f,
                              1e7f, -1e9f, 3.4e38f, std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::infinity(), 1e-30f};
        // A fixed seed, so each run tries the same values and a failure can be repeated.
        std::mt19937 zufall(12);
        std::uniform_real_distribution<float> breit(-400.0f, 4000.0f);
        // The second value of each pair is rounded to a twentieth. Half of those land next to the
        // middle between two tenths, such as 812.35, where the rounding direction decides.
        for (int i = 0; i < 100000; ++i) werte << breit(zufall) << std::round(breit(zufall) * 20) / 20;
        for (float w : werte) {
            // Values are set right in at least 6 characters; longer ones are not cut.
            QCOMPARE(usa.temperatur(w), arith::Format(w, QStringLiteral("###0.0")).rightJustified(6, u' '));
            QCOMPARE(de.temperatur(w), arith::Format(w, QStringLiteral("###0.0"), u',').rightJustified(6, u' '));
        }
        for (qint32 ms : {0, 1, 999, 1000, 3723456, 86399999, -1, -1500, std::numeric_limits<qint32>::min()}) {
            QCOMPARE(usa.sekunden(ms), arith::Format(ms / 1000.0, QStringLiteral("####0.000")).rightJustified(9, u' '));
        }
        // 2000 and 2001 stand on either side of the border between the two kinds of code: 2000
        // reads 2.000, 2001 reads 0.001 (K).
        for (int code : {0, 1, 950, 1000, 2000, 2001, 3050, 32767, -5, -32768}) {
            const QString erwartet = code > 2000
                                         ? arith::Format((code - 2000) / 1000.0, QStringLiteral("0.000")) + QStringLiteral(" (K)")
                                         : arith::Format(code / 1000.0, QStringLiteral("0.000"));
            QCOMPARE(usa.emissivität(code), erwartet);
        }
    }

    // The times of day the export writes from one text per hour read as the
    // locale writes them, every second of the day; where a locale's format
    // keeps no places through an hour, the export formats as before.
    void zeitenWieDieLocale() {
        int geschrieben = 0;
        for (const QLocale& locale : {Usa, Deutschland, QLocale(QLocale::Finnish, QLocale::Finland), QLocale(QLocale::Korean, QLocale::SouthKorea),
                                      QLocale(QLocale::Arabic, QLocale::Egypt), QLocale(QLocale::Chinese, QLocale::China),
                                      QLocale(QLocale::Bulgarian, QLocale::Bulgaria)}) {
            const Tabellenformat format(locale);
            const Zeitschablone schablone(format);
            // A locale whose times do not fit the template is left out here, and the count after
            // the loop keeps the test from passing with too few of them.
            if (!schablone.kann()) continue;
            ++geschrieben;
            for (qint32 s = 0; s < 86400; ++s) {
                char text[Zeitschablone::Länge + 8];
                // The 999 ms must be dropped, not rounded up: 0:59:59.999 still reads as 0:59:59.
                // The last call gives 86399999, the final millisecond of the day.
                const char* ende = schablone.schreiben(text, s * 1000 + 999);
                QByteArray soll;
                // The template writes finished bytes, so the locale's text has to go through the
                // same code page before the two can be compared.
                Windows1252Anhängen(soll, format.zeitText(s * 1000));
                // The text has no terminator; its length follows from the returned end.
                QVERIFY2(QByteArray(text, ende - text) == soll, qPrintable(locale.name() + u' ' + QString::fromLatin1(soll)));
            }
        }
        // At least the locales whose times are digits and separators.
        QVERIFY(geschrieben >= 3);
        QVERIFY(Zeitschablone(Tabellenformat(Usa)).kann() && Zeitschablone(Tabellenformat(Deutschland)).kann());
    }

    void abbrechenLaesstDasGeschriebene() {
        const QByteArray datei = Gleichmäßig(2, 20000);
        const QByteArray ganz = Text(datei, Usa);
        Messdatei d;
        d.ausDaten(datei);
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        QList<int> gemeldet;
        const ExportErgebnis e = TextExportSchreiben(d, puffer, Usa, [&](int p) {
            gemeldet << p;
            // Returning false asks the export to stop, here at the first report of 60 or more.
            return p < 60;
        });
        QCOMPARE(e, ExportErgebnis::Abgebrochen);
        // Device 1 takes the first half of the way.
        QVERIFY(gemeldet.contains(50));
        // No report comes after the one that was refused.
        QCOMPARE(gemeldet.last(), 60);
        QVERIFY(std::is_sorted(gemeldet.begin(), gemeldet.end()));
        const QByteArray teil = puffer.data();
        // At 60 percent all of device 1 and a part of device 2 are written, hence more than half
        // and less than the whole.
        QVERIFY(teil.size() > ganz.size() / 2 && teil.size() < ganz.size());
        QVERIFY(ganz.startsWith(teil));
        // The export stops between lines, so what is left behind can still be read row by row.
        QVERIFY(teil.endsWith("\r\n"));
    }

    void schreibfehlerWirdGemeldet() {
        Messdatei d;
        d.ausDaten(Gleichmäßig(1, 50000));
        // 50000 rows of some 64 bytes make about 3 MB, so 1 MiB runs out in the middle of the
        // records.
        Begrenzt ziel(1 << 20);
        QString fehler;
        QCOMPARE(TextExportSchreiben(d, ziel, Usa, {}, &fehler), ExportErgebnis::Schreibfehler);
        // The text is the one the device itself set, passed on unchanged.
        QCOMPARE(fehler, QStringLiteral("No space left on device"));
        Begrenzt csvZiel(1000);
        QCOMPARE(CsvExportSchreiben(d, csvZiel, {}, &fehler), ExportErgebnis::Schreibfehler);
    }

    void vollePlatte() {
        // The last piece sits in the file's own buffer: the flush finds the full disk.
        VOLLES_DATEISYSTEM(platte, 64 * 1024);
        Messdatei d;
        // 3000 rows come to roughly 190 KB, well over the 64 KiB of the file system.
        d.ausDaten(Gleichmäßig(1, 3000));
        QFile f(platte.datei(QStringLiteral("aus.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QString fehler;
        QCOMPARE(TextExportSchreiben(d, f, Usa, {}, &fehler), ExportErgebnis::Schreibfehler);
        QVERIFY(!fehler.isEmpty());
    }

    void beschaedigteDatei() {
        // A header that promises ten steps, six whole records and a cut-off
        // seventh: the six are exported and counted, nothing is read past the end.
        Q12Builder sieben = Bau(1);
        for (int k = 0; k < 7; ++k) sieben.schritt(0, 1000 * k, {800.0f + k});
        // The builder would give the true number of steps; here the header is made to say 10.
        QByteArray datei = sieben.anzahl(10).bytes();
        // The seventh record keeps 7 of its 11 bytes and so does not count.
        datei.chop(4);
        Messdatei d;
        d.ausDaten(datei);
        QVERIFY(d.schaden() != Messdatei::Schaden::Keiner);
        QBuffer text, csv;
        text.open(QIODevice::WriteOnly);
        csv.open(QIODevice::WriteOnly);
        QCOMPARE(TextExportSchreiben(d, text, Usa), ExportErgebnis::Fertig);
        QCOMPARE(CsvExportSchreiben(d, csv), ExportErgebnis::Fertig);
        // The head gives the number of records exported, not the 10 the header promises.
        QVERIFY(text.data().startsWith("\t\t\t\tCount:\t6\r\n"));
        // 805.0 is the value for k = 5, the sixth record, and nothing follows it.
        QVERIFY(text.data().endsWith("\t 805.0\t \xB0""C\t0.950\r\n"));
        QCOMPARE(csv.data().count('\n'), 1 + 6);
    }

    void csvNichtZahlen_data() {
        QTest::addColumn<float>("wert");
        QTest::addColumn<QByteArray>("zeile");
        // What no tenth can show: an empty temperature, and in the code column
        // the text the other outputs show for it, so that a reader tells it
        // from a reading.
        QTest::newRow("nan") << std::numeric_limits<float>::quiet_NaN() << QByteArray(",1,,C,0.950,,nan");
        QTest::newRow("unendlich") << std::numeric_limits<float>::infinity() << QByteArray(",1,,C,0.950,,inf");
        QTest::newRow("minus unendlich") << -std::numeric_limits<float>::infinity() << QByteArray(",1,,C,0.950,,-inf");
        // Finite, yet too large to be given in tenths, so it is treated like the values that are
        // no numbers.
        QTest::newRow("1e30") << 1e30f << QByteArray(",1,,C,0.950,,1e+30");
        QTest::newRow("lesbar") << 1234.5f << QByteArray(",1,1234.5,C,0.950,,");
    }
    void csvNichtZahlen() {
        QFETCH(float, wert);
        QFETCH(QByteArray, zeile);
        Messdatei d;
        d.ausDaten(Bau(1).schritt(0, 3723456, {wert}).bytes());
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        QCOMPARE(CsvExportSchreiben(d, puffer), ExportErgebnis::Fertig);
        // Row 0 holds the column names. The expected rest is device, temperature, unit,
        // emissivity, k factor and code, in that order.
        QCOMPARE(puffer.data().split('\n').value(1), QByteArray("2026-03-02T01:02:03.456+01:00") + zeile);
    }

    // Every time carries the offset of local time from UTC at its hour, as
    // the MQTT payload's does: winter and summer time on either side of the
    // change in March, a day offset into summer, the hour that does not
    // exist when clocks go forward taken as summer time.
    void csvVersatz_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("zeitMs");
        QTest::addColumn<QByteArray>("zeit");
        QTest::newRow("winter") << 0 << 3600000 + 1800000 << QByteArray("2026-03-29T01:30:00.000+01:00");
        // 7199999 ms is 1:59:59.999, the last instant before the clocks jump from 2:00 to 3:00.
        QTest::newRow("last winter ms") << 0 << 7199999 << QByteArray("2026-03-29T01:59:59.999+01:00");
        QTest::newRow("summer") << 0 << 3 * 3600000 << QByteArray("2026-03-29T03:00:00.000+02:00");
        QTest::newRow("next day") << 1 << 12 * 3600000 << QByteArray("2026-03-30T12:00:00.000+02:00");
        // Day 210 after 29 March is 25 October, the day the clocks go back; at 3:00 winter time
        // holds again. The offset must follow the record's date, not that of the start.
        QTest::newRow("october") << 210 << 3 * 3600000 << QByteArray("2026-10-25T03:00:00.000+01:00");
    }
    void csvVersatz() {
        QFETCH(int, tag);
        QFETCH(int, zeitMs);
        QFETCH(QByteArray, zeit);
        Q12Builder b(1, QDateTime(QDate(2026, 3, 29), QTime(0, 0)), QDateTime(QDate(2026, 10, 26), QTime(0, 0)));
        b.gerät(1, 1100.0f, 900.0f);
        Messdatei d;
        // tag is the day offset stored in the record; the exporter adds it to the start date in
        // the header.
        d.ausDaten(b.schritt(tag, zeitMs, {1000.0f}).bytes());
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        QCOMPARE(CsvExportSchreiben(d, puffer), ExportErgebnis::Fertig);
        QCOMPARE(puffer.data().split('\n').value(1), zeit + ",1,1000.0,C,0.950,,");
        // The logger's and the network's rows are the same.
        QCOMPARE(CsvZeile(QDate(2026, 3, 29), 1, Datensatz{tag, 1000.0f, zeitMs, 950}, false), zeit + ",1,1000.0,C,0.950,,");
    }

    void csvMitPythonGelesen() {
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        QVERIFY2(!python.isEmpty(), "python3 is installed by scripts/deps.sh");
        // The three steps lie around midnight, 23:59:59.999 on one day and 00:00:00.005 on the
        // next, so a day offset that is lost or added twice shows.
        const QByteArray datei = Bau(2)
                                     .schritt({Datensatz{0, 1012.5f, 86399999, 950}, Datensatz{0, 8888.0f, 86399999, 3050}})
                                     .schritt({Datensatz{1, 8000.0f, 5, 1000}, Datensatz{1, -12.25f, 5, 950}})
                                     .schritt({Datensatz{1, 7777.0f, 3723456, 950}, Datensatz{1, 7555.0f, 3723456, 950}})
                                     .bytes();
        TestEnv env;
        Messdatei d;
        d.ausDaten(datei);
        QFile f(env.datei(QStringLiteral("werte.csv")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(CsvExportSchreiben(d, f), ExportErgebnis::Fertig);
        // Closing flushes the buffer; Python would otherwise find a file that lacks its last rows.
        f.close();
        // Each row as Python's csv module and datetime read it, joined by "|";
        // the time as the instant in UTC.
        QProcess p;
        // Rows are read by column name, so a renamed column fails here. An empty temperature
        // becomes None, since float would not accept it.
        p.start(python, {QStringLiteral("-c"), QStringLiteral(
                                                   "import csv, sys, datetime\n"
                                                   "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                                   "    for r in csv.DictReader(f):\n"
                                                   "        t = datetime.datetime.fromisoformat(r['time'])\n"
                                                   "        temp = float(r['temperature']) if r['temperature'] else None\n"
                                                   "        t = t.astimezone(datetime.timezone.utc)\n"
                                                   "        print('|'.join([t.isoformat(timespec='milliseconds'), r['device'],\n"
                                                   "              repr(temp), r['unit'], r['emissivity'], r['k_factor'], r['code']]))\n"),
                         f.fileName()});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        const QStringList zeilen = QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(u'\n');
        // Local time is an hour ahead, so 23:59:59.999 becomes 22:59:59.999 and the record at 5 ms
        // past midnight falls on the day before in UTC. 8888, 8000, 7777 and 7555 appear as OVER,
        // PILT, WAIT and ERR1 with no temperature, and -12.25, exactly between two tenths, is
        // rounded away from zero to -12.3.
        const QStringList erwartet = {
            QStringLiteral("2026-03-02T22:59:59.999+00:00|1|1012.5|C|0.950||"),
            QStringLiteral("2026-03-02T22:59:59.999+00:00|2|None|F||1.050|OVER"),
            QStringLiteral("2026-03-02T23:00:00.005+00:00|1|None|C|1.000||PILT"),
            QStringLiteral("2026-03-02T23:00:00.005+00:00|2|-12.3|F|0.950||"),
            QStringLiteral("2026-03-03T00:02:03.456+00:00|1|None|C|0.950||WAIT"),
            QStringLiteral("2026-03-03T00:02:03.456+00:00|2|None|F|0.950||ERR1"),
        };
        QCOMPARE(zeilen, erwartet);
    }
};

QTEST_GUILESS_MAIN(TstExport)
#include "tst_export.moc"

/*
 * Drives a simulated serial measuring device with two-letter commands and compares its replies
 * with values worked out by hand. The table-driven cases build a fresh device, send a command and
 * read the setting back, either straight through the device or as framed bytes through a simulated
 * line. Time comes from the clock in the test environment, which the tests move forward by hand,
 * so restarts, heating and pours take no real time. Device fields such as the status text, the
 * unit or the base range are often written directly, to reach a state before the first command is
 * sent. Replies carry numbers as hex, decimal or tenths depending on the command, so the expected
 * bytes have to be read with the command in mind.
 */
#include <QtTest>
#include <cerrno>
#include <cstring>

#include "sim/Device.h"
#include "sim/Line.h"
#include "sim/Options.h"
#include "sim/Pseudoterminal.h"
#include "support/TestEnv.h"

namespace {

// The reply as the line carries it; a silent device shows as "(silent)".
QByteArray Antwort(SimDevice& g, const QString& befehl, const QString& wert = QString()) {
    // The device returns an empty optional when it stays silent. Turning that into a visible word
    // keeps silence apart from a refusal ("no") in the tables and in failure messages.
    return g.antworte(befehl, wert).value_or(QByteArrayLiteral("(silent)"));
}

// Everything the line sends back for these characters at this speed.
QByteArray Zurück(SimLine& leitung, const QByteArray& zeichen, int baud = 19200) {
    // The line hands back its output in pieces. Only their bytes are joined here, so a test sees
    // what is sent, not how it is split up. Silence is an empty array on this path, not the word
    // that the direct path uses.
    QByteArray alles;
    for (const Antwortstück& stück : leitung.empfange(zeichen, baud)) alles += stück.daten;
    return alles;
}

// A reading as "ms" gives it, in degrees.
double Grad(SimDevice& g) { return Antwort(g, QStringLiteral("ms")).toDouble() / 10; }

// The raw access command letters: "e" and the guard byte.
QString Roh(int schutzbyte = 0x1B) { return QStringLiteral("e") + QChar(schutzbyte); }

}  // namespace

// Qt Test runs the private slots and feeds a slot from the one of the same name ending in _data.
// The class has no fields, and the tests with a device build their own environment and device, so
// no setting carries over from one row to the next. The type in a QFETCH has to match the type
// given to addColumn for that column.
class TstSimDevice : public QObject {
    Q_OBJECT
private slots:
    // A system without devpts (a fresh chroot) says what is missing, not
    // just "No such file or directory".
    void ohnePseudoterminale() {
        // An empty directory stands in for the pseudoterminal directory. It has no ptmx entry, and
        // that is what turns a bare ENOENT into the longer advice.
        QTemporaryDir ohne;
        const QString text = PseudoterminalFehler(ENOENT, ohne.path());
        QVERIFY2(text.contains(ohne.path() + QStringLiteral(" is not mounted")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("mount --bind /dev/pts")));
        // The counterpart: with a ptmx entry present the same error code has to give the plain
        // system text. An ordinary file is enough for this, so the test needs no device node and
        // no special rights.
        QTemporaryDir mit;
        QFile ptmx(mit.filePath(QStringLiteral("ptmx")));
        QVERIFY(ptmx.open(QIODevice::WriteOnly));
        QCOMPARE(PseudoterminalFehler(ENOENT, mit.path()), QString::fromLocal8Bit(std::strerror(ENOENT)));
    }

    // What a simulated device reads of an object of 1000 °C.
    void emissivitaet_data() {
        // The object's own emissivity is 0.95 in all rows. The rows vary only what the device is
        // told, and the last column is the temperature it should then report.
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
        // Set higher than the object's, the reading falls: 1/T = 1/1273.15 K + 1.55/14388 ·
        // ln(1.00/0.95) = 0.00079098, so T is 1264.3 K or 991.1 °C.
        QTest::newRow("hoeher eingestellt") << "52" << 1000 << 1 << "1000" << 991.1;
        // Ratio mode: the emissivities cancel, only the ratio correction counts.
        QTest::newRow("quotient ohne korrektur") << "06" << 500 << 2 << "1000" << 1000.0;
        // The same emissivity of 500 per mille as in the row above, which still read 1000.0. The
        // drop of 52.6 degrees therefore comes from the ratio correction of 1050 per mille alone.
        QTest::newRow("quotient korrigiert") << "06" << 500 << 2 << "1050" << 947.4;
    }
    // Writes the settings into the fields instead of sending commands, so the conversion from true
    // to displayed temperature is tested without the range and format checks of the commands.
    void emissivitaet() {
        QFETCH(QString, typ);
        QFETCH(int, eingestellt);
        QFETCH(int, modus);
        QFETCH(QString, verhältnis);
        QFETCH(double, gelesen);
        TestEnv env;
        SimDevice g(typ, QStringLiteral("00"), 19200);
        g.gegenstandEmissivität = 0.95;
        // The source text fixes the temperature of the object, so the readings depend on nothing
        // but the settings made around it.
        g.quelle.lesen(QStringLiteral("constant:1000"));
        g.emissivität = eingestellt;
        g.kanalmodus = modus;
        g.verhältnis = verhältnis;
        // The reply counts tenths of a degree: "10307" is 1030.7.
        const double antwort = g.antworte(QStringLiteral("ms"), QString())->toDouble() / 10;
        // The expected value and the reply are both rounded to tenths, so they may lie up to 0.1
        // apart without an error. The tolerance sits just above that.
        QVERIFY2(std::abs(antwort - gelesen) <= 0.15, qPrintable(QString::number(antwort)));
    }

    // Both rows ask for 80 %, once as two digits in whole percent and once as four digits in
    // tenths. Which form a device takes depends on its type.
    void emissivitaetWirktUeberDenBefehl_data() {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("wert");
        QTest::newRow("ganze prozent") << "52" << "80";
        QTest::newRow("zehntel") << "70" << "0800";
    }
    void emissivitaetWirktUeberDenBefehl() {
        // The program's "em" changes what the device reads next.
        QFETCH(QString, typ);
        QFETCH(QString, wert);
        TestEnv env;
        SimDevice g(typ, QStringLiteral("00"), 19200);
        g.quelle.lesen(QStringLiteral("constant:1000"));
        // A new device is set to the emissivity its object has, so it starts out reading the true
        // 1000.0. This is the baseline for the rise checked below.
        QCOMPARE(g.antworte(QStringLiteral("ms"), QString()), QByteArray("10000"));
        QCOMPARE(Antwort(g, QStringLiteral("em"), wert), QByteArray("ok"));
        // Asks for a rise of more than 2.0 degrees instead of an exact value, so that one bound
        // serves both types. For type 52 the table of emissivitaet gives 30.7 degrees for the same
        // change.
        QVERIFY(g.antworte(QStringLiteral("ms"), QString())->toInt() > 10020);
    }

    // Replies to the reading commands of the parameter window, as the window
    // takes them apart.
    void lesen_data() {
        // A command without a value reads the current setting, and "?" asks for its limits. The
        // rows for "fh" and "la" send "0" to find out whether the type knows the command at all.
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QByteArray>("antwort");
        // The second digit is the highest index, not the count: "09" means the indices 0 to 9. In
        // aendern this type accordingly takes "9", while type 52 with "08" refuses it.
        QTest::newRow("06 zehn loeschzeiten") << "06" << "lz" << "?" << QByteArray("09");
        QTest::newRow("52 neun loeschzeiten") << "52" << "lz" << "?" << QByteArray("08");
        QTest::newRow("70 zweite tabelle") << "70" << "lz" << "?" << QByteArray("08");
        // Characters 2-3 the lowest, 5-7 the highest emissivity in percent.
        QTest::newRow("70 emi grenzen") << "70" << "em" << "?" << QByteArray("E10/100");
        QTest::newRow("64 emi grenzen") << "64" << "em" << "?" << QByteArray("E10/100");
        QTest::newRow("06 emi grenzen") << "06" << "em" << "?" << QByteArray("E05/100");
        QTest::newRow("07 emi grenzen") << "07" << "em" << "?" << QByteArray("E10/100");
        // Tenths of a percent; whole-percent devices as in their parameter string.
        QTest::newRow("76 emi zehntel") << "76" << "em" << "" << QByteArray("0950");
        QTest::newRow("06 emi zehntel 100") << "06" << "em" << "" << QByteArray("1000");
        QTest::newRow("52 emi prozent") << "52" << "em" << "" << QByteArray("95");
        // Two digits cannot hold 100, so whole-percent devices write 100 % as "00". It must not be
        // taken for zero when limits are checked.
        QTest::newRow("54 emi 100 prozent") << "54" << "em" << "" << QByteArray("00");
        QTest::newRow("80 ohne emi") << "80" << "em" << "" << QByteArray("no");
        // Temperatures here are four hex digits in whole degrees: 00FA is 250.
        QTest::newRow("75 schaltkontakt") << "75" << "sl" << "" << QByteArray("00FA");
        QTest::newRow("76 hysterese") << "76" << "hl" << "" << QByteArray("05");
        // Lowest and highest value in one reply, two hex digits each: 01 is 1 and 32 is 50. The
        // rows for "hl" in aendern test both ends of this range.
        QTest::newRow("76 hysterese grenzen") << "76" << "hl" << "?" << QByteArray("0132");
        QTest::newRow("52 ohne schaltkontakt") << "52" << "sl" << "" << QByteArray("no");
        QTest::newRow("07 grenzkontakt") << "07" << "s1" << "" << QByteArray("0320");
        // Two limits of four hex digits: 0258 is 600 and 0578 is 1400. The 0320 in the row above,
        // 800, lies between them.
        QTest::newRow("07 grenzkontakt grenzen") << "07" << "s1" << "?" << QByteArray("02580578");
        // Three fields of four hex digits in tenths of a degree: 1F40 is 800.0, 2EE0 is 1200.0 and
        // 0032 is a hysteresis of 5.0. Writing tests pick the fields out at characters 1, 5 and 9.
        QTest::newRow("80 sollwerte") << "80" << "sp" << "" << QByteArray("1F402EE00032");
        QTest::newRow("52 ohne sollwerte") << "52" << "sp" << "" << QByteArray("no");
        QTest::newRow("80 ohne ymax") << "80" << "Yx" << "" << QByteArray("no");
        QTest::newRow("70 maximum") << "70" << "mi" << "" << QByteArray("0");
        // FF9D is -99 as a signed 16-bit number. It marks automatic compensation and is not a
        // temperature, so it lies outside the values that can be set.
        QTest::newRow("70 automatisch") << "70" << "ut" << "" << QByteArray("FF9D");
        QTest::newRow("63 kompensation") << "63" << "ut" << "" << QByteArray("FF9D");
        QTest::newRow("52 ohne max min") << "52" << "mi" << "" << QByteArray("no");
        // The highest index of the baud command. Not every index up to it is a speed: umstellen
        // shows that 7 is refused while 8 gives 115200.
        QTest::newRow("06 baud grenzen") << "06" << "br" << "?" << QByteArray("08");
        QTest::newRow("75 sensor") << "75" << "se" << "" << QByteArray("10201020");
        // The unit options stay only where "fh" is answered "ok".
        QTest::newRow("52 fh0") << "52" << "fh" << "0" << QByteArray("ok");
        QTest::newRow("70 fh0") << "70" << "fh" << "0" << QByteArray("ok");
        QTest::newRow("16 fh0") << "16" << "fh" << "0" << QByteArray("no");
        // The pilot-light probe.
        QTest::newRow("06 la0") << "06" << "la" << "0" << QByteArray("ok");
        QTest::newRow("72 la0") << "72" << "la" << "0" << QByteArray("ok");
        QTest::newRow("57 la0") << "57" << "la" << "0" << QByteArray("no");
        QTest::newRow("80 la0") << "80" << "la" << "0" << QByteArray("no");
    }
    void lesen() {
        QFETCH(QString, typ);
        QFETCH(QString, befehl);
        QFETCH(QString, wert);
        QFETCH(QByteArray, antwort);
        TestEnv env;
        // Nothing is set on the device before the question, so the table also fixes the starting
        // values. The refused rows in aendern expect the same ones, such as 0950, 00FA and FF9D.
        SimDevice g(typ, QStringLiteral("00"), 19200);
        QCOMPARE(Antwort(g, befehl, wert), antwort);
    }

    // A change answered "ok" shows in what the device reports next; one
    // answered "no" leaves it as it was.
    void aendern_data() {
        // One row sends a setting, checks the answer and then looks at one place in a second
        // reply. For a refused value the expected text is the starting value, which proves that
        // nothing was stored.
        QTest::addColumn<QString>("typ");
        QTest::addColumn<bool>("fahrenheit");
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QString>("lesen");   // command and value of the read-back
        QTest::addColumn<int>("ab");          // its first character to compare (1-based)
        QTest::addColumn<QByteArray>("gelesen");
        // Shortens the rows to plain literals. The unit comes last so that it can be left out for
        // °C, though it is the second column of the table.
        auto zeile = [](const char* name, const char* typ, const char* befehl, const char* wert, const char* antwort,
                        const char* lesen, int ab, const char* gelesen, bool fahrenheit = false) {
            // The values have to be streamed in the order of the addColumn calls, not in the order
            // of the lambda's parameters. A swapped pair is either a type mismatch or, between two
            // columns of the same type, a wrong test.
            QTest::newRow(name) << QString::fromUtf8(typ) << fahrenheit << QString::fromUtf8(befehl)
                                << QString::fromUtf8(wert) << QByteArray(antwort) << QString::fromUtf8(lesen) << ab
                                << QByteArray(gelesen);
        };
        zeile("70 emi 95.5", "70", "em", "0955", "ok", "em", 1, "0955");
        // 0099 is 9.9 %, one step below the 10 % that "em?" reports for this type.
        zeile("70 emi unter 10", "70", "em", "0099", "no", "em", 1, "0950");
        zeile("70 emi ueber 100", "70", "em", "1001", "no", "em", 1, "0950");
        // The number of digits is checked as well as the value: "95" could be a sound percentage,
        // but this type wants four digits.
        zeile("70 emi in prozent", "70", "em", "95", "no", "em", 1, "0950");
        zeile("52 emi 5", "52", "em", "05", "ok", "pa", 1, "05");
        // "00" stands for 100 %, so it has to pass even though 4 is refused as too low in the next
        // row.
        zeile("52 emi 100", "52", "em", "00", "ok", "em", 1, "00");
        zeile("52 emi unter 5", "52", "em", "04", "no", "pa", 1, "95");
        zeile("02 emi unter 10", "02", "em", "09", "no", "pa", 1, "95");
        zeile("52 emi zehntel", "52", "em", "0950", "no", "pa", 1, "95");
        // The ratio takes up characters 12 to 15 of "pa". Its range runs from 0800 to 1200, and
        // the next two rows miss it by one at either end.
        zeile("06 verhaeltnis", "06", "ev", "1200", "ok", "pa", 12, "1200");
        zeile("06 verhaeltnis zu klein", "06", "ev", "0799", "no", "pa", 12, "1000");
        zeile("06 verhaeltnis zu gross", "06", "ev", "1201", "no", "pa", 12, "1000");
        zeile("52 ohne verhaeltnis", "52", "ev", "1000", "no", "pa", 12, "");
        // Written with one command and read back with another. Hundredths without a point: "250"
        // is 2.50, and both 0.50 and 2.50 belong to the range.
        zeile("57 russ 2.50", "57", "ru", "250", "ok", "rr", 1, "250");
        zeile("57 russ 0.50", "57", "ru", "050", "ok", "rr", 1, "050");
        zeile("57 russ unter 0.50", "57", "ru", "049", "no", "rr", 1, "100");
        zeile("57 russ ueber 2.50", "57", "ru", "251", "no", "rr", 1, "100");
        // Again a pair of commands, one to write and one to read. These digits are decimal, with 2
        // and 50 as the outermost accepted values and 30 as the starting value.
        zeile("06 abschaltung 2", "06", "aw", "02", "ok", "ar", 1, "02");
        zeile("06 abschaltung 50", "06", "aw", "50", "ok", "ar", 1, "50");
        zeile("06 abschaltung 1", "06", "aw", "01", "no", "ar", 1, "30");
        zeile("06 abschaltung 51", "06", "aw", "51", "no", "ar", 1, "30");
        // In "pa" the first two characters are the emissivity, followed by single digits: this
        // setting at 3, the clear time at 4, the output at 5 and the current input at 6.
        zeile("52 einstellzeit 6", "52", "ez", "6", "ok", "pa", 3, "6");
        zeile("52 einstellzeit 7", "52", "ez", "7", "no", "pa", 3, "3");
        zeile("06 loeschzeit halten", "06", "lz", "9", "ok", "pa", 4, "9");
        zeile("52 loeschzeit 9", "52", "lz", "9", "no", "pa", 4, "0");
        // The value itself would be valid on other types. This type refuses to change the setting
        // at all, which is different from refusing an index.
        zeile("53 loeschzeit gesperrt", "53", "lz", "1", "no", "pa", 4, "0");
        zeile("75 thermoelement j", "75", "as", "4", "ok", "pa", 5, "4");
        zeile("52 nur strom", "52", "as", "2", "no", "pa", 5, "1");
        zeile("53 ausgang gesperrt", "53", "as", "0", "no", "pa", 5, "1");
        zeile("80 stromeingang 0", "80", "is", "0", "ok", "pa", 6, "0");
        zeile("80 stromeingang 2", "80", "is", "2", "no", "pa", 6, "1");
        zeile("52 ohne stromeingang", "52", "is", "0", "no", "pa", 6, "0");
        zeile("06 metall", "06", "ka", "0", "ok", "qu", 1, "0");
        zeile("54 kein metall", "54", "ka", "0", "no", "qu", 1, "1");
        // Types 75 and 76 measure 0 to 500 °C of 0 to 1000 °C.
        zeile("75 schaltkontakt", "75", "sl", "01F4", "ok", "sl", 1, "01F4");
        // FFFF has to be read as signed, -1, and so falls just below the range. Read as unsigned
        // it would be 65535 and would test the upper end instead.
        zeile("75 schaltkontakt unter bereich", "75", "sl", "FFFF", "no", "sl", 1, "00FA");
        // 01F5 is 501, one above the 500 that was accepted two rows earlier.
        zeile("75 schaltkontakt ueber bereich", "75", "sl", "01F5", "no", "sl", 1, "00FA");
        // The value is taken in the unit the device is set to: 769 °F is about 409 °C and fits,
        // although the bare number 769 would be beyond the 500 °C end.
        zeile("75 schaltkontakt in fahrenheit", "75", "sl", "0301", "ok", "sl", 1, "0301", true);   // 769 °F
        // 03A5 is 933 °F, one above the end of 932 °F. The refused change leaves the starting 250
        // °C, which now reads as 482 °F or 01E2.
        zeile("75 schaltkontakt ueber bereich in fahrenheit", "75", "sl", "03A5", "no", "sl", 1, "01E2", true);
        zeile("76 hysterese", "76", "hl", "32", "ok", "hl", 1, "32");
        // 0 and 51 (hex 33) lie one step outside the limits 1 to 50 that "hl?" reports.
        zeile("76 hysterese 0", "76", "hl", "00", "no", "hl", 1, "05");
        zeile("76 hysterese 51", "76", "hl", "33", "no", "hl", 1, "05");
        zeile("07 hysterese", "07", "hl", "0A", "ok", "hl", 1, "0A");
        // The end of the range is a valid position: 0578 is exactly 1400. The next row takes 0257,
        // 599, one below the start.
        zeile("07 grenzkontakt am ende", "07", "s2", "0578", "ok", "s2", 1, "0578");
        zeile("07 grenzkontakt ausserhalb", "07", "s1", "0257", "no", "s1", 1, "0320");
        // The same letters "s1" mean a limit contact in whole degrees on type 07 and a set point
        // in tenths on type 80. Here 2710 is 1000.0 degrees.
        zeile("80 sollwert 1", "80", "s1", "2710", "ok", "sp", 1, "2710");
        zeile("80 sollwert 2 am grundende", "80", "s2", "3E80", "ok", "sp", 5, "3E80");
        // 3E81 is 1600.1 degrees, a tenth above the base range that ends at 1600. The second set
        // point keeps its 1200.0.
        zeile("80 sollwert ueber grundende", "80", "s2", "3E81", "no", "sp", 5, "2EE0");
        zeile("80 hysterese 2", "80", "hy", "0014", "ok", "sp", 9, "0014");
        // 0013 is 1.9 degrees, just under the least hysteresis of 2.0 that the row above accepts.
        zeile("80 hysterese unter 2", "80", "hy", "0013", "no", "sp", 9, "0032");
        zeile("70 minimum", "70", "mi", "1", "ok", "mi", 1, "1");
        zeile("76 maximum", "76", "mi", "0", "ok", "mi", 1, "0");
        zeile("70 mi2", "70", "mi", "2", "no", "mi", 1, "0");
        zeile("70 umgebung 25", "70", "ut", "0019", "ok", "ut", 1, "0019");
        // 03E9 is 1001 and the next row sends -1, one degree outside 0 to 1000 on either side. The
        // read-back shows the device still in automatic compensation.
        zeile("70 umgebung ueber grundbereich", "70", "ut", "03E9", "no", "ut", 1, "FF9D");
        zeile("70 umgebung unter grundbereich", "70", "ut", "FFFF", "no", "ut", 1, "FF9D");
        zeile("72 umgebung in fahrenheit", "72", "ut", "004D", "ok", "ut", 1, "004D", true);
        zeile("63 umgebung 53", "63", "ut", "0035", "ok", "ut", 1, "0035");
        // 54 is one above the highest ambient temperature this type accepts, which is far below
        // the end of type 70's range.
        zeile("63 umgebung 54", "63", "ut", "0036", "no", "ut", 1, "FF9D");
        zeile("63 umgebung unter 0", "63", "ut", "FFFF", "no", "ut", 1, "FF9D");
        // 128 °F is 53.3 °C and 129 °F is 53.9 °C. In whole degrees these are 53 and 54, so the
        // limit falls between them just as it does in the Celsius rows.
        zeile("63 umgebung 128 F", "63", "ut", "0080", "ok", "ut", 1, "0080", true);
        // The mark for automatic stays FF9D with the unit set to °F. A reading that converted it
        // like a temperature would break this row.
        zeile("63 umgebung 129 F", "63", "ut", "0081", "no", "ut", 1, "FF9D", true);
        zeile("52 pilotlicht an", "52", "la", "1", "ok", "la", 1, "1");
        zeile("57 ohne pilotlicht", "57", "la", "1", "no", "la", 1, "0");
        // The second hex digit of the status carries the unit: 820000 in °F against 800000 in °C.
        zeile("70 fahrenheit", "70", "fh", "1", "ok", "st", 2, "2");
        // These keep the unit in their configuration word: "fh" is taken, but changes nothing.
        zeile("52 fahrenheit nur im konfigwort", "52", "fh", "1", "ok", "st", 2, "0");
        zeile("16 fahrenheit", "16", "fh", "1", "no", "st", 2, "0");
        // Start and end in four hex digits each, here 700 to 1000. The refused rows below keep the
        // starting sub-range of 600 to 1400.
        zeile("52 teilbereich", "52", "m1", "02BC03E8", "ok", "me", 1, "02BC03E8");
        zeile("52 teilbereich in fahrenheit", "52", "m1", "02EE0AF0", "ok", "me", 1, "02EE0AF0", true);
        // 0641 is 1601 and in the next row 00F9 is 249. Both are one degree outside the base range
        // of 250 to 1600.
        zeile("52 teilbereich ueber grund", "52", "m1", "02580641", "no", "me", 1, "02580578");
        zeile("52 teilbereich unter grund", "52", "m1", "00F90578", "no", "me", 1, "02580578");
        zeile("52 teilbereich verkehrt", "52", "m1", "03E80000", "no", "me", 1, "02580578");
        // A range command with signed ends: FF38 is -200 and 00C8 is 200. It moves the base range
        // read by "mb", where "m1" above moves the sub-range read by "me".
        zeile("80 eingangsbereich", "80", "m3", "FF3800C8", "ok", "mb", 1, "FF3800C8");
        zeile("80 eingangsbereich unter -200", "80", "m3", "FF3700C8", "no", "mb", 1, "00FA0640");
        zeile("52 kein eingangsbereich", "52", "m3", "000003E8", "no", "mb", 1, "00FA0640");
        zeile("75 sensor", "75", "se", "11112222", "ok", "se", 1, "11112222");
        zeile("75 sensor zu kurz", "75", "se", "1111", "no", "se", 1, "10201020");
    }
    void aendern() {
        QFETCH(QString, typ);
        QFETCH(bool, fahrenheit);
        QFETCH(QString, befehl);
        QFETCH(QString, wert);
        QFETCH(QByteArray, antwort);
        QFETCH(QString, lesen);
        QFETCH(int, ab);
        QFETCH(QByteArray, gelesen);
        TestEnv env;
        SimDevice g(typ, QStringLiteral("00"), 19200);
        // Set before the first command, so the value sent is understood in this unit and the
        // read-back is given in it.
        g.fahrenheit = fahrenheit;
        QCOMPARE(Antwort(g, befehl, wert), antwort);
        // Replies such as "pa", "sp" and "st" hold several settings, so only the place that
        // belongs to the command is cut out. The column counts from 1, mid from 0.
        QCOMPARE(Antwort(g, lesen).mid(ab - 1, gelesen.size()), gelesen);
    }

    // Follows one switch contact through two changes of unit and a new range, to show where a
    // value is converted and where it is kept as entered.
    void schaltkontaktFolgtDerEinheit() {
        // Kept in the device, shown in the unit it is set to.
        TestEnv env;
        SimDevice g(QStringLiteral("75"), QStringLiteral("00"), 19200);
        QCOMPARE(Antwort(g, QStringLiteral("sl"), QStringLiteral("0190")), QByteArray("ok"));   // 400 °C
        QCOMPARE(Antwort(g, QStringLiteral("fh"), QStringLiteral("1")), QByteArray("ok"));
        QCOMPARE(Antwort(g, QStringLiteral("sl")), QByteArray("02F0"));                         // 752 °F
        QCOMPARE(Antwort(g, QStringLiteral("me")), QByteArray("002003A4"));                     // 32 to 932 °F
        // A narrower range pulls the contact in, to the end as it was given.
        QCOMPARE(Antwort(g, QStringLiteral("m1"), QStringLiteral("00640190")), QByteArray("ok"));   // 100 to 400 °F
        // The contact stood at 752 °F, above the new end of 400 °F. It has to read exactly 0190
        // (400), with no degree lost by converting the end to °C and back.
        QCOMPARE(Antwort(g, QStringLiteral("sl")), QByteArray("0190"));
        QCOMPARE(Antwort(g, QStringLiteral("me")), QByteArray("00640190"));
        QCOMPARE(Antwort(g, QStringLiteral("fh"), QStringLiteral("0")), QByteArray("ok"));
        // 400 °F is 204.4 °C, shown in whole degrees as 204 or 00CC. The 400 °C set at the
        // beginning is gone, since pulling the contact in replaced it.
        QCOMPARE(Antwort(g, QStringLiteral("sl")), QByteArray("00CC"));
    }

    // "ga" and "br" are acknowledged the old way; after the restart the
    // device answers only the new way. A refused change restarts nothing.
    void umstellen_data() {
        // The last two columns say where the device should be found after the command. For a
        // refused change they repeat the old address 00 and the old 19200 baud.
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QByteArray>("rahmen");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QString>("adresse");   // where it answers afterwards
        QTest::addColumn<int>("baud");
        QTest::newRow("neue adresse") << "52" << QByteArray("00ga05\r") << QByteArray("ok\r") << "05" << 19200;
        QTest::newRow("adresse 99") << "70" << QByteArray("00ga99\r") << QByteArray("ok\r") << "99" << 19200;
        // An address needs two digits, so "5" is refused and not read as 05.
        QTest::newRow("adresse einstellig") << "52" << QByteArray("00ga5\r") << QByteArray("no\r") << "00" << 19200;
        QTest::newRow("38400") << "52" << QByteArray("00br5\r") << QByteArray("ok\r") << "00" << 38400;
        QTest::newRow("1200") << "70" << QByteArray("00br0\r") << QByteArray("ok\r") << "00" << 1200;
        QTest::newRow("115200 neueres geraet") << "06" << QByteArray("00br8\r") << QByteArray("ok\r") << "00" << 115200;
        QTest::newRow("115200 aelteres geraet") << "52" << QByteArray("00br8\r") << QByteArray("no\r") << "00" << 19200;
        // The index is within the limit "08" that this type reports, but no speed belongs to it. A
        // check against the highest index alone would let it through.
        QTest::newRow("index 7 ist keine rate") << "06" << QByteArray("00br7\r") << QByteArray("no\r") << "00" << 19200;
    }
    void umstellen() {
        QFETCH(QString, typ);
        QFETCH(QByteArray, rahmen);
        QFETCH(QByteArray, antwort);
        QFETCH(QString, adresse);
        QFETCH(int, baud);
        TestEnv env;
        SimLine leitung;
        SimDevice& g = leitung.gerätHinzufügen(typ, QStringLiteral("00"), 19200);
        // The change is sent at the default speed to the old address, and the answer comes back
        // the same way. The new values count only from the restart on.
        QCOMPARE(Zurück(leitung, rahmen), antwort);
        const bool geändert = antwort == "ok\r";
        const QByteArray probe = adresse.toLatin1() + "ms\r";
        // Asked before the clock moves. After an accepted change the device is still restarting
        // and gives nothing. After a refused one it has to answer at once with its 850.0 degrees.
        QCOMPARE(Zurück(leitung, probe, baud), geändert ? QByteArray() : QByteArray("08500\r"));
        env.uhr.vorstellen(g.neustartMs);
        QCOMPARE(Zurück(leitung, probe, baud), QByteArray("08500\r"));
        // The old way must be dead. For a new address it is the 00 that no longer fits, for a new
        // speed it is the 19200 baud.
        if (geändert) QCOMPARE(Zurück(leitung, "00ms\r", 19200), QByteArray());
    }

    void neustart_data() {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<int>("dauer");   // ms of silence
        QTest::newRow("re") << "52" << "re" << "" << QByteArray("(silent)") << 500;
        // The program waits four times as long for type 16.
        QTest::newRow("re typ 16") << "16" << "re" << "" << QByteArray("(silent)") << 2000;
        // Twelve hex digits, read as three numbers of four: 20, 512 and 409. The two refused rows
        // have one digit too few and one character that is not hex.
        QTest::newRow("m2") << "70" << "m2" << "001402000199" << QByteArray("(silent)") << 500;
        QTest::newRow("m2 zu kurz") << "70" << "m2" << "00140200019" << QByteArray("no") << 0;
        QTest::newRow("m2 nicht hex") << "80" << "m2" << "00140200019X" << QByteArray("no") << 0;
    }
    void neustart() {
        QFETCH(QString, typ);
        QFETCH(QString, befehl);
        QFETCH(QString, wert);
        QFETCH(QByteArray, antwort);
        QFETCH(int, dauer);
        TestEnv env;
        SimDevice g(typ, QStringLiteral("00"), 19200);
        QCOMPARE(Antwort(g, befehl, wert), antwort);
        if (dauer > 0) {
            // Stopping one millisecond short and then adding it pins the length of the silence
            // from both sides, so neither a shorter nor a longer restart would pass.
            env.uhr.vorstellen(dauer - 1);
            QCOMPARE(Antwort(g, QStringLiteral("ve")), QByteArray("(silent)"));
            QCOMPARE(Antwort(g, QStringLiteral("ms")), QByteArray("(silent)"));
            env.uhr.vorstellen(1);
        }
        // "ve" begins with the type number. With a duration of 0 this runs straight after the "no"
        // and shows that a refused command has not started a restart.
        QCOMPARE(Antwort(g, QStringLiteral("ve")).left(2), typ.toLatin1());
    }

    // The raw access to configuration word 00 through the line, with the
    // guard byte as one byte of the frame; the word read back afterwards.
    void rohzugriff_data() {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<int>("schutzbyte");
        QTest::addColumn<bool>("fahrenheit");
        QTest::addColumn<QByteArray>("rahmen");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QByteArray>("wort");
        // A hex escape in a C++ literal takes in as many hex digits as follow. It ends properly
        // here because the next letter is r or w. A digit or a letter from a to f directly behind
        // it would have to go into a separate literal.
        QTest::newRow("lesen") << "52" << 0x1B << false << QByteArray("00e\x1Br00\r") << QByteArray("0845\r") << QByteArray("0845");
        // The unit is bit 0x1000 of the word: 0845 in °C becomes 1845 in °F.
        QTest::newRow("lesen in fahrenheit") << "57" << 0x1B << true << QByteArray("00e\x1Br00\r") << QByteArray("1845\r") << QByteArray("1845");
        // A wrong guard byte gets silence, not "no". Only when the byte fits does the device judge
        // the rest of the frame, as the rows with three digits and with another word show.
        QTest::newRow("falsches schutzbyte") << "52" << 0x1B << false << QByteArray("00e\x1Cr00\r") << QByteArray() << QByteArray("0845");
        QTest::newRow("ohne schutzbyte") << "50" << 0x1B << false << QByteArray("00er00\r") << QByteArray() << QByteArray("0845");
        // A guard byte above 127 is negative where char is signed. This row catches a comparison
        // that mixes signed and unsigned bytes.
        QTest::newRow("schutzbyte ueber 127") << "54" << 0xA7 << false << QByteArray("00e\xA7r00\r") << QByteArray("0845\r") << QByteArray("0845");
        QTest::newRow("esc statt eingestelltem") << "54" << 0xA7 << false << QByteArray("00e\x1Br00\r") << QByteArray() << QByteArray("0845");
        QTest::newRow("schreiben") << "52" << 0x1B << false << QByteArray("00e\x1Bw001845\r") << QByteArray("ok\r") << QByteArray("1845");
        // Lower-case digits are accepted and read back as capitals. ABCD has bit 0x1000 clear, so
        // it asks for °C while the device runs in °F, and the unit still must not change at once.
        QTest::newRow("schreiben klein") << "51" << 0x1B << true << QByteArray("00e\x1Bw00abcd\r") << QByteArray("ok\r") << QByteArray("ABCD");
        QTest::newRow("schreiben falsches schutzbyte") << "52" << 0x1B << false << QByteArray("00e\x1Aw001845\r") << QByteArray() << QByteArray("0845");
        QTest::newRow("schreiben drei ziffern") << "52" << 0x1B << false << QByteArray("00e\x1Bw00184\r") << QByteArray("no\r") << QByteArray("0845");
        QTest::newRow("anderes wort") << "51" << 0x1B << false << QByteArray("00e\x1Br01\r") << QByteArray("no\r") << QByteArray("0845");
        QTest::newRow("typ ohne konfigwort") << "70" << 0x1B << false << QByteArray("00e\x1Br00\r") << QByteArray() << QByteArray();
    }
    void rohzugriff() {
        QFETCH(QString, typ);
        QFETCH(int, schutzbyte);
        QFETCH(bool, fahrenheit);
        QFETCH(QByteArray, rahmen);
        QFETCH(QByteArray, antwort);
        QFETCH(QByteArray, wort);
        TestEnv env;
        SimLine leitung;
        SimDevice& g = leitung.gerätHinzufügen(typ, QStringLiteral("00"), 19200);
        g.schutzbyte = quint8(schutzbyte);
        g.fahrenheit = fahrenheit;
        QCOMPARE(Zurück(leitung, rahmen), antwort);
        // Reads with the guard byte that is set in the device, whatever byte the row's frame used.
        // That way a write with a wrong byte is shown to have left the word alone. A type without
        // the word sends nothing, so no carriage return is expected either.
        QCOMPARE(Zurück(leitung, "00e" + QByteArray(1, char(schutzbyte)) + "r00\r"), wort.isEmpty() ? wort : wort + '\r');
        // A written unit waits for the restart.
        QCOMPARE(g.fahrenheit, fahrenheit);
    }

    // A new unit through the configuration word shows after "re" in the
    // ranges, the readings and the state; "fh" converts at once where the
    // device takes it.
    void einheitWechseln_data() {
        // The base range is asked twice, before and after the restart. The two columns differ
        // where the new unit has to wait and agree where it counts at once or is never taken over.
        QTest::addColumn<QString>("typ");
        QTest::addColumn<bool>("vorher");     // °F before
        QTest::addColumn<bool>("roh");        // through the configuration word, else "fh"
        QTest::addColumn<QByteArray>("mbSofort");
        QTest::addColumn<QByteArray>("mbNeu");
        QTest::addColumn<QByteArray>("msNeu");
        QTest::addColumn<QByteArray>("stNeu");
        // 00FA0640 is 250 to 1600 °C and 01E20B60 is the same range as 482 to 2912 °F. The object
        // at 1000 °C then reads 1832.0.
        QTest::newRow("51 wort auf fahrenheit") << "51" << false << true << QByteArray("00FA0640") << QByteArray("01E20B60") << QByteArray("18320") << QByteArray("820000");
        QTest::newRow("52 wort auf celsius") << "52" << true << true << QByteArray("01E20B60") << QByteArray("00FA0640") << QByteArray("10000") << QByteArray("800000");
        QTest::newRow("57 wort auf fahrenheit") << "57" << false << true << QByteArray("00FA0640") << QByteArray("01E20B60") << QByteArray("18320") << QByteArray("020000");
        // Both range columns already show 32 to 1832 °F, since this type converts on the command
        // itself. The restart must not undo that.
        QTest::newRow("70 fh1 sofort") << "70" << false << false << QByteArray("00200728") << QByteArray("00200728") << QByteArray("18320") << QByteArray("820000");
        // Answered "ok" and yet without effect, both at once and after the restart. The reply
        // alone therefore does not tell whether the unit has changed.
        QTest::newRow("52 fh1 nicht") << "52" << false << false << QByteArray("00FA0640") << QByteArray("00FA0640") << QByteArray("10000") << QByteArray("800000");
    }
    void einheitWechseln() {
        QFETCH(QString, typ);
        QFETCH(bool, vorher);
        QFETCH(bool, roh);
        QFETCH(QByteArray, mbSofort);
        QFETCH(QByteArray, mbNeu);
        QFETCH(QByteArray, msNeu);
        QFETCH(QByteArray, stNeu);
        TestEnv env;
        SimDevice g(typ, QStringLiteral("00"), 19200);
        g.fahrenheit = vorher;
        g.quelle.lesen(QStringLiteral("constant:1000"));
        if (roh) {
            // As the program does it: read, change the one bit, write back.
            bool ok = false;
            int wort = Antwort(g, Roh(), QStringLiteral("r00")).toInt(&ok, 16);
            QVERIFY(ok);
            // Only the unit bit may change. The other bits of the word hold settings that a write
            // of a ready-made value would overwrite.
            wort = vorher ? (wort & ~0x1000) : (wort | 0x1000);
            QCOMPARE(Antwort(g, Roh(), QStringLiteral("w00") + QString::fromLatin1(SimHex4(wort))), QByteArray("ok"));
        } else {
            QCOMPARE(Antwort(g, QStringLiteral("fh"), vorher ? QStringLiteral("0") : QStringLiteral("1")), QByteArray("ok"));
        }
        // Asked between the command and the restart, the only moment at which the two kinds of
        // unit change can be told apart.
        QCOMPARE(Antwort(g, QStringLiteral("mb")), mbSofort);
        QCOMPARE(Antwort(g, QStringLiteral("re")), QByteArray("(silent)"));
        env.uhr.vorstellen(g.neustartMs);
        QCOMPARE(Antwort(g, QStringLiteral("mb")), mbNeu);
        QCOMPARE(Antwort(g, QStringLiteral("ms")), msNeu);
        QCOMPARE(Antwort(g, QStringLiteral("st")), stNeu);
    }

    // A sub-range and its scaling: the switch contact of 75 and 76 is pulled
    // into the new range, the limit switches of 07 are left to the program.
    void bereichMitSchaltpunkten_data() {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("vorher");   // "sl" value set before, if any
        QTest::addColumn<QString>("bereich");
        QTest::addColumn<QString>("lesen");
        QTest::addColumn<QString>("lesenWert");
        QTest::addColumn<QByteArray>("gelesen");
        // The contact starts at 250 and the new range is 300 to 500, so it moves up to the nearer
        // end, 012C.
        QTest::newRow("75 kontakt nach oben") << "75" << "" << "012C01F4" << "sl" << "" << QByteArray("012C");
        // The contact is first put at 500. The range 0 to 400 then pulls it down to 0190, its
        // upper end.
        QTest::newRow("76 kontakt nach unten") << "76" << "01F4" << "00000190" << "sl" << "" << QByteArray("0190");
        QTest::newRow("75 kontakt bleibt") << "75" << "" << "00000190" << "sl" << "" << QByteArray("00FA");
        // Range -50 to -10 with the contact at 0: it has to land on -10, FFF6. With unsigned
        // numbers both ends would lie far above 0 and the contact would go to the wrong one.
        QTest::newRow("75 unter null") << "75" << "0000" << "FFCEFFF6" << "sl" << "" << QByteArray("FFF6");
        // Range 1000 to 1400 while the contact stays at 800, outside of it. Only the limits it may
        // be set to follow the range, as the next row shows.
        QTest::newRow("07 grenzkontakt bleibt draussen") << "07" << "" << "03E80578" << "s1" << "" << QByteArray("0320");
        QTest::newRow("07 grenzen folgen") << "07" << "" << "03E80578" << "s1" << "?" << QByteArray("03E80578");
    }
    void bereichMitSchaltpunkten() {
        QFETCH(QString, typ);
        QFETCH(QString, vorher);
        QFETCH(QString, bereich);
        QFETCH(QString, lesen);
        QFETCH(QString, lesenWert);
        QFETCH(QByteArray, gelesen);
        TestEnv env;
        SimDevice g(typ, QStringLiteral("00"), 19200);
        // Widens the base range below zero, without which the row from -50 to -10 would be
        // refused.
        g.grundVon = -100;
        if (!vorher.isEmpty()) QCOMPARE(Antwort(g, QStringLiteral("sl"), vorher), QByteArray("ok"));
        QCOMPARE(Antwort(g, QStringLiteral("m1"), bereich), QByteArray("ok"));
        // The range itself takes effect without a restart. It is the scaling values that set one
        // off, so the clock has to move before anything can be read.
        QCOMPARE(Antwort(g, QStringLiteral("m2"), QStringLiteral("001402000199")), QByteArray("(silent)"));
        QCOMPARE(g.kennwerte, QList<int>({20, 512, 409}));
        env.uhr.vorstellen(g.neustartMs);
        QCOMPARE(Antwort(g, QStringLiteral("me")), bereich.toLatin1());
        QCOMPARE(Antwort(g, lesen, lesenWert), gelesen);
    }

    void modellRd8000_data() {
        QTest::addColumn<bool>("modellC");
        QTest::newRow("rd 8000") << false;
        QTest::newRow("rd 8000-c") << true;
    }
    void modellRd8000() {
        // The window knows the -C by the last three digits of "bn" as a
        // 7-digit decimal, and only the -C takes Ymax.
        QFETCH(bool, modellC);
        TestEnv env;
        SimDevice g(QStringLiteral("80"), QStringLiteral("00"), 19200);
        g.modellC = modellC;
        const QByteArray bn = Antwort(g, QStringLiteral("bn"));
        bool ok = false;
        const QString dezimal = QString::number(bn.toInt(&ok, 16)).rightJustified(7, u'0');
        QVERIFY(ok);
        // Comparing with modellC tests both directions: the endings must be there for the one
        // model and must be missing for the other.
        QCOMPARE(dezimal.endsWith(u"480") || dezimal.endsWith(u"490"), modellC);
        // 01F4 is 50.0 % in tenths. The later 03E9 is 100.1 %, just too much, and must leave the
        // 01F4 in place.
        QCOMPARE(Antwort(g, QStringLiteral("Yx"), QStringLiteral("01F4")), modellC ? QByteArray("ok") : QByteArray("no"));
        // Without the setting there is nothing to read back, so the rest applies to the one model
        // only.
        if (!modellC) return;
        QCOMPARE(Antwort(g, QStringLiteral("Yx")).left(4), QByteArray("01F4"));
        QCOMPARE(Antwort(g, QStringLiteral("Yx"), QStringLiteral("03E9")), QByteArray("no"));
        QCOMPARE(Antwort(g, QStringLiteral("Yx")).left(4), QByteArray("01F4"));
    }

    void kompensationNachFirmware_data() {
        QTest::addColumn<QString>("firmware");
        QTest::addColumn<bool>("hat");
        // The limit itself still counts as too old. Only the next row, 01.32, has the functions.
        QTest::newRow("01.31") << "01.31" << false;
        QTest::newRow("01.32") << "01.32" << true;
        QTest::newRow("02.00") << "02.00" << true;
    }
    void kompensationNachFirmware() {
        // Type 63 has max/min storage and ambient compensation from a
        // firmware above 01.31, which "vs" tells at characters 10 to 14.
        QFETCH(QString, firmware);
        QFETCH(bool, hat);
        TestEnv env;
        SimDevice g(QStringLiteral("63"), QStringLiteral("00"), 19200);
        g.firmware = firmware;
        QCOMPARE(QString::fromLatin1(Antwort(g, QStringLiteral("vs")).mid(9, 5)), firmware);
        QCOMPARE(Antwort(g, QStringLiteral("mi"), QStringLiteral("1")), hat ? QByteArray("ok") : QByteArray("no"));
        QCOMPARE(Antwort(g, QStringLiteral("ut"), QStringLiteral("0019")), hat ? QByteArray("ok") : QByteArray("no"));
        // Read after the attempt to set it: a "1" proves that the change was stored, a "no" that
        // the older firmware lacks the command for reading as well.
        QCOMPARE(Antwort(g, QStringLiteral("mi")), hat ? QByteArray("1") : QByteArray("no"));
    }

    void status_data() {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("fahrenheit");
        QTest::addColumn<QByteArray>("st");
        QTest::addColumn<QByteArray>("grenzen");   // "em?"
        QTest::newRow("video regler giessstrahl") << "06" << "806004" << false << QByteArray("806004") << QByteArray("E05/100");
        // The status is stored as text with no unit bit, yet the reply has it. The bit is taken
        // from the device's unit, and the next row shows the same the other way round, with a
        // stored bit being cleared.
        QTest::newRow("fahrenheit vom geraet") << "70" << "800000" << true << QByteArray("820000") << QByteArray("E10/100");
        QTest::newRow("fahrenheit bit geloescht") << "70" << "820000" << false << QByteArray("800000") << QByteArray("E10/100");
        // Bit 0x200000 of the status lowers the least emissivity of this type from 10 to 5
        // percent. Without it, the rows above report E10.
        QTest::newRow("niedrige emissivitaet") << "70" << "A00000" << false << QByteArray("A00000") << QByteArray("E05/100");
    }
    void status() {
        QFETCH(QString, typ);
        QFETCH(QString, status);
        QFETCH(bool, fahrenheit);
        QFETCH(QByteArray, st);
        QFETCH(QByteArray, grenzen);
        TestEnv env;
        SimDevice g(typ, QStringLiteral("00"), 19200);
        g.status = status;
        g.fahrenheit = fahrenheit;
        QCOMPARE(Antwort(g, QStringLiteral("st")), st);
        QCOMPARE(Antwort(g, QStringLiteral("em"), QStringLiteral("?")), grenzen);
        // The device takes what it reports as its lowest emissivity, and no less.
        const QByteArray unten = grenzen.mid(1, 2) + "0";
        // From "E10/100" the digits 10 become "100", the limit in tenths. One less is 99, sent as
        // "0099", and the limit itself goes out as "0100". The padding keeps the four digits
        // without which the value would be refused for its length.
        const QByteArray darunter = QByteArray::number(unten.toInt() - 1).rightJustified(4, '0');
        QCOMPARE(Antwort(g, QStringLiteral("em"), darunter), QByteArray("no"));
        QCOMPARE(Antwort(g, QStringLiteral("em"), QByteArray("0") + unten), QByteArray("ok"));
    }

    // The controller's parameters as "Rp" lays them out: set point, Xp,
    // Ti, Td, Ymax, each as last given (Ti in minutes and seconds here).
    void reglerParameterText() {
        TestEnv env;
        SimDevice g(QStringLiteral("52"), QStringLiteral("00"), 19200);
        // Bit 0x4000 of the status gives the device a controller. With the 002000 used in
        // reglerEinstellen the same commands are answered "no".
        g.status = QStringLiteral("804000");
        // The set point below is negative and has to lie inside the base range to be accepted.
        g.grundVon = -100;
        for (const auto& [befehl, wert] : {std::pair{"Xs", "FFCE"}, {"Xp", "0123"}, {"Ti", "02:05"}, {"Td", "12.50"}, {"Yx", "FE0C"}})
            QCOMPARE(Antwort(g, QString::fromLatin1(befehl), QString::fromLatin1(wert)), QByteArray("ok"));
        // Five fields of 5, 4, 5, 5 and 4 characters, 23 in all, without separators. The set point
        // was sent as hex FFCE but comes back as a signed decimal, -0050 or -5.0 degrees. The
        // output limit stays hex: FE0C is -50.0 %.
        QCOMPARE(Antwort(g, QStringLiteral("Rp")), QByteArray("-0050" "0123" "02:05" "12.50" "FE0C"));
    }

    // A setting answered "ok" shows in "Rp" at its place; one answered "no"
    // leaves the place as it was. Without a controller every command is refused.
    void reglerEinstellen_data() {
        // The places in "Rp" begin at 1, 6, 10, 15 and 20. Settings that "Rp" does not contain are
        // checked against its first place, the set point, which they must not disturb.
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<int>("ab");   // first character of the place in "Rp" (1-based)
        QTest::addColumn<QByteArray>("rp");
        QTest::newRow("sollwert") << "004000" << "Xs" << "2EE0" << QByteArray("ok") << 1 << QByteArray("12000");
        QTest::newRow("sollwert ueber grundbereich") << "004000" << "Xs" << "3E81" << QByteArray("no") << 1 << QByteArray("10000");
        QTest::newRow("sollwert nicht hex") << "004000" << "Xs" << "2EEG" << QByteArray("no") << 1 << QByteArray("10000");
        QTest::newRow("xp 1000 prozent") << "004000" << "Xp" << "2710" << QByteArray("ok") << 6 << QByteArray("2710");
        QTest::newRow("xp darueber") << "004000" << "Xp" << "2711" << QByteArray("no") << 6 << QByteArray("0064");
        // FFFF is -1, not 65535. Either reading has to be refused, one for its sign and the other
        // for its size.
        QTest::newRow("xp negativ") << "004000" << "Xp" << "FFFF" << QByteArray("no") << 6 << QByteArray("0064");
        // The separator decides the unit: with a point it is seconds and hundredths, with a colon
        // minutes and seconds. So 99.99 is fine here, while 01:60 in the next row has too many
        // seconds.
        QTest::newRow("ti sekunden") << "004000" << "Ti" << "99.99" << QByteArray("ok") << 10 << QByteArray("99.99");
        QTest::newRow("ti 60 sekunden") << "004000" << "Ti" << "01:60" << QByteArray("no") << 10 << QByteArray("10.00");
        // The time has to fill its five characters. "1.50" would be a sensible number but would
        // shift the fields behind it in "Rp".
        QTest::newRow("ti kurz") << "004000" << "Ti" << "1.50" << QByteArray("no") << 10 << QByteArray("10.00");
        QTest::newRow("td minuten") << "004000" << "Td" << "10:00" << QByteArray("ok") << 15 << QByteArray("10:00");
        // FC18 is -1000, that is -100.0 %. FC17 in the next row lies a tenth beyond it.
        QTest::newRow("ymax -100") << "004000" << "Yx" << "FC18" << QByteArray("ok") << 20 << QByteArray("FC18");
        QTest::newRow("ymax unter -100") << "004000" << "Yx" << "FC17" << QByteArray("no") << 20 << QByteArray("03E8");
        QTest::newRow("hand ueber 100") << "004000" << "Ys" << "03E9" << QByteArray("no") << 1 << QByteArray("10000");
        QTest::newRow("ein aus falsch") << "004000" << "Rs" << "2" << QByteArray("no") << 1 << QByteArray("10000");
        QTest::newRow("ohne regler") << "002000" << "Xs" << "2EE0" << QByteArray("no") << 1 << QByteArray("no");
        QTest::newRow("ohne regler Rs") << "002000" << "Rs" << "" << QByteArray("no") << 1 << QByteArray("no");
    }
    void reglerEinstellen() {
        QFETCH(QString, status);
        QFETCH(QString, befehl);
        QFETCH(QString, wert);
        QFETCH(QByteArray, antwort);
        QFETCH(int, ab);
        QFETCH(QByteArray, rp);
        TestEnv env;
        SimDevice g(QStringLiteral("52"), QStringLiteral("00"), 19200);
        g.status = status;
        QCOMPARE(Antwort(g, befehl, wert), antwort);
        QCOMPARE(Antwort(g, QStringLiteral("Rp")).mid(ab - 1, rp.size()), rp);
    }

    void reglerHandbetriebHeizt() {
        // A manual output heats the furnace with its time constant, exactly:
        // a device asked often reads what one asked once reads.
        TestEnv env;
        // Two devices in the same state: one is left alone while it heats, the other is asked
        // every 37 ms. A model that advances by approximate steps at each question would make them
        // drift apart.
        SimDevice selten(QStringLiteral("52"), QStringLiteral("00"), 19200), oft(QStringLiteral("52"), QStringLiteral("00"), 19200);
        for (SimDevice* g : {&selten, &oft}) {
            g->status = QStringLiteral("804000");
            QCOMPARE(Antwort(*g, QStringLiteral("Ys"), QStringLiteral("03E8")), QByteArray("ok"));
            QCOMPARE(Antwort(*g, QStringLiteral("Ys")), QByteArray("03E8"));
            QCOMPARE(Antwort(*g, QStringLiteral("Rs")), QByteArray("8000"));
        }
        const double kalt = Grad(selten);
        // The clock has not moved since the output was set, so the furnace must still be at its
        // starting temperature.
        QCOMPARE(kalt, selten.regler.t0);
        for (int i = 0; i < 135; ++i) {
            env.uhr.vorstellen(37);
            Antwort(oft, QStringLiteral("ms"));
        }
        // 135 steps of 37 ms make 4995 ms, and this adds the missing 5. The uneven step keeps the
        // questions away from round times.
        env.uhr.vorstellen(5000 - 135 * 37);
        // One time constant: 63 % of the way to the end of full output.
        const double erwartet = kalt + selten.regler.verstärkung * 100 * (1 - std::exp(-1.0));
        QVERIFY2(std::abs(Grad(selten) - erwartet) <= 0.1, qPrintable(QString::number(Grad(selten))));
        // Compared without a tolerance: both readings are in tenths and have to be the same tenth,
        // however often the device was asked on the way.
        QCOMPARE(Grad(oft), Grad(selten));
        // Switched off, the output no longer drives it: it cools.
        QCOMPARE(Antwort(selten, QStringLiteral("Rs"), QStringLiteral("0")), QByteArray("ok"));
        QCOMPARE(Antwort(selten, QStringLiteral("Rs")), QByteArray("0000"));
        // Switching off also resets the reported output, so the full power set before does not
        // return by itself.
        QCOMPARE(Antwort(selten, QStringLiteral("Ys")), QByteArray("0000"));
        env.uhr.vorstellen(2000);
        QVERIFY(Grad(selten) < erwartet - 50);
    }

    void selbstoptimierung() {
        // Self-tuning steps the output, shows its bit while it runs, then
        // leaves new parameters and the controller in automatic mode, which
        // brings the furnace to the set point.
        TestEnv env;
        SimDevice g(QStringLiteral("52"), QStringLiteral("00"), 19200);
        g.status = QStringLiteral("804000");
        // Output 0 by hand keeps the furnace cold, so the rise seen during tuning can only come
        // from the tuning itself.
        QCOMPARE(Antwort(g, QStringLiteral("Ys"), QStringLiteral("0000")), QByteArray("ok"));
        const QByteArray vorher = Antwort(g, QStringLiteral("Rp"));
        const double kalt = Grad(g);
        QCOMPARE(Antwort(g, QStringLiteral("Rt"), QStringLiteral("2710")), QByteArray("ok"));   // 1000.0
        // 8000 says that the controller is on, and 0040 is added while the tuning runs.
        QCOMPARE(Antwort(g, QStringLiteral("Rs")), QByteArray("8040"));
        // Stops 100 ms before the end and checks the bit again. Together with the second step this
        // shows the tuning to last as long as the field says.
        env.uhr.vorstellen(g.regler.optimierungMs - 100);
        QCOMPARE(Antwort(g, QStringLiteral("Rs")), QByteArray("8040"));
        QVERIFY(Grad(g) > kalt + 100);
        env.uhr.vorstellen(100);
        QCOMPARE(Antwort(g, QStringLiteral("Rs")), QByteArray("8000"));
        const QByteArray nachher = Antwort(g, QStringLiteral("Rp"));
        QCOMPARE(nachher.left(5), QByteArray("10000"));
        // Characters 6 to 19 are Xp, Ti and Td, 4 + 5 + 5. The set point in front is expected to
        // change and the output limit behind is left out, so neither can make this pass.
        QVERIFY(nachher.mid(5, 14) != vorher.mid(5, 14));
        QCOMPARE(nachher.size(), 23);
        env.uhr.vorstellen(30000);
        QVERIFY2(std::abs(Grad(g) - 1000) < 2, qPrintable(QString::number(Grad(g))));
        const int ausgang = Antwort(g, QStringLiteral("Ys")).toInt(nullptr, 16);
        // In balance the output must lie strictly between 0 and 100.0 %. At either end the
        // controller would still be heating up or cooling down, or the temperature would be right
        // by chance.
        QVERIFY(ausgang > 0 && ausgang < 1000);
    }

    // The overlay text goes out as bytes and comes back as bytes, padded to
    // twelve between quotes; a lone blank shows the serial number instead.
    void overlayText_data() {
        QTest::addColumn<QList<QByteArray>>("rahmen");
        QTest::addColumn<QByteArray>("ox");
        QTest::addColumn<QByteArray>("os");
        // Five characters and two raw bytes above 127 make seven, so five blanks follow. The bytes
        // must come back unchanged and not be converted to another character set.
        QTest::newRow("akzente") << QList<QByteArray>{"00oxOfen \x81\x9D\r"} << QByteArray("\"Ofen \x81\x9D     \"\r") << QByteArray("27\r");
        QTest::newRow("zu lang") << QList<QByteArray>{"00ox1234567890ABC\r"} << QByteArray("\"1234567890AB\"\r") << QByteArray("27\r");
        // The blank does not erase the stored text: "ox" still gives the old one. Only bit 0x01 of
        // "os" goes, from 27 to 26, and it returns when a new text is sent.
        QTest::newRow("seriennummer") << QList<QByteArray>{"00oxLinie 2\r", "00ox \r"} << QByteArray("\"Linie 2     \"\r")
                                      << QByteArray("26\r");
        QTest::newRow("wieder text") << QList<QByteArray>{"00ox \r", "00oxA\r"} << QByteArray("\"A           \"\r") << QByteArray("27\r");
    }
    void overlayText() {
        QFETCH(QList<QByteArray>, rahmen);
        QFETCH(QByteArray, ox);
        QFETCH(QByteArray, os);
        TestEnv env;
        SimLine leitung;
        // Bit 0x2000 of the status gives the device its camera, on which the overlay commands
        // depend.
        leitung.gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200).status = QStringLiteral("002000");
        // The writing frames must get no answer at all, so the expected result is empty and not
        // "ok".
        for (const QByteArray& r : rahmen) QCOMPARE(Zurück(leitung, r), QByteArray());
        QCOMPARE(Zurück(leitung, "00ox\r"), ox);
        QCOMPARE(Zurück(leitung, "00os\r"), os);
    }

    // Brightness: a value is taken; manual ("FF") and automatic ("00") get
    // no answer and leave the device deaf while the overlay switches.
    void helligkeit_data() {
        QTest::addColumn<int>("overlay");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<int>("stumm");   // ms
        QTest::addColumn<QByteArray>("os");
        QTest::addColumn<QByteArray>("og");
        QTest::newRow("wert") << 0x07 << "5A" << QByteArray("ok") << 0 << QByteArray("07") << QByteArray("5A");
        QTest::newRow("hoechster") << 0x07 << "F0" << QByteArray("ok") << 0 << QByteArray("07") << QByteArray("F0");
        QTest::newRow("ueber F0") << 0x07 << "F1" << QByteArray("no") << 0 << QByteArray("07") << QByteArray("80");
        QTest::newRow("eine ziffer") << 0x07 << "5" << QByteArray("no") << 0 << QByteArray("07") << QByteArray("80");
        // With bit 0x08 set in the overlay state the brightness cannot be adjusted, though the
        // value itself is accepted two rows of this type further up.
        QTest::newRow("nicht einstellbar") << 0x0F << "5A" << QByteArray("no") << 0 << QByteArray("0F") << QByteArray("80");
        // Manual sets bit 0x20, from 07 to 27, and automatic clears it again. FF and 00 are
        // commands and not levels, so the brightness stays at 80.
        QTest::newRow("hand") << 0x07 << "FF" << QByteArray("(silent)") << 300 << QByteArray("27") << QByteArray("80");
        QTest::newRow("automatisch") << 0x27 << "00" << QByteArray("(silent)") << 300 << QByteArray("07") << QByteArray("80");
    }
    void helligkeit() {
        QFETCH(int, overlay);
        QFETCH(QString, wert);
        QFETCH(QByteArray, antwort);
        QFETCH(int, stumm);
        QFETCH(QByteArray, os);
        QFETCH(QByteArray, og);
        TestEnv env;
        SimDevice g(QStringLiteral("52"), QStringLiteral("00"), 19200);
        g.status = QStringLiteral("002000");
        g.overlay = overlay;
        QCOMPARE(Antwort(g, QStringLiteral("og"), wert), antwort);
        // Ties the 300 in the table to the field of the device. If that time changes, the failure
        // shows up here and not as an odd silence further down.
        QCOMPARE(g.video.umschaltMs, 300);
        if (stumm > 0) {
            env.uhr.vorstellen(stumm - 1);
            QCOMPARE(Antwort(g, QStringLiteral("ve")), QByteArray("(silent)"));
            QCOMPARE(Antwort(g, QStringLiteral("os")), QByteArray("(silent)"));
            env.uhr.vorstellen(1);
        }
        // Also asked in the rows without a pause, where the clock has not moved: a value, taken or
        // refused, must not make the device deaf.
        QCOMPARE(Antwort(g, QStringLiteral("ve")), QByteArray("520412"));
        QCOMPARE(Antwort(g, QStringLiteral("os")), os);
        QCOMPARE(Antwort(g, QStringLiteral("og")), og);
    }

    void overlayUhr() {
        // The overlay clock starts at a fixed time, takes a new date and time
        // without answering and runs on with the clock in use.
        TestEnv env;
        SimDevice g(QStringLiteral("52"), QStringLiteral("00"), 19200);
        g.status = QStringLiteral("002000");
        QCOMPARE(Antwort(g, QStringLiteral("oj")), QByteArray("010126"));
        QCOMPARE(Antwort(g, QStringLiteral("ot")), QByteArray("120000"));
        QCOMPARE(Antwort(g, QStringLiteral("oj"), QStringLiteral("311227")), QByteArray("(silent)"));
        QCOMPARE(Antwort(g, QStringLiteral("ot"), QStringLiteral("235958")), QByteArray("(silent)"));
        // Not a time: ignored.
        QCOMPARE(Antwort(g, QStringLiteral("ot"), QStringLiteral("246000")), QByteArray("(silent)"));
        env.uhr.vorstellen(2500);
        // 23:59:58 plus 2.5 s passes midnight, so date and time have to roll over together, from
        // 31 December 2027 to 1 January 2028. The refused 246000 must not have touched the time
        // set before it.
        QCOMPARE(Antwort(g, QStringLiteral("oj")), QByteArray("010128"));
        QCOMPARE(Antwort(g, QStringLiteral("ot")), QByteArray("000000"));
        // A device without a camera has no clock to tell.
        g.status = QStringLiteral("000000");
        QCOMPARE(Antwort(g, QStringLiteral("ot")), QByteArray("no"));
    }

    // The pouring-stream settings: two digits each; older devices lack the
    // measuring time or the after-run time (silent).
    void giessEinstellungen_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("alt");   // without "mt" and "tn"
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QByteArray>("gelesen");
        QTest::newRow("modus an") << "800004" << false << "to" << "01" << QByteArray("ok") << QByteArray("01");
        // Only 00 and 01 make sense as a switch, so two valid digits are not enough here. The
        // read-back shows the mode still off.
        QTest::newRow("modus 02") << "800004" << false << "to" << "02" << QByteArray("no") << QByteArray("00");
        QTest::newRow("start 75") << "800004" << false << "tq" << "75" << QByteArray("ok") << QByteArray("75");
        QTest::newRow("start einstellig") << "800004" << false << "tq" << "7" << QByteArray("no") << QByteArray("40");
        QTest::newRow("vorlauf") << "800004" << false << "tp" << "12" << QByteArray("ok") << QByteArray("12");
        QTest::newRow("messzeit") << "800004" << false << "mt" << "30" << QByteArray("ok") << QByteArray("30");
        QTest::newRow("nachlauf") << "800004" << false << "tn" << "15" << QByteArray("ok") << QByteArray("15");
        // A setting the device does not know gets silence, in reading as in writing. A device
        // without the pouring-stream function, in the last row, answers "no" instead.
        QTest::newRow("ohne messzeit") << "800004" << true << "mt" << "30" << QByteArray("(silent)") << QByteArray("(silent)");
        QTest::newRow("ohne nachlauf") << "800004" << true << "tn" << "15" << QByteArray("(silent)") << QByteArray("(silent)");
        QTest::newRow("ohne giessstrahl") << "800000" << false << "to" << "01" << QByteArray("no") << QByteArray("no");
    }
    void giessEinstellungen() {
        QFETCH(QString, status);
        QFETCH(bool, alt);
        QFETCH(QString, befehl);
        QFETCH(QString, wert);
        QFETCH(QByteArray, antwort);
        QFETCH(QByteArray, gelesen);
        TestEnv env;
        SimLine leitung;
        SimDevice& g = leitung.gerätHinzufügen(QStringLiteral("06"), QStringLiteral("00"), 19200);
        g.status = status;
        g.gießstrahl.hatMesszeit = g.gießstrahl.hatNachlauf = !alt;
        // Turns a table entry into bytes on the line: a reply ends with a carriage return, but
        // silence must not become a lone one.
        auto zeile = [](const QByteArray& a) { return a == "(silent)" ? QByteArray() : a + '\r'; };
        QCOMPARE(Zurück(leitung, "00" + befehl.toLatin1() + wert.toLatin1() + '\r'), zeile(antwort));
        QCOMPARE(Zurück(leitung, "00" + befehl.toLatin1() + '\r'), zeile(gelesen));
    }

    void giessErgebnis() {
        // A pour starts when 4 of the last 10 readings lie above the start of
        // the range; after 0.5 s pre-run the device averages for 2.0 s and
        // offers the result after another 1.0 s: a new first character, the
        // duration and the mean. The next pour needs the stream gone first.
        TestEnv env;
        // Follows one pour step by step, then the wait for the stream to go, then a second pour
        // with a different temperature.
        SimDevice g(QStringLiteral("06"), QStringLiteral("00"), 19200);
        g.status = QStringLiteral("800004");
        g.quelle.lesen(QStringLiteral("constant:500"));
        QCOMPARE(Antwort(g, QStringLiteral("to"), QStringLiteral("01")), QByteArray("ok"));
        // Ten readings a second, so a count of readings is also a time in tenths of a second. The
        // steps further down rely on that.
        auto lesen = [&](int anzahl) {
            for (int i = 0; i < anzahl; ++i) {
                env.uhr.vorstellen(100);
                Antwort(g, QStringLiteral("ms"));
            }
        };
        // Fills the window of ten readings with low values, so that the fourth hot reading is what
        // starts the pour.
        lesen(10);
        QCOMPARE(Antwort(g, QStringLiteral("tg")), QByteArray("00000000"));
        g.quelle.lesen(QStringLiteral("constant:1000"));
        // The fourth hot reading comes at 0.4 s and the pre-run ends at 0.9 s. Up to 1.8 s that
        // gives ten readings of 1000 for the mean, and the ten after the change give 1100, hence
        // 1050.0.
        lesen(4 + 4 + 10);   // the start, the pre-run, half of the measuring time
        g.quelle.lesen(QStringLiteral("constant:1100"));
        lesen(10 + 10);
        // At 3.8 s measuring is over but the after-run is not, so no result may show yet. The next
        // 100 ms complete 0.4 + 0.5 + 2.0 + 1.0 = 3.9 s.
        QCOMPARE(Antwort(g, QStringLiteral("tg")).left(1), QByteArray("0"));
        env.uhr.vorstellen(100);
        // 3.5 s (0x023) and 1050.0 degrees (0x2904).
        QCOMPARE(Antwort(g, QStringLiteral("tg")), QByteArray("10232904"));
        // Still pouring: no new result.
        lesen(50);
        QCOMPARE(Antwort(g, QStringLiteral("tg")), QByteArray("10232904"));
        g.quelle.lesen(QStringLiteral("constant:500"));
        // Ten low readings push all the hot ones out of the window. Only then can a new pour be
        // recognised.
        lesen(10);
        g.quelle.lesen(QStringLiteral("constant:900"));
        lesen(40);
        // The first character has moved on to 2, which tells a new result from an old one even if
        // duration and mean were equal. The mean is 900.0, none of the first pour's values being
        // left in it.
        QCOMPARE(Antwort(g, QStringLiteral("tg")), QByteArray("2023" + SimHex4(9000)));
    }

    void giessWelleVonPyrosim() {
        // pyrosim's "pours" source gives a device a pour in every period: a
        // few minutes of readings once a second see several results.
        TestEnv env;
        // Only "tg" is asked in this test, never "ms", so the device has to notice the pours from
        // its source by itself.
        SimDevice g(QStringLiteral("06"), QStringLiteral("00"), 19200);
        g.status = QStringLiteral("800004");
        g.gießstrahl.an = true;
        // The text for the source is made for this particular device, and the return value says
        // whether it was understood. Without the check a misread text would show up only as
        // missing results.
        QVERIFY(g.quelle.lesen(QuelleFür(QStringLiteral("pours:30"), g)));
        QSet<QByteArray> ergebnisse;
        for (int s = 0; s < 180; ++s) {
            env.uhr.vorstellen(1000);
            ergebnisse.insert(Antwort(g, QStringLiteral("tg")).left(1));
        }
        // 180 s hold six periods of 30. The character shown before the first result counts too, so
        // the bound still holds if the last pour is not finished when the loop ends.
        QVERIFY2(ergebnisse.size() >= 6, qPrintable(QString::number(ergebnisse.size())));
    }

    void offlineLehntAllesAb() {
        // A device set to offline refuses every change but still answers queries.
        TestEnv env;
        SimDevice g(QStringLiteral("70"), QStringLiteral("00"), 19200);
        // Set before the first command, so the read-backs below have to show the starting values.
        g.störung.nein = true;
        for (const auto& [befehl, wert] : {std::pair{"em", "0900"}, {"mi", "1"}, {"ut", "0019"}, {"sl", "0320"}, {"la", "0"}})
            QCOMPARE(Antwort(g, QString::fromLatin1(befehl), QString::fromLatin1(wert)), QByteArray("no"));
        // The refused 0900 is within the limits of this type, so it is the offline state that kept
        // the 0950 and not a range check.
        QCOMPARE(Antwort(g, QStringLiteral("em")), QByteArray("0950"));
        QCOMPARE(Antwort(g, QStringLiteral("em"), QStringLiteral("?")), QByteArray("E10/100"));
        QCOMPARE(Antwort(g, QStringLiteral("mi")), QByteArray("0"));
    }
};

// Starts the tests with a core application only, so they run without a display. The include below
// brings in the code generated for the Q_OBJECT class, which is needed here because the class is
// defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TstSimDevice)
#include "tst_simdevice.moc"

/*
 * Runs the command-line tool as a process of its own and checks what a caller sees: the exit code,
 * the text on both streams and the files left behind. The tests hold it to three codes: 0 for
 * done, 1 for a damaged file that is still shown or exported as far as it goes, and 2 for a
 * refusal or a failure. ZweiGeräte() builds a measurement file byte by byte, single tests spoil
 * chosen bytes of it, and Starten() or MitAusgabe() runs the tool. Export() makes the expected
 * output inside the test process. Test files live in a TestEnv that belongs to the one test.
 */
#include <QtTest>

#include <ctime>

#include "support/MitAusgabe.h"
#include "support/OldFileBuilder.h"
#include "core/files/Binary.h"
#include "core/base/WorkDir.h"
#include "support/TestEnv.h"
#include "support/VollesDateisystem.h"
#include "core/base/Global.h"
#include "core/files/CsvExport.h"
#include "core/files/Messdatei.h"
#include "core/files/Textexport.h"

#include <cmath>
#include <functional>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// One finished run. roh keeps the bytes that the conversion to QString could change, such as the
// one-byte degree sign of a text export. code starts at -1, which no test here expects.
struct Lauf {
    int code = -1;
    QString aus, fehler;
    QByteArray roh;  // stdout as written
};

// lang: the system locale the command runs in (LANG and LC_ALL).
Lauf Starten(const QStringList& argumente, const QString& ordner = QString(), const QString& lang = QString()) {
    QProcess p;
    if (!ordner.isEmpty()) p.setWorkingDirectory(ordner);
    // LC_ALL overrides the other locale variables, so the locale of the machine running the tests
    // does not show through.
    if (!lang.isEmpty()) {
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("LANG"), lang);
        umgebung.insert(QStringLiteral("LC_ALL"), lang);
        p.setProcessEnvironment(umgebung);
    }
    p.start(QStringLiteral(CALORVUE_CLI), argumente);
    // Waits up to 30 s. Tests that look for a hang measure the time themselves and allow 5 s.
    p.waitForFinished(30000);
    const QByteArray aus = p.readAllStandardOutput();
    return {p.exitCode(), QString::fromUtf8(aus), QString::fromUtf8(p.readAllStandardError()), aus};
}

// What the export code writes for the file, as the window writes it.
QByteArray Export(const QByteArray& datei, bool csv, const QLocale& locale = QLocale::c()) {
    // The file is parsed from memory and exported in this process, so what the tool gets through
    // its options and environment has to be set here as well: the locale as an argument, the
    // language in G.Sprache.
    Messdatei d;
    d.ausDaten(datei);
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    if (csv) CsvExportSchreiben(d, puffer);
    else TextExportSchreiben(d, puffer, locale);
    return puffer.data();
}

// ausgabe is the descriptor the tool gets as standard output, -1 for none. What it prints goes
// there, so aus and roh stay empty in the result.
Lauf MitAusgabe(int ausgabe, const QStringList& argumente) {
    const AusgabeLauf l = MitAusgabeStarten(QStringLiteral(CALORVUE_CLI), ausgabe, argumente);
    return {l.code, {}, l.fehler, {}};
}

// A header of 99 bytes, then 11 bytes per record and two records, 22 bytes, per time step. Byte 0
// is the number of devices, the count follows at 1, start and end at 5 and 13, and the devices'
// blocks of 30 bytes at 21 and 51. anzahl goes into the header, while sätze is what the file
// really holds: (100, 3) is a file cut short, (1, 3) one whose header is behind.
QByteArray ZweiGeräte(qint32 anzahl, int sätze) {
    QByteArray b(99, ' ');
    b[0] = '2';
    le::I32(b.data() + 1, anzahl);
    // Dates are days with the time as the fraction: .5 is 12:00 and .75 is 18:00 of the same day.
    le::F64(b.data() + 5, 46083.5);   // 2026-03-02 12:00
    le::F64(b.data() + 13, 46083.75);
    // Offsets within a device's block: the maximum at 0, the minimum at 4, two texts of 8 bytes at
    // 8 and 16, the unit at 24 and the address at 25.
    memcpy(b.data() + 21 + 8, " 0.25 s ", 8);
    memcpy(b.data() + 21 + 16, " OFF    ", 8);
    b[21 + 24] = 'C';
    le::I16(b.data() + 21 + 25, 7);
    le::F32(b.data() + 21, 1234.5f);
    le::F32(b.data() + 25, 600.0f);
    b[51 + 24] = 'F';
    le::I16(b.data() + 51 + 25, 12);
    // The records are zero bytes; tests that look at single values write them over.
    return b + QByteArray(11 * 2 * sätze, '\0');
}

}  // namespace

class TstCli : public QObject {
    Q_OBJECT
private slots:
    // Central European time, the tool's runs included: the CSV's offsets
    // are known.
    void initTestCase() {
        // The tool's processes inherit the variable, and tzset() makes it hold for Export() in
        // this one. By this rule 2 March lies before the change to summer time, so its offset is
        // +01:00.
        qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
        tzset();
    }

    // Every command answers --help with its own part of the help, even
    // where its other arguments are missing.
    void jederBefehlHilft() {
        for (const char* befehl : {"info", "convert", "log", "ports", "repair", "export", "stats", "plot"}) {
            const Lauf l = Starten({QString::fromLatin1(befehl), QStringLiteral("--help")});
            QCOMPARE(l.code, 0);
            QVERIFY2(l.aus.startsWith(QStringLiteral("usage: calorvue-cli [--workdir DIR] %1").arg(QLatin1String(befehl))),
                     qPrintable(l.aus));
            // The help must not contain another command's part: info is checked for convert's
            // entry, the others for info's. The comparison goes through QByteArray because two
            // char pointers would compare by address.
            QVERIFY(!l.aus.contains(QStringLiteral("\n  ") + (befehl == QByteArray("info") ? QStringLiteral("convert") : QStringLiteral("info "))));
        }
    }

    void meldungenTragenDenNamen() {
        // No configuration (rebuilt with a warning) and no port: every line on
        // stderr says who speaks, in English, and the start fails.
        TestEnv env(TestEnv::Zeit::Echt);
        env.schreiben(QStringLiteral("Calorvue.ports"), "COM1=/dev/calorvue-no-such-port\n");
        const Lauf l = Starten({QStringLiteral("log"), QStringLiteral("--seconds"), QStringLiteral("1")}, workdir::pfad());
        QCOMPARE(l.code, 2);
        const QStringList zeilen = l.fehler.trimmed().split(u'\n');
        // One line is about the configuration and one about the port. An empty stderr would split
        // into a single empty line and fail here.
        QVERIFY(zeilen.size() >= 2);
        for (const QString& z : zeilen) QVERIFY2(z.startsWith(QStringLiteral("calorvue-cli: ")), qPrintable(z));
        QVERIFY(l.fehler.contains(QStringLiteral("Config-File korrupt !  I build a new one.")));
        QVERIFY2(l.fehler.contains(QStringLiteral("The selected COM1: interface is not available! "
                                                  "/dev/calorvue-no-such-port: No such file or directory")),
                 qPrintable(l.fehler));
    }

    void hilfe() {
        const Lauf l = Starten({QStringLiteral("--help")});
        QCOMPARE(l.code, 0);
        QVERIFY(l.aus.contains(QStringLiteral("info FILE")));
        QVERIFY(l.aus.contains(QStringLiteral("convert OLD.q10 NEW.q12")));
        // No command, an unknown command and a command without its file are refused alike.
        QCOMPARE(Starten({}).code, 2);
        QCOMPARE(Starten({QStringLiteral("info")}).code, 2);
        QCOMPARE(Starten({QStringLiteral("nonsense")}).code, 2);
    }

    void info() {
        TestEnv env;
        // Header and content agree, so the run must be clean: code 0 and nothing on stderr. The
        // expected numbers are those ZweiGeräte() writes; its first float in a block, 1234.5, is
        // the maximum, and the 600 behind it the minimum.
        env.schreiben(QStringLiteral("lauf.q12"), ZweiGeräte(3, 3));
        const Lauf l = Starten({QStringLiteral("info"), env.datei(QStringLiteral("lauf.q12"))});
        QCOMPARE(l.code, 0);
        QVERIFY(l.fehler.isEmpty());
        QVERIFY2(l.aus.contains(QStringLiteral("devices: 2")), qPrintable(l.aus));
        QVERIFY(l.aus.contains(QStringLiteral("count:   3")));
        QVERIFY(l.aus.contains(QStringLiteral("start:   2026-03-02 12:00:00")));
        QVERIFY(l.aus.contains(QStringLiteral("end:     2026-03-02 18:00:00")));
        QVERIFY(l.aus.contains(
            QStringLiteral("device 1: address 07, t90 0.25 s, tCL OFF, unit °C, min 600.0, max 1234.5")));
        QVERIFY(l.aus.contains(QStringLiteral("device 2: address 12")));
        QVERIFY(l.aus.contains(QStringLiteral("unit °F")));
    }

    void infoBeschaedigt() {
        TestEnv env;
        // Three of the hundred promised steps are there: the tool shows 3, says what the header
        // claims and returns 1.
        env.schreiben(QStringLiteral("kurz.q12"), ZweiGeräte(100, 3));
        Lauf l = Starten({QStringLiteral("info"), env.datei(QStringLiteral("kurz.q12"))});
        QCOMPARE(l.code, 1);
        QVERIFY(l.aus.contains(QStringLiteral("count:   3")));
        QVERIFY(l.fehler.contains(QStringLiteral("header gives 100 values, the file holds only 3")));

        // A start that is no date: the rows would have no time; damage, said so.
        QByteArray ohneStart = ZweiGeräte(3, 3);
        // Offset 5 is the start of the measurement. Count and records still agree, so the start is
        // the one thing wrong.
        le::F64(ohneStart.data() + 5, std::numeric_limits<double>::quiet_NaN());
        env.schreiben(QStringLiteral("ohnestart.q12"), ohneStart);
        for (const QStringList& befehl : {QStringList{QStringLiteral("info")},
                                          QStringList{QStringLiteral("export"), QStringLiteral("--csv")}}) {
            QStringList argumente = befehl;
            // The file goes in behind the command and the target behind the file: {export, --csv}
            // becomes {export, file, target, --csv}.
            argumente.insert(1, env.datei(QStringLiteral("ohnestart.q12")));
            if (befehl.size() > 1) argumente.insert(2, env.datei(QStringLiteral("ohnestart.csv")));
            l = Starten(argumente);
            QCOMPARE(l.code, 1);
            QVERIFY2(l.fehler.contains(QStringLiteral("is not a date")), qPrintable(l.fehler));
        }

        // 15 bytes cannot hold the header of 99, so this is refused with 2 and prints nothing,
        // where a damaged measurement would be shown with 1.
        env.schreiben(QStringLiteral("fremd.q12"), "GIF89a and more");
        l = Starten({QStringLiteral("info"), env.datei(QStringLiteral("fremd.q12"))});
        QCOMPARE(l.code, 2);
        QVERIFY(l.aus.isEmpty());
        QVERIFY(l.fehler.contains(QStringLiteral("shorter than its header")));

        l = Starten({QStringLiteral("info"), env.datei(QStringLiteral("fehlt.q12"))});
        QCOMPARE(l.code, 2);
        QVERIFY(l.fehler.contains(QStringLiteral("does not exist")));
    }

    void convert() {
        TestEnv env;
        OldFileBuilder b(1);
        b.gerät(1, QStringLiteral("03"), QStringLiteral("0.95"), QStringLiteral("1 s"), QStringLiteral("OFF"),
                QStringLiteral("C"), 800, 900, 2);
        b.wert('1', 800, 100).wert('1', 900, 101);
        env.schreiben(QStringLiteral("alt.q10"), b.bytes());
        Lauf l = Starten({QStringLiteral("convert"), env.datei(QStringLiteral("alt.q10")), env.datei(QStringLiteral("neu.q12"))});
        QCOMPARE(l.code, 0);
        // Two values of one device make two records: 99 + 2 × 11 = 121 bytes.
        QCOMPARE(env.lesen(QStringLiteral("neu.q12")).size(), 99 + 22);
        // The result belongs under the name given and nowhere else in the folder.
        QVERIFY(!QFile::exists(env.datei(QStringLiteral("STANDARD.Q12"))));
        l = Starten({QStringLiteral("info"), env.datei(QStringLiteral("neu.q12"))});
        QCOMPARE(l.code, 0);
        QVERIFY(l.aus.contains(QStringLiteral("address 03")));

        // A source that is spoiled and cut to 140 bytes is refused, and the target must not come
        // into being.
        env.schreiben(QStringLiteral("kaputt.q10"), b.roh("Z").bytes().left(140));
        l = Starten({QStringLiteral("convert"), env.datei(QStringLiteral("kaputt.q10")), env.datei(QStringLiteral("x.q12"))});
        QCOMPARE(l.code, 2);
        QVERIFY(l.fehler.contains(QStringLiteral("cannot be converted")));
        QVERIFY(!QFile::exists(env.datei(QStringLiteral("x.q12"))));
    }

    // art picks what the test spoils: the time of the second value, the emissivity or the name of
    // the target. meldung is the part of stderr that must give the reason.
    void convertVerweigert_data() {
        QTest::addColumn<QByteArray>("art");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("zeit unendlich") << QByteArray("inf") << "has the time inf s, which is no time of day";
        // A day has 86,400 s. 1e9 is finite, so a check for infinity alone would let it through.
        QTest::newRow("zeit 1e9") << QByteArray("1e9") << "has the time 1e+09 s";
        // The new file holds the emissivity in thousandths as a 16-bit number: 0.950 is 950, but
        // 99.9 would be 99,900, above the 32,767 that fit.
        QTest::newRow("emissivitaet 99.9") << QByteArray("emi") << "the emissivity \"99.9\" of device 1 cannot be stored";
        QTest::newRow("in sich selbst") << QByteArray("selbst") << "cannot be converted onto itself";
        QTest::newRow("leeres ziel") << QByteArray("leer") << "usage: calorvue-cli convert";
    }
    void convertVerweigert() {
        QFETCH(QByteArray, art);
        QFETCH(QString, meldung);
        TestEnv env;
        OldFileBuilder b(1);
        b.gerät(1, QStringLiteral("03"), art == "emi" ? QStringLiteral("99.9") : QStringLiteral("0.95"), QStringLiteral("1 s"),
                QStringLiteral("OFF"), QStringLiteral("C"), 800, 900, 2);
        const float zeit = art == "inf" ? std::numeric_limits<float>::infinity() : art == "1e9" ? 1e9f : 101;
        b.wert('1', 800, 100).wert('1', 900, zeit);
        env.schreiben(QStringLiteral("alt.q10"), b.bytes());
        // The target exists beforehand, so a refusal that came after opening it for writing would
        // show as lost content.
        env.schreiben(QStringLiteral("ziel.q12"), "bleibt");
        const QString quelle = env.datei(QStringLiteral("alt.q10"));
        const QString ziel = art == "selbst" ? quelle : art == "leer" ? QString() : env.datei(QStringLiteral("ziel.q12"));
        // The test's folder is the working directory, so a STANDARD.Q12 written to the current
        // folder would be found by the last check.
        const Lauf l = Starten({QStringLiteral("convert"), quelle, ziel}, env.datei(QString()));
        QCOMPARE(l.code, 2);
        QVERIFY2(l.fehler.contains(meldung), qPrintable(l.fehler));
        QCOMPARE(env.lesen(QStringLiteral("alt.q10")), b.bytes());
        QCOMPARE(env.lesen(QStringLiteral("ziel.q12")), QByteArray("bleibt"));
        QVERIFY(!QFile::exists(env.datei(QStringLiteral("STANDARD.Q12"))));
    }

    void convertAufVollePlatte() {
        // The target is either the old file or the whole new one, and a failure
        // is never reported as done.
        TestEnv env;
        // The new file needs 99 + 3000 × 11 = 33,099 bytes and would fit on an empty disk of 64
        // KiB. The disk is therefore filled up, and that happens after the old target has been
        // written.
        VOLLES_DATEISYSTEM(platte, 64 * 1024);
        OldFileBuilder b(1);
        b.gerät(1, QStringLiteral("03"), QStringLiteral("0.95"), QStringLiteral("1 s"), QStringLiteral("OFF"),
                QStringLiteral("C"), 800, 900, 3000);
        // One value a second from 36,000 s, which is 10:00:00, so the times stay within the day
        // and cannot be the reason for the refusal.
        for (int n = 0; n < 3000; ++n) b.wert('1', 800 + n % 100, 36000 + n);
        env.schreiben(QStringLiteral("alt.q10"), b.bytes());
        QFile ziel(platte.datei(QStringLiteral("neu.q12")));
        QVERIFY(ziel.open(QIODevice::WriteOnly));
        ziel.write("die alte Datei");
        ziel.close();
        platte.füllen();
        const Lauf l = Starten({QStringLiteral("convert"), env.datei(QStringLiteral("alt.q10")), ziel.fileName()});
        QCOMPARE(l.code, 2);
        QVERIFY2(l.fehler.contains(QStringLiteral("No space left on device")), qPrintable(l.fehler));
        // The old content, byte for byte, shows that the failed attempt did not touch the target.
        QVERIFY(ziel.open(QIODevice::ReadOnly));
        QCOMPARE(ziel.readAll(), QByteArray("die alte Datei"));
    }

    void infoZeigtWasDaSteht() {
        // Values no pattern can show print as what they are; control
        // characters of the file do not reach the terminal raw.
        TestEnv env;
        QByteArray b = ZweiGeräte(1, 1);
        // The odd values go into the maximum and minimum of device 1 and the maximum of device 2.
        // They are no damage, so the exit code stays 0.
        le::F32(b.data() + 21, std::numeric_limits<float>::quiet_NaN());
        le::F32(b.data() + 25, std::numeric_limits<float>::infinity());
        le::F32(b.data() + 51, 1e9f);
        // Copied with a length, since the text holds a zero byte that would end a string copy. The
        // escape byte with [2J behind it would clear a terminal; it has to come out spelled as
        // \x1b, and the zero byte as \x00.
        memcpy(b.data() + 21 + 8, " 0\0\x1b[2J", 7);
        env.schreiben(QStringLiteral("seltsam.q12"), b);
        const Lauf l = Starten({QStringLiteral("info"), env.datei(QStringLiteral("seltsam.q12"))});
        QCOMPARE(l.code, 0);
        QVERIFY2(l.aus.contains(QStringLiteral("t90 0\\x00\\x1b[2J,")), qPrintable(l.aus));
        QVERIFY(l.aus.contains(QStringLiteral("min inf, max nan")));
        QVERIFY(l.aus.contains(QStringLiteral("max 1000000000.0")));
        QVERIFY(!l.aus.contains(QChar(0x1b)));
    }

    void infoKopfZurueckUndRepair() {
        TestEnv env;
        // The header says 1 step and the file holds 3. info goes by the records and reports the
        // difference with code 1; after the repair the same command must be clean.
        env.schreiben(QStringLiteral("gekillt.q12"), ZweiGeräte(1, 3));
        Lauf l = Starten({QStringLiteral("info"), env.datei(QStringLiteral("gekillt.q12"))});
        QCOMPARE(l.code, 1);
        QVERIFY(l.aus.contains(QStringLiteral("count:   3")));
        QVERIFY2(l.fehler.contains(QStringLiteral("header of gekillt.q12 gives 1 values, the file holds 3")), qPrintable(l.fehler));
        l = Starten({QStringLiteral("repair"), env.datei(QStringLiteral("gekillt.q12"))});
        QCOMPARE(l.code, 0);
        l = Starten({QStringLiteral("info"), env.datei(QStringLiteral("gekillt.q12"))});
        QCOMPARE(l.code, 0);
        QVERIFY(l.fehler.isEmpty());
        QCOMPARE(Starten({QStringLiteral("repair"), env.datei(QStringLiteral("fehlt.q12"))}).code, 2);
    }

    void einUrteilFuerAlle_data() {
        // Each file as info and repair judge it: info's exit code and what it
        // says, then repair's, and the steps the file holds after it (-1: the
        // file is left byte for byte).
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<int>("infoCode");
        QTest::addColumn<QString>("infoMeldung");
        QTest::addColumn<int>("repairCode");
        QTest::addColumn<QString>("repairMeldung");
        QTest::addColumn<int>("schritte");
        // Takes the file by value and changes the copy at raw offsets. The default header gives 1
        // of 3 steps, so a row that expects mending has something to mend, and a row that expects
        // a refusal must get it although the count is behind too.
        auto mit = [](std::function<void(char*)> ändern, QByteArray b = ZweiGeräte(1, 3)) {
            ändern(b.data());
            return b;
        };
        const QString fremd = QStringLiteral("is not one a measurement writes (");
        // Anything else that starts with "1" or "2" stays as it is.
        QTest::newRow("csv-export") << QByteArray("1,2026-03-02T01:02:03.456,800.5,C,0.950,,\n").repeated(4) << 1
                                    << "the start of the measurement in its header is not a date" << 2
                                    << fremd + "the start of the measurement is not a date" << -1;
        // Repeated to 135 bytes, so the text is longer than a header and its leading 2 passes for
        // the number of devices. The bytes where the start belongs then give it away.
        QTest::newRow("text mit 2") << QByteArray("2 devices measured the furnace all day long; ").repeated(3) << 1
                                    << "is not a date" << 2 << fremd + "the start of the measurement is not a date" << -1;
        QTest::newRow("anfang nan") << mit([](char* p) { le::F64(p + 5, std::nan("")); }) << 1 << "is not a date" << 2
                                    << fremd + "the start of the measurement is not a date" << -1;
        // Zero is a proper number and a day in the calendar, yet it is refused as a start just as
        // a value that is not a number.
        QTest::newRow("anfang 1899-12-30") << mit([](char* p) { le::F64(p + 5, 0.0); }) << 1 << "is not a date" << 2
                                           << fremd + "the start of the measurement is not a date" << -1;
        // Eight blanks, read as a floating-point number, are so close to zero that they fall on
        // that same day.
        QTest::newRow("anfang leer") << mit([](char* p) { memset(p + 5, ' ', 8); }) << 1 << "is not a date" << 2
                                     << fremd + "the start of the measurement is not a date" << -1;
        QTest::newRow("ende unendlich") << mit([](char* p) { le::F64(p + 13, HUGE_VAL); }) << 1
                                        << "the end of the measurement is not a date" << 2
                                        << fremd + "the end of the measurement is not a date" << -1;
        // 51 is the block of the second device and 24 the unit within it.
        QTest::newRow("einheit") << mit([](char* p) { p[51 + 24] = 'K'; }) << 1 << "the unit of device 2 is \"K\"" << 2
                                 << fremd + "the unit of device 2 is \"K\"" << -1;
        QTest::newRow("adresse") << mit([](char* p) { le::I16(p + 21 + 25, 500); }) << 1 << "the address of device 1 is 500"
                                 << 2 << fremd + "the address of device 1 is 500" << -1;
        // A measurement whose header or last step is behind: mended, every
        // whole step kept.
        QTest::newRow("anzahl negativ") << mit([](char* p) { le::I32(p + 1, -7); }) << 1 << "its header gives -7 values" << 0
                                        << "header brought up to date, 3 values (the header gave -7)" << 3;
        // Five bytes are less than one record. They go, and 99 + 3 × 22 = 165 bytes remain.
        QTest::newRow("kopf zurueck, halber schritt") << ZweiGeräte(1, 3) + QByteArray(5, '\0') << 1
                                                      << "gives 1 values, the file holds 3" << 0
                                                      << "header brought up to date, 3 values" << 3;
        // 13 bytes are a whole record of 11 and a piece of the next, but not a whole step of 22,
        // so the complete record goes as well. The header's count was right; the file is mended
        // for its tail.
        QTest::newRow("teilsatz") << ZweiGeräte(3, 3) + QByteArray(13, '\0') << 1
                                  << "ends in the middle of a time step (13 bytes after the last whole one)" << 0
                                  << "header brought up to date, 3 values (the header gave 3)" << 3;
        // What a record holds is no reason to leave the header behind.
        QTest::newRow("uhrzeit negativ") << mit([](char* p) { le::I32(p + 99 + 22 + 11 + 5, -5000); }) << 1
                                         << "gives 1 values, the file holds 3" << 0 << "3 values (the header gave 1)" << 3;
        // 90,000,000 ms are 25 hours. The offset is the time (5) in the second record (11) of the
        // second step (22) behind the header (99).
        QTest::newRow("uhrzeit nach mitternacht") << mit([](char* p) { le::I32(p + 99 + 22 + 11 + 5, 90000000); }) << 1
                                                  << "gives 1 values, the file holds 3" << 0 << "3 values" << 3;
        QTest::newRow("emissivitaet") << mit([](char* p) { le::I16(p + 99 + 9, -5); }) << 1 << "the file holds 3" << 0
                                      << "3 values" << 3;
        // Nothing to mend is a success for repair, and the file stays as it was.
        QTest::newRow("gesund") << ZweiGeräte(3, 3) << 0 << "" << 0 << "the header is up to date (3 values)" << -1;
    }
    void einUrteilFuerAlle() {
        QFETCH(QByteArray, inhalt);
        QFETCH(int, infoCode);
        QFETCH(QString, infoMeldung);
        QFETCH(int, repairCode);
        QFETCH(QString, repairMeldung);
        QFETCH(int, schritte);
        TestEnv env;
        env.schreiben(QStringLiteral("x.q12"), inhalt);
        const QString datei = env.datei(QStringLiteral("x.q12"));
        Lauf l = Starten({QStringLiteral("info"), datei});
        QCOMPARE(l.code, infoCode);
        QVERIFY2(l.fehler.contains(infoMeldung), qPrintable(l.fehler));
        l = Starten({QStringLiteral("repair"), datei});
        QCOMPARE(l.code, repairCode);
        // Success and refusal may speak on different streams, so both are searched.
        QVERIFY2((l.aus + l.fehler).contains(repairMeldung), qPrintable(l.aus + l.fehler));
        const QByteArray nachher = env.lesen(QStringLiteral("x.q12"));
        // -1 covers refused files and the sound one alike: the content must equal what was
        // written.
        if (schritte < 0) {
            QCOMPARE(nachher, inhalt);
            return;
        }
        // The records as they were, a piece of a step after them gone, and
        // a header that now reads as sound.
        QCOMPARE(nachher.size(), 99 + 22 * schritte);
        // Compared with the input, so records with an odd time or emissivity have to survive
        // unchanged.
        QCOMPARE(nachher.mid(99), inhalt.mid(99, 22 * schritte));
        QCOMPARE(le::I32(nachher.constData() + 1), schritte);
        l = Starten({QStringLiteral("info"), datei});
        QCOMPARE(l.code, 0);
        QVERIFY2(l.fehler.isEmpty(), qPrintable(l.fehler));
    }

    void repairMitEndmarke() {
        // A trend measurement's end mark behind the records belongs there.
        TestEnv env;
        // One byte behind three whole steps looks like the start of a torn step. As it is an E,
        // info must stay at 0 after the repair.
        env.schreiben(QStringLiteral("kurve.q12"), ZweiGeräte(1, 3) + "E");
        QCOMPARE(Starten({QStringLiteral("repair"), env.datei(QStringLiteral("kurve.q12"))}).code, 0);
        QCOMPARE(Starten({QStringLiteral("info"), env.datei(QStringLiteral("kurve.q12"))}).code, 0);
    }

    void export_() {
        // The text export in the language asked for and the locale of the
        // system, byte for byte the window's; the CSV form to standard output.
        TestEnv env;
        QByteArray datei = ZweiGeräte(3, 3);
        // Records alternate between the devices, so an even k is device 1 and an odd one device 2.
        // Within a record the temperature is at 1, the time in ms at 5 and the emissivity in
        // thousandths at 9. 3,723,456 ms are 1 h 2 min 3.456 s, and 8888 in record 3 is the
        // reading that the CSV marks as OVER.
        for (int k = 0; k < 6; ++k) {
            char* p = datei.data() + 99 + 11 * k;
            le::F32(p + 1, k == 3 ? 8888.0f : 800.5f + k);
            le::I32(p + 5, 3723456 + k);
            le::I16(p + 9, 950);
        }
        env.schreiben(QStringLiteral("lauf.q12"), datei);
        const QString lauf = env.datei(QStringLiteral("lauf.q12"));
        Lauf l = Starten({QStringLiteral("export"), lauf, env.datei(QStringLiteral("lauf.txt")), QStringLiteral("--language"),
                          QStringLiteral("0")},
                         QString(), QStringLiteral("de_DE.UTF-8"));
        QCOMPARE(l.code, 0);
        QVERIFY(l.fehler.isEmpty());
        // The expected text is made in this process, so the language here has to match the number
        // given to --language above.
        G.Sprache = 0;
        const QByteArray text = Export(datei, false, QLocale(QLocale::German, QLocale::Germany));
        QVERIFY(text.contains("\t\t\t\tAnzahl:\t3\r\n"));
        // The literal is split after \xB0 because C is a hexadecimal digit and would be taken into
        // the escape. The degree sign is one byte here, not the two of UTF-8, and the commas come
        // from the German locale.
        QVERIFY(text.contains("\t01:02:03\t 3723,456\t 800,5\t \xB0""C\t0,950\r\n"));
        QCOMPARE(env.lesen(QStringLiteral("lauf.txt")), text);

        l = Starten({QStringLiteral("export"), lauf, QStringLiteral("-"), QStringLiteral("--csv")});
        QCOMPARE(l.code, 0);
        // Compared as raw bytes, so a changed line end or a message mixed into the stream would
        // show.
        QCOMPARE(l.roh, Export(datei, true));
        QVERIFY(l.aus.startsWith(QStringLiteral("time,device,temperature,unit,emissivity,k_factor,code\n"
                                                "2026-03-02T01:02:03.456+01:00,1,800.5,C,0.950,,\n"
                                                "2026-03-02T01:02:03.457+01:00,2,801.5,F,0.950,,\n")));
        // Without a usable reading the temperature column stays empty and the last column says
        // why.
        QVERIFY(l.aus.contains(QStringLiteral(",2,,F,0.950,,OVER\n")));
    }

    void exportVerweigert() {
        TestEnv env;
        env.schreiben(QStringLiteral("lauf.q12"), ZweiGeräte(3, 3));
        const QString lauf = env.datei(QStringLiteral("lauf.q12"));
        const QString ziel = env.datei(QStringLiteral("aus.txt"));
        // In turn: no target, a language number that does not exist, a missing language number, an
        // unknown option, a missing source, and a target in a folder that does not exist.
        const QList<QStringList> fälle = {
            {QStringLiteral("export"), lauf},
            {QStringLiteral("export"), lauf, ziel, QStringLiteral("--language"), QStringLiteral("5")},
            {QStringLiteral("export"), lauf, ziel, QStringLiteral("--language")},
            {QStringLiteral("export"), lauf, ziel, QStringLiteral("--tsv")},
            {QStringLiteral("export"), env.datei(QStringLiteral("fehlt.q12")), ziel},
            {QStringLiteral("export"), lauf, env.datei(QStringLiteral("kein/ordner.txt"))},
        };
        for (const QStringList& f : fälle) {
            const Lauf l = Starten(f);
            QVERIFY2(l.code == 2 && !l.fehler.isEmpty(), qPrintable(f.join(u' ')));
            QVERIFY(!QFile::exists(ziel));
        }
        // The measurement typed as the target stays as it is.
        const Lauf l = Starten({QStringLiteral("export"), lauf, lauf});
        QCOMPARE(l.code, 2);
        QVERIFY(l.fehler.contains(QStringLiteral("is the measurement file itself")));
        // The source is compared whole, as opening it as the target would already have emptied it.
        QCOMPARE(env.lesen(QStringLiteral("lauf.q12")), ZweiGeräte(3, 3));
        // A damaged file: what is there is exported, and said so.
        env.schreiben(QStringLiteral("kurz.q12"), ZweiGeräte(100, 3));
        const Lauf k = Starten({QStringLiteral("export"), env.datei(QStringLiteral("kurz.q12")), ziel, QStringLiteral("--csv")});
        QCOMPARE(k.code, 1);
        QVERIFY(k.fehler.contains(QStringLiteral("header gives 100 values, the file holds only 3")));
        // One heading line and 3 steps × 2 devices = 6 rows.
        QCOMPARE(env.lesen(QStringLiteral("aus.txt")).count('\n'), 1 + 6);
    }

    void exportAufVollePlatte() {
        // A full disk: exit status 2, and no half file under the name.
        VOLLES_DATEISYSTEM(platte, 64 * 1024);
        TestEnv env;
        // 10,000 records: at seven bytes a line they would already pass the 65,536 bytes of the
        // disk, and a line of the text export is longer than that.
        QByteArray datei = ZweiGeräte(5000, 5000);
        env.schreiben(QStringLiteral("lauf.q12"), datei);
        const Lauf l = Starten({QStringLiteral("export"), env.datei(QStringLiteral("lauf.q12")), platte.datei(QStringLiteral("aus.txt"))});
        QCOMPARE(l.code, 2);
        QVERIFY(!l.fehler.isEmpty());
        QVERIFY(!QFile::exists(platte.datei(QStringLiteral("aus.txt"))));
    }

    // ausgabe names the state of standard output that the test sets up: voll is a device that is
    // full, zu no open descriptor, rohr a pipe whose reader has gone. grund is the system's own
    // text for the error.
    void standardausgabeGeprueft_data() {
        QTest::addColumn<QStringList>("befehl");
        QTest::addColumn<QString>("ausgabe");
        QTest::addColumn<QString>("grund");
        const QStringList info{QStringLiteral("info"), QStringLiteral("lauf.q12")};
        const QStringList csv{QStringLiteral("export"), QStringLiteral("lauf.q12"), QStringLiteral("-"), QStringLiteral("--csv")};
        const QStringList text{QStringLiteral("export"), QStringLiteral("lauf.q12"), QStringLiteral("-")};
        QTest::newRow("info, volle platte") << info << "voll" << "No space left on device";
        QTest::newRow("info, geschlossen") << info << "zu" << "Bad file descriptor";
        QTest::newRow("info, leser weg") << info << "rohr" << "Broken pipe";
        QTest::newRow("csv, volle platte") << csv << "voll" << "No space left on device";
        QTest::newRow("csv, geschlossen") << csv << "zu" << "Bad file descriptor";
        QTest::newRow("csv, leser weg") << csv << "rohr" << "Broken pipe";
        QTest::newRow("text, volle platte") << text << "voll" << "No space left on device";
        const QStringList stats{QStringLiteral("stats"), QStringLiteral("lauf.q12")};
        const QStringList statsCsv{QStringLiteral("stats"), QStringLiteral("lauf.q12"), QStringLiteral("--csv")};
        QTest::newRow("stats, volle platte") << stats << "voll" << "No space left on device";
        QTest::newRow("stats, geschlossen") << stats << "zu" << "Bad file descriptor";
        QTest::newRow("stats, leser weg") << stats << "rohr" << "Broken pipe";
        QTest::newRow("stats csv, volle platte") << statsCsv << "voll" << "No space left on device";
        QTest::newRow("repair, volle platte") << QStringList{QStringLiteral("repair"), QStringLiteral("lauf.q12")} << "voll"
                                              << "No space left on device";
        // These print without a measurement file and are held to the same rule.
        for (const char* hilfe : {"help", "--help", "--version"}) {
            QTest::addRow("%s, volle platte", hilfe) << QStringList{QLatin1String(hilfe)} << "voll" << "No space left on device";
            QTest::addRow("%s, geschlossen", hilfe) << QStringList{QLatin1String(hilfe)} << "zu" << "Bad file descriptor";
        }
    }
    void standardausgabeGeprueft() {
        // Output that does not arrive is a failure, never exit 0.
        QFETCH(QStringList, befehl);
        QFETCH(QString, ausgabe);
        QFETCH(QString, grund);
        TestEnv env;
        // A few lines: they fit into any buffer, so only a checked write or
        // flush can see that they did not arrive.
        env.schreiben(QStringLiteral("lauf.q12"), ZweiGeräte(3, 3));
        // The rows are made before the TestEnv exists, so they carry the bare file name and its
        // path is put in here.
        for (QString& b : befehl)
            if (b == u"lauf.q12") b = env.datei(b);
        // Stays -1 for "zu", which runs the tool without a standard output.
        int fd = -1;
        if (ausgabe == u"voll") {
            // Linux lets this device be opened for writing and answers each write with ENOSPC.
            fd = ::open("/dev/full", O_WRONLY);
        } else if (ausgabe == u"rohr") {
            // The reading end is closed before the tool starts, so its first write meets a broken
            // pipe. The message on stderr also shows that the signal for it did not simply end the
            // process.
            int rohr[2];
            QVERIFY(::pipe(rohr) == 0);
            ::close(rohr[0]);
            fd = rohr[1];
        }
        const Lauf l = MitAusgabe(fd, befehl);
        QCOMPARE(l.code, 2);
        QVERIFY2(l.fehler.contains(QStringLiteral("standard output: ") + grund), qPrintable(l.fehler));
    }

    void leserGehtMittendrin_data() {
        QTest::addColumn<QStringList>("befehl");
        QTest::newRow("text") << QStringList{QStringLiteral("export"), QStringLiteral("lauf.q12"), QStringLiteral("-")};
        QTest::newRow("csv") << QStringList{QStringLiteral("export"), QStringLiteral("lauf.q12"), QStringLiteral("-"), QStringLiteral("--csv")};
    }
    void leserGehtMittendrin() {
        // "export F - | head" with SIGPIPE ignored: the reader takes a part and
        // goes; the write that fails then says so by its name.
        QFETCH(QStringList, befehl);
        TestEnv env;
        // 2.2 MB of records give far more output than a pipe buffers, so the tool is still writing
        // when head leaves after 1000 bytes.
        env.schreiben(QStringLiteral("lauf.q12"), ZweiGeräte(100000, 100000));
        befehl[1] = env.datei(befehl[1]);
        // The status of the pipeline would be head's, so the inner shell puts the tool's messages
        // and exit code into two files. A signal ignored in the shell stays ignored in the
        // programs it starts. The paths stand in single quotes and must not contain one.
        QString aufruf = QStringLiteral("trap '' PIPE; ( '%1'").arg(QStringLiteral(CALORVUE_CLI));
        for (const QString& b : befehl) aufruf += QStringLiteral(" '%1'").arg(b);
        aufruf += QStringLiteral(" 2>'%1'; echo $? >'%2' ) | head -c 1000 >/dev/null")
                      .arg(env.datei(QStringLiteral("fehler")), env.datei(QStringLiteral("code")));
        QProcess sh;
        sh.start(QStringLiteral("sh"), {QStringLiteral("-c"), aufruf});
        QVERIFY(sh.waitForFinished(30000));
        const QString fehler = QString::fromUtf8(env.lesen(QStringLiteral("fehler")));
        // Compared whole: a single line with the reason, and no second message after it.
        QCOMPARE(fehler, QStringLiteral("calorvue-cli: standard output: Broken pipe\n"));
        QCOMPARE(env.lesen(QStringLiteral("code")), QByteArray("2\n"));
    }

    void exportInStroeme() {
        // A target that exists and is no regular file is written through and
        // stays what it is.
        TestEnv env;
        const QByteArray datei = ZweiGeräte(3, 3);
        env.schreiben(QStringLiteral("lauf.q12"), datei);
        const QString lauf = env.datei(QStringLiteral("lauf.q12"));
        const QByteArray csv = Export(datei, true);
        // lstat() looks at the name itself, so a link is reported as a link and a target replaced
        // by a regular file would show. The result is 0 for a name that does not exist.
        auto art = [](const QString& pfad) {
            struct stat st {};
            return ::lstat(pfad.toLocal8Bit().constData(), &st) == 0 ? st.st_mode & S_IFMT : 0;
        };

        // A pipe: its reader gets the stream.
        const QString fifo = env.datei(QStringLiteral("rohr"));
        QVERIFY(::mkfifo(fifo.toLocal8Bit().constData(), 0600) == 0);
        // The reader starts first: opening a named pipe for writing waits until someone opens it
        // for reading.
        QProcess leser;
        leser.start(QStringLiteral("cat"), {fifo});
        QVERIFY(leser.waitForStarted());
        Lauf l = Starten({QStringLiteral("export"), lauf, fifo, QStringLiteral("--csv")});
        QCOMPARE(l.code, 0);
        QVERIFY(leser.waitForFinished(10000));
        QCOMPARE(leser.readAllStandardOutput(), csv);
        QCOMPARE(art(fifo), mode_t(S_IFIFO));

        // A character device (a null device of the test's own).
        const QString null = env.datei(QStringLiteral("null"));
        // Making a device node needs privileges; where the system refuses it, this part is left
        // out.
        if (::mknod(null.toLocal8Bit().constData(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
            l = Starten({QStringLiteral("export"), lauf, null});
            QCOMPARE(l.code, 0);
            QCOMPARE(art(null), mode_t(S_IFCHR));
        }

        // A name of the tool's own standard output, as /dev/stdout is, with an
        // appending redirection: what was there stays.
        const QString name = env.datei(QStringLiteral("aus"));
        // The link is resolved in the process that opens it, so it leads to the tool's own
        // standard output and not to the test's. A tool that replaced its target would turn the
        // link into a regular file, which the last check of this part would see.
        QVERIFY(QFile::link(QStringLiteral("/proc/self/fd/1"), name));
        env.schreiben(QStringLiteral("sammlung.csv"), "vorher\n");
        l = MitAusgabe(::open(env.datei(QStringLiteral("sammlung.csv")).toLocal8Bit().constData(), O_WRONLY | O_APPEND),
                       {QStringLiteral("export"), lauf, name, QStringLiteral("--csv")});
        QCOMPARE(l.code, 0);
        QCOMPARE(env.lesen(QStringLiteral("sammlung.csv")), "vorher\n" + csv);
        QCOMPARE(art(name), mode_t(S_IFLNK));

        // A folder is refused.
        l = Starten({QStringLiteral("export"), lauf, env.datei(QString())});
        QCOMPARE(l.code, 2);
        QVERIFY2(l.fehler.contains(QStringLiteral("is a folder")), qPrintable(l.fehler));
    }

    // The %1 in grund becomes the path that the test puts in place of the key word in optionen.
    void logVerweigertUnbrauchbareDateien_data() {
        QTest::addColumn<QStringList>("optionen");
        QTest::addColumn<QString>("grund");
        // "fifo", "ordner", "leer", "ohne zertifikat" and "fehlt" stand for files made below.
        const QString mqtts = QStringLiteral("mqtts://ofen@127.0.0.1:1/werk");
        QTest::newRow("token aus einer pipe") << QStringList{"--serve", "0", "--serve-token-file", "fifo"}
                                              << "--serve-token-file: %1 is not a regular file";
        QTest::newRow("passwort aus einer pipe") << QStringList{"--mqtt", mqtts, "--mqtt-password-file", "fifo"}
                                                 << "--mqtt-password-file: %1 is not a regular file";
        QTest::newRow("ca fehlt") << QStringList{"--mqtt", mqtts, "--mqtt-ca", "fehlt"}
                                  << "--mqtt-ca: The CA file %1 does not exist";
        QTest::newRow("ca ist eine pipe") << QStringList{"--mqtt", mqtts, "--mqtt-ca", "fifo"}
                                          << "--mqtt-ca: %1 is not a regular file";
        QTest::newRow("ca ist ein ordner") << QStringList{"--mqtt", mqtts, "--mqtt-ca", "ordner"}
                                           << "--mqtt-ca: %1 is not a regular file";
        QTest::newRow("ca ohne zertifikat") << QStringList{"--mqtt", mqtts, "--mqtt-ca", "ohne zertifikat"}
                                            << "--mqtt-ca: The CA file %1 holds no certificate in PEM form";
    }
    void logVerweigertUnbrauchbareDateien() {
        // What cannot serve refuses the start at once and says why: nothing
        // hangs on a pipe, and no run publishes nothing for hours.
        QFETCH(QStringList, optionen);
        QFETCH(QString, grund);
        TestEnv env(TestEnv::Zeit::Echt);
        // Nobody writes to this pipe, so a tool that opened it for reading would wait without end.
        const QString fifo = env.datei(QStringLiteral("geheim.fifo"));
        QVERIFY(::mkfifo(fifo.toLocal8Bit().constData(), 0600) == 0);
        env.schreiben(QStringLiteral("ohne.pem"), "just text\n");
        // The key words of the rows and the paths behind them; ca.pem is not created. In the loop
        // below datei keeps the path that was put in, for the expected message.
        const QMap<QString, QString> namen{{QStringLiteral("fifo"), fifo},
                                           {QStringLiteral("ordner"), env.datei(QString())},
                                           {QStringLiteral("ohne zertifikat"), env.datei(QStringLiteral("ohne.pem"))},
                                           {QStringLiteral("fehlt"), env.datei(QStringLiteral("ca.pem"))}};
        QString datei;
        for (QString& o : optionen) {
            if (namen.contains(o)) o = datei = namen[o];
        }
        QElapsedTimer dauer;
        dauer.start();
        const Lauf l = Starten(QStringList{QStringLiteral("log")} + optionen, workdir::pfad());
        QCOMPARE(l.code, 2);
        QVERIFY2(l.fehler.contains(grund.arg(datei)), qPrintable(l.fehler));
        // Starten() itself gives up after 30 s, so the shorter limit tells a prompt refusal from a
        // hang.
        QVERIFY(dauer.elapsed() < 5000);
        // The refusal has to come before a measurement file is begun.
        QVERIFY(!QFileInfo::exists(env.datei(QStringLiteral("STANDARD.Q12"))));
    }

    void sonderdateienWerdenNichtGelesen() {
        // A pipe or a device as a measurement file: refused at once, not read.
        TestEnv env;
        const QString fifo = env.datei(QStringLiteral("pipe.q12"));
        QVERIFY(::mkfifo(fifo.toLocal8Bit().constData(), 0600) == 0);
        // The pipe has no writer and /dev/zero has no end: reading the first would block and
        // reading the second would not finish. The refusal must therefore rest on the kind of
        // file, before its content is read.
        for (const QStringList& befehl : {QStringList{QStringLiteral("info"), fifo}, QStringList{QStringLiteral("info"), QStringLiteral("/dev/zero")},
                                          QStringList{QStringLiteral("convert"), fifo, env.datei(QStringLiteral("x.q12"))},
                                          QStringList{QStringLiteral("repair"), QStringLiteral("/dev/zero")}}) {
            QElapsedTimer dauer;
            dauer.start();
            const Lauf l = Starten(befehl);
            QCOMPARE(l.code, 2);
            QVERIFY2(l.fehler.contains(QStringLiteral("is not a regular file")), qPrintable(l.fehler));
            QVERIFY(dauer.elapsed() < 5000);
        }
    }
};

// Runs the slots under a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TstCli)
#include "tst_cli.moc"

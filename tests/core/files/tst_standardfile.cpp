/*
 * Runs a measurement file through its whole life against a clock the tests set by hand: started,
 * filled step by step, given its closing header and read back. Anlegen fills the global G and
 * starts the file, Schritt turns readings into stamped records through the shared Bildung() and
 * writes them, and the tests compare either the raw bytes or what the read functions return.
 * Anlegen has to come before the first Schritt. Apart from the header test, which reads while
 * writing goes on, the tests close the files before they look at them. The conversions of
 * emissivity, time of day and text are checked without a measurement.
 */
#include <QtTest>

#include "core/base/Clock.h"
#include "core/base/Global.h"
#include "core/base/WorkDir.h"
#include "core/files/Binary.h"
#include "core/files/DateCode.h"
#include "core/files/PourFile.h"
#include "core/files/Messdatei.h"
#include "core/files/Messschreiber.h"
#include "core/files/Messdateien.h"
#include "core/measure/Satzbildung.h"
#include "core/measure/Messuhr.h"
#include "support/SimFixture.h"

namespace {

// The records of the measurement that Anlegen starts.
Satzbildung& Bildung() {
    // Made on the first call and kept until the process ends, so it outlives the single test;
    // Anlegen therefore assigns a fresh one.
    static Satzbildung bildung;
    return bildung;
}

// A measurement with the given devices, started at the clock's time.
void Anlegen(int geräte) {
    G.AnzahlGeräte = QString::number(geräte);
    G.AnzahlKanäle = geräte;
    // Both devices are filled in even for a measurement with one, so G holds no mixture of old and
    // new settings.
    for (int i = 1; i <= 2; ++i) {
        G.Emissionsgrad(i) = QStringLiteral("0.95");
        G.EinstellzeitCode(i) = QStringLiteral("3");
        G.LöschzeitCode(i) = QStringLiteral("0");
        G.Einheit(i) = QStringLiteral("°C");
    }
    G.Adresse(1) = QStringLiteral("07");
    G.Adresse(2) = QStringLiteral("12");
    // Has to follow the loop, which gives both devices °C. The differing addresses and units let
    // the header test tell which device was read.
    G.Einheit(2) = QStringLiteral("°F");
    Bildung() = Satzbildung{};
    QVERIFY(StandardDateiAnlegen());
}

// One time step as the cycle hands it over: the records stamped, then written.
void Schritt(float wert, long long zeit, const QDate& datum, int geräte = 1) {
    Datensatz sätze[2];
    // Taken once before the loop, so both devices of a step get the same answer to whether this is
    // the first one.
    const bool erster = G.AnzahlWerte == 0;
    for (int i = 1; i <= geräte; ++i) {
        Ablesung a;
        a.slot = i;
        // The device number is added to the value, so a record shows whose it is: a step of 900
        // writes 901 for device 1 and 902 for device 2.
        a.wert = wert + i;
        a.zeitMs = zeit;
        a.datum = datum;
        sätze[i - 1] = Bildung().satz(a, erster);
    }
    // Only the filled part of the array is handed over; geräte may be 1 or 2, the size of the
    // array.
    QVERIFY(WerteSchreiben(std::span<const Datensatz>(sätze, size_t(geräte))));
}

// Reads record n of one device, counted from 1, through a file object of its own. If there is no
// such record, a filler with -1 in three of its fields comes back.
Datensatz Satz(int geräte, int gerät, qint64 n) {
    Messdatei d;
    d.öffnen(workdir::datei(workdir::StandardDatei));
    return d.wert(geräte, gerät, n).value_or(Datensatz{-1, 0, -1, -1});
}

}  // namespace

class TstStandardFile : public QObject {
    Q_OBJECT
private slots:

    void satzlagen() {
        TestEnv env;
        Anlegen(1);
        const QDate tag = env.uhr.heute();
        for (int n = 0; n < 3; ++n) Schritt(800 + n, 36000000 + n * 1000, tag);
        MessdateienSchließen();
        // A head of 99 bytes and three records of 11 give 99 + 3 * 11 = 132. The value stands one
        // byte into its record.
        QCOMPARE(QFileInfo(env.datei(workdir::StandardDatei)).size(), 132);
        const QByteArray b = env.lesen(workdir::StandardDatei);
        QCOMPARE(le::F32(b.constData() + 121 + 1), 803.0f);  // record 3 at 121

        Anlegen(2);
        Schritt(900, 36000000, tag, 2);
        Schritt(910, 36001000, tag, 2);
        MessdateienSchließen();
        const QByteArray z = env.lesen(workdir::StandardDatei);
        // Two steps of two devices make four records: 99 + 4 * 11 = 143. The records of the first
        // measurement are gone, and within a step device 1 precedes device 2.
        QCOMPARE(z.size(), 143);
        QCOMPARE(z[0], '2');
        QCOMPARE(le::F32(z.constData() + 99 + 1), 901.0f);   // device 1, step 1
        QCOMPARE(le::F32(z.constData() + 110 + 1), 902.0f);  // device 2, step 1
        QCOMPARE(le::F32(z.constData() + 121 + 1), 911.0f);  // device 1, step 2
        QCOMPARE(le::F32(z.constData() + 132 + 1), 912.0f);  // device 2, step 2
    }

    void kopfSchreibenUndLesen() {
        TestEnv env;
        env.uhr.stellen(QDateTime(QDate(2026, 3, 2), QTime(10, 0, 5)));
        Anlegen(2);
        Schritt(900, 36005000, env.uhr.heute(), 2);
        // Set by hand and far from the recorded 901 and 902, so the extremes read back can only
        // stem from these fields, not from the records.
        G.MaxWert(1) = 1234.5f;
        G.MinWert(1) = 600.25f;
        G.MaxWert(2) = 99.0f;
        G.MinWert(2) = -50.0f;
        env.uhr.vorstellen(3600 * 1000);
        QVERIFY(DateikopfNachtragen());
        // Readable while the file is still open for writing.
        QVERIFY(Datei3().öffnen(env.datei(workdir::StandardDatei)));
        G.AusgabeGerät = QStringLiteral("2");
        const Dateikopf k = KopfLesen();
        QCOMPARE(k.geräte, 2);
        // Counts time steps, not records: one step of two devices is 1.
        QCOMPARE(k.anzahl, 1);
        QCOMPARE(G.AnzahlWerte, 1);
        QCOMPARE(k.adresse, QStringLiteral("12"));
        QCOMPARE(k.t90, QStringLiteral(" 0.25 s"));
        QCOMPARE(k.tcl, QStringLiteral(" OFF   "));
        QCOMPARE(G.DateiEinheit, QStringLiteral(" °F"));
        QCOMPARE(k.höchst, QStringLiteral("  99.0"));
        QCOMPARE(k.tiefst, QStringLiteral(" -50.0"));
        QCOMPARE(k.startZeit, QStringLiteral("10:00:05"));
        QCOMPARE(k.endZeit.left(2), QStringLiteral("11"));
        G.AusgabeGerät = QStringLiteral("1");
        // KopfLesen also sets G.DateiEinheit for the device chosen in G.AusgabeGerät, so this call
        // has to come before the check of the unit.
        QCOMPARE(KopfLesen().höchst, QStringLiteral("1234.5"));
        QCOMPARE(G.DateiEinheit, QStringLiteral(" °C"));
        QCOMPARE(WertLesen(2, 2, 1).temperatur, 902.0f);
        Datei3().schließen();
    }

    void emissivitaetsCodes() {
        TestEnv env;
        G.GeräteTyp(1) = QStringLiteral("06");
        G.Kanalmodus(1) = 2;
        G.Verhältnis(1) = QStringLiteral("1050");
        G.Emissionsgrad(1) = QStringLiteral("0.90");
        // Ratio mode adds 2000 to the ratio: 2000 + 1050 = 3050. Otherwise the code is the
        // emissivity times 1000, so 0.90 gives 900, and the text form tells the two apart by the
        // number alone.
        QCOMPARE(EmissivitätsCode(1), 3050);
        // Only a device with two channels measures in ratio mode.
        G.GeräteTyp(1) = QStringLiteral("52");
        QCOMPARE(EmissivitätsCode(1), 900);
        G.GeräteTyp(1) = QStringLiteral("06");
        QCOMPARE(EmissivitätText(3050), QStringLiteral("1.050 (K)"));
        G.Kanalmodus(1) = 1;
        G.Emissionsgrad(1) = QStringLiteral("0.95");
        QCOMPARE(EmissivitätsCode(1), 950);
        QCOMPARE(EmissivitätText(950), QStringLiteral("0.950"));
        G.Emissionsgrad(1) = QStringLiteral("1.00");
        QCOMPARE(EmissivitätsCode(1), 1000);
    }

    void monotoneZeit_data() {
        QTest::addColumn<qlonglong>("erste");
        QTest::addColumn<qlonglong>("zweite");
        QTest::addColumn<int>("zweiterTag");
        QTest::addColumn<int>("erwarteterTag");
        QTest::addColumn<int>("erwarteteZeit");
        // A small step back comes one millisecond behind the previous stamp,
        // past midnight on the next day; a large one is the new day.
        QTest::newRow("kleiner schritt zurueck") << 45000100LL << 45000050LL << 0 << 0 << 45000101;
        // Equal stamps are kept as they are; time may stand still but not run back.
        QTest::newRow("gleiche millisekunde") << 45000100LL << 45000100LL << 0 << 0 << 45000100;
        QTest::newRow("neuer tag") << 86399900LL << 300LL << 1 << 1 << 300;
        // 999 ms back is a small step, so the stamp becomes 86399999 + 1, which is millisecond 0
        // of the next day although the date passed in is still the first.
        QTest::newRow("letzte millisekunde") << 86399999LL << 86399000LL << 0 << 1 << 0;
        // Exactly 85000 ms back already counts as large, and the time is taken as given; 84999 ms
        // in the next row is still small and gives 50000000 + 1.
        QTest::newRow("grenze 85 s") << 50000000LL << 49915000LL << 0 << 0 << 49915000;
        QTest::newRow("knapp unter 85 s") << 50000000LL << 49915001LL << 0 << 0 << 50000001;
    }
    void monotoneZeit() {
        QFETCH(qlonglong, erste);
        QFETCH(qlonglong, zweite);
        QFETCH(int, zweiterTag);
        QFETCH(int, erwarteterTag);
        QFETCH(int, erwarteteZeit);
        TestEnv env;
        env.uhr.stellen(QDateTime(QDate(2026, 3, 2), QTime(23, 0)));
        Anlegen(1);
        const QDate start = env.uhr.heute();
        Schritt(800, erste, start);
        Schritt(801, zweite, start.addDays(zweiterTag));
        MessdateienSchließen();
        const Datensatz s = Satz(1, 1, 2);
        QCOMPARE(s.tag, erwarteterTag);
        QCOMPARE(s.zeitMs, erwarteteZeit);
    }

    void mitternacht() {
        // The measurement clock restarts itself when the date changes between
        // two ticks of the second timer.
        TestEnv env;
        env.uhr.stellen(QDateTime(QDate(2026, 3, 2), QTime(23, 59, 59, 500)));
        Anlegen(1);
        // The start second and the stopwatch belong to the same instant, since the time of day is
        // their sum. Were the clock moved between the two lines, that span would be missing.
        G.SekundenStart = env.uhr.sekundenSeitMitternacht();
        Messuhr::instanz().stoppuhr().neu();
        const long long vorher = TageszeitMs();
        QCOMPARE(vorher, 86399500);
        env.uhr.vorstellen(700);  // 00:00:00.2 on the next day
        const long long nachher = TageszeitMs();
        // 86399500 + 700 passes the 86400000 ms of a day by 200.
        QCOMPARE(nachher, 200);
        QCOMPARE(G.Heute, QDate(2026, 3, 3));
        QVERIFY(G.SekundeVergangen);
        Schritt(699, nachher, G.Heute);
        MessdateienSchließen();
        const Datensatz s = Satz(1, 1, 1);
        QCOMPARE(s.tag, 1);
        QCOMPARE(s.zeitMs, qint32(nachher));
    }

    void tageszeitAusSekundeUndStoppuhr() {
        TestEnv env;
        env.uhr.stellen(QDateTime(QDate(2026, 3, 2), QTime(10, 0, 0, 250)));
        // No measurement is started here, so the last date is set by hand to the clock's day.
        G.LetztesDatum = env.uhr.heute();
        G.SekundenStart = 36000.25;
        Messuhr::instanz().stoppuhr().neu();
        env.uhr.vorstellen(120.4);
        // 36000250 ms plus 120.4 ms; the fraction of a millisecond does not show in the result.
        QCOMPARE(TageszeitMs(), 36000370);
    }

    void texte() {
        QCOMPARE(SekundenZuZeit(9 * 3600 + 5 * 60 + 3), QStringLiteral(" 9:05:03"));
        QCOMPARE(SekundenZuZeit(13 * 3600), QStringLiteral("13:00:00"));
        QCOMPARE(SekundenZuZeit(std::numeric_limits<float>::quiet_NaN()), QStringLiteral(" 0:00:00"));
        // Columns are 14 characters wide, and the last one is not padded.
        QCOMPARE(Druckzonen({QStringLiteral("02.03.2026"), QStringLiteral("10:00"), QStringLiteral("25.0")}),
                 QStringLiteral("02.03.2026    10:00         25.0"));
        // The first four digits hold one value and the last four the other, both in tenths: 0FA is
        // 250, hence 25.0, and 0012 is 18, hence 1.8. The leading 1 adds nothing to the value, as
        // 1FFF giving 409.5 shows below.
        QCOMPARE(TgWert1(QStringLiteral("10FA0012")), 25.0);
        QCOMPARE(TgWert2(QStringLiteral("10FA0012")), 1.8);
        // The line: the locale's date, its time with seconds, its decimal sign.
        const QDateTime um(QDate(2026, 3, 2), QTime(10, 5, 3));
        QCOMPARE(GießZeile(um, QStringLiteral("10FA0012"), QLocale(QLocale::German, QLocale::Germany)),
                 QStringLiteral("02.03.26      10:05:03      25,0          1,8"));
        const QString us = GießZeile(um, QStringLiteral("1FFFFFFF"), QLocale(QLocale::English, QLocale::UnitedStates));
        // Only the two ends are compared; what the US format puts after the seconds is left open.
        QVERIFY2(us.startsWith(QStringLiteral("3/2/26        10:05:03")) && us.endsWith(QStringLiteral("409.5         6553.5")),
                 qPrintable(us));
        const QDateTime t(QDate(2026, 3, 2), QTime(12, 0));
        QCOMPARE(AusDatumZahl(DatumZahl(t)), t);
        // Whole days count from 30 December 1899, and the time is the fraction of a day: one day
        // and 6 of 24 hours make 1.25.
        QCOMPARE(DatumZahl(QDateTime(QDate(1899, 12, 31), QTime(6, 0))), 1.25);
    }
};

QTEST_GUILESS_MAIN(TstStandardFile)
#include "tst_standardfile.moc"

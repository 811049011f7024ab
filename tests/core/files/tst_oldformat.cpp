/*
 * Tests the conversion of measurement files in an older layout into the standard file, and the
 * reading of the old header by itself. A builder assembles the old bytes in memory, TestEnv puts
 * them into a working directory, AltDateiUmwandeln converts them, and Messdatei reads the standard
 * file back. Broken input has to give an error text and leave an existing standard file as it was.
 * The language in the global G decides the order of day and month, so tests that depend on it set
 * it first.
 */
#include <QtTest>

#include "support/OldFileBuilder.h"
#include "core/base/Global.h"
#include "core/base/WorkDir.h"
#include "core/files/OldFormat.h"
#include "core/files/Messdatei.h"
#include "support/TestEnv.h"

namespace {

// The count goes into the header as given and adds no values, so a test can announce more values
// than it supplies, or a negative number.
OldFileBuilder EinGerät(qint32 anzahl) {
    OldFileBuilder b(1);
    b.gerät(1, QStringLiteral("07"), QStringLiteral("0.95"), QStringLiteral("0.25 s"), QStringLiteral("OFF"),
            QStringLiteral("C"), 600.5f, 1200.0f, anzahl);
    return b;
}

// A value that cannot be read becomes a record with day, time and emissivity at -1, so the list
// keeps its length and a comparison fails on the number.
QList<Datensatz> Sätze(const QString& pfad, int gerät, int anzahl) {
    Messdatei d;
    d.öffnen(pfad);
    QList<Datensatz> liste;
    for (int n = 1; n <= anzahl; ++n) liste << d.wert(d.geräte(), gerät, n).value_or(Datensatz{-1, 0, -1, -1});
    return liste;
}

}  // namespace

class TstOldFormat : public QObject {
    Q_OBJECT
private slots:
    // Old times are whole seconds, so values can share one. Three values at 36000 followed by one
    // at 36003 are spread over the gap: 36000000, 36001000, 36002000 and 36003000 ms.
    void gleicheZeitenVerteilt() {
        TestEnv env;
        OldFileBuilder b = EinGerät(4);
        b.wert('1', 800, 36000).wert('1', 801, 36000).wert('1', 802, 36000).wert('1', 803, 36003);
        env.schreiben(QStringLiteral("alt.q10"), b.bytes());
        QList<int> prozente;
        const Umwandlung u = AltDateiUmwandeln(env.datei(QStringLiteral("alt.q10")), QString(),
                                               [&](int p) { prozente << p; });
        QVERIFY2(u.ok, qPrintable(u.fehler));
        QCOMPARE(prozente, (QList<int>{25, 50, 75, 100}));
        const QList<Datensatz> s = Sätze(env.datei(workdir::StandardDatei), 1, 4);
        QCOMPARE(s[0].zeitMs, 36000000);
        QCOMPARE(s[1].zeitMs, 36001000);
        QCOMPARE(s[2].zeitMs, 36002000);
        QCOMPARE(s[3].zeitMs, 36003000);
        QCOMPARE(s[3].temperatur, 803.0f);
        // Emissivity is held in thousandths, so the header's 0.95 becomes 950.
        QCOMPARE(s[0].emissivität, 950);

        Messdatei d;
        QVERIFY(d.öffnen(env.datei(workdir::StandardDatei)));
        QCOMPARE(d.schaden(), Messdatei::Schaden::Keiner);
        const Dateikopf k = d.kopf(1);
        QCOMPARE(k.adresse, QStringLiteral("07"));
        QCOMPARE(k.t90, QStringLiteral(" 0.25 s"));
        QCOMPARE(k.tcl, QStringLiteral("    OFF"));
        QCOMPARE(k.tiefst, QStringLiteral(" 600.5"));
        QCOMPARE(k.startZeit, QStringLiteral("10:00:00"));
        // A header of 99 bytes and four records of 11 bytes make 143.
        QCOMPARE(d.größe(), 99 + 4 * 11);
    }

    // Device 1 announces three values and device 2 two. The standard file holds one value of both
    // devices per step, so the smaller count wins and the value 902 is dropped. The date between
    // the values puts those after it on day 1, counted from the start on 2 March 2026.
    void zweiGeraeteMitDatumUndKleinererZahl() {
        TestEnv env;
        OldFileBuilder b(2);
        b.gerät(1, QStringLiteral("01"), QStringLiteral("1050"), QStringLiteral("1 s"), QStringLiteral("OFF"),
                QStringLiteral("C"), 0, 0, 3);
        b.gerät(2, QStringLiteral("02"), QStringLiteral("0.80"), QStringLiteral("1 s"), QStringLiteral("OFF"),
                QStringLiteral("F"), 0, 0, 2);
        b.wert('1', 900, 86399).wert('2', 1500, 86399).datum(QStringLiteral("03-03-2026"))
            .wert('1', 901, 1).wert('2', 1501, 1).wert('1', 902, 2);
        env.schreiben(QStringLiteral("zwei.q10"), b.bytes());
        QList<int> prozente;
        const Umwandlung u = AltDateiUmwandeln(env.datei(QStringLiteral("zwei.q10")), QString(),
                                               [&](int p) { prozente << p; });
        QVERIFY2(u.ok, qPrintable(u.fehler));
        // Up to 50 % over device 1 (which counts 3 until device 2 gives 2), then on to 100 %.
        QCOMPARE(prozente.last(), 100);
        QVERIFY(prozente.contains(50));
        QVERIFY(std::all_of(prozente.begin(), prozente.end(), [](int p) { return p <= 100; }));
        Messdatei d;
        QVERIFY(d.öffnen(env.datei(workdir::StandardDatei)));
        QCOMPARE(d.angegeben(), 2);  // the smaller count
        QCOMPARE(d.schaden(), Messdatei::Schaden::Keiner);
        const QList<Datensatz> eins = Sätze(env.datei(workdir::StandardDatei), 1, 2);
        const QList<Datensatz> zwei = Sätze(env.datei(workdir::StandardDatei), 2, 2);
        QCOMPARE(eins[0].emissivität, 3050);   // a ratio factor K of 1.050
        QCOMPARE(zwei[0].emissivität, 800);
        QCOMPARE(eins[1].tag, 1);
        QCOMPARE(eins[1].zeitMs, 1000);
        QCOMPARE(zwei[1].temperatur, 1501.0f);
        QCOMPARE(d.kopf(2).einheit, QChar(u'F'));
    }

    void kopfLesenAltDeutsch() {
        TestEnv env;
        OldFileBuilder b = EinGerät(0);
        b.gerät(1, QStringLiteral("07"), QStringLiteral("0.95"), QStringLiteral("0.25 s"),
                QStringLiteral("OFF"), QStringLiteral("F"), 600.5f, 1200.0f, 0);
        const QByteArray bytes = b.bytes();
        // The language is looked up at the call: the same bytes give 02.03.2026 with 0 and
        // 03-02-2026 with 1.
        G.Sprache = 0;
        Dateikopf k = KopfLesenAlt(bytes, 1);
        QCOMPARE(k.startDatum, QStringLiteral("02.03.2026"));
        QCOMPARE(k.startZeit, QStringLiteral("10:00:00"));
        QCOMPARE(G.DateiEinheit, QStringLiteral(" °F"));
        QCOMPARE(k.höchst, QStringLiteral("1200.0"));
        G.Sprache = 1;
        k = KopfLesenAlt(bytes, 1);
        QCOMPARE(k.startDatum, QStringLiteral("03-02-2026"));
        // A header cut short gives what is there.
        k = KopfLesenAlt(bytes.left(30), 1);
        // The number of devices stands at index 28 and the address starts at 29, so 30 bytes keep
        // just the first of its two characters.
        QCOMPARE(k.adresse, QStringLiteral("0"));
        QVERIFY(k.höchst.isEmpty());
    }

    void fehlerLassenStandardDateiStehen_data() {
        QTest::addColumn<QByteArray>("datei");
        QTest::addColumn<QString>("meldung");
        // Positions count from 0. With one device the first value starts at 123 and takes nine
        // bytes, which puts the marker after it at 132.
        QTest::newRow("unbekannte kennung")
            << EinGerät(2).wert('1', 800, 1).roh("X12345678").bytes() << "unknown marker \"X\" at position 132";
        // From 2 March to 1 December 2026 are 274 days, which is over the limit of 255.
        QTest::newRow("mehr als 255 tage")
            << EinGerät(2).wert('1', 800, 1).datum(QStringLiteral("12-01-2026")).wert('1', 800, 1).bytes()
            << "the date at position 132 lies more than 255 days after the start";
        QTest::newRow("zu frueh zu ende")
            << EinGerät(3).wert('1', 800, 1).wert('1', 800, 2).bytes() << "it ends at position 141 before value 3 of device 1";
        // The message gives the place where the incomplete value began, 123, not the end of the
        // file four bytes later.
        QTest::newRow("halber wert") << EinGerät(1).roh("1abc").bytes() << "it ends at position 123 before value 1";
        QTest::newRow("kurzer kopf") << QByteArray(60, ' ') << "it is shorter than its header (60 bytes)";
        QTest::newRow("keine geraetezahl") << OldFileBuilder(1).roh("").bytes().replace(28, 1, "7")
                                           << "the number of devices \"7\" is neither 1 nor 2";
        QTest::newRow("negative anzahl") << EinGerät(-5).bytes() << "its header gives -5 values for device 1";
        // The huge count is not refused as such; the error is that the data end before the first
        // value.
        QTest::newRow("riesige anzahl ohne daten") << EinGerät(2000000000).bytes() << "before value 1 of device 1";
        QTest::newRow("ungueltiges datum") << EinGerät(1).datum(QStringLiteral("13-45-2026")).bytes()
                                           << "the date \"13-45-2026\" at position 142 is not valid";
    }
    // A failed conversion must leave no trace: the standard file keeps its bytes, and the folder
    // holds just that file and the broken one.
    void fehlerLassenStandardDateiStehen() {
        QFETCH(QByteArray, datei);
        QFETCH(QString, meldung);
        TestEnv env;
        G.Sprache = 1;
        env.schreiben(workdir::StandardDatei, "vorher");
        env.schreiben(QStringLiteral("kaputt.q10"), datei);
        const Umwandlung u = AltDateiUmwandeln(env.datei(QStringLiteral("kaputt.q10")));
        QVERIFY(!u.ok);
        QVERIFY2(u.fehler.contains(meldung), qPrintable(u.fehler));
        QVERIFY(u.fehler.contains(QStringLiteral("kaputt.q10")));
        QCOMPARE(env.lesen(workdir::StandardDatei), QByteArray("vorher"));
        QCOMPARE(QDir(env.datei(QString())).entryList(QDir::Files).size(), 2);  // no leftovers
    }
};

// The class with Q_OBJECT is defined in a source file, so the moc output has to be included after
// it, or its meta-object is missing when linking.
QTEST_GUILESS_MAIN(TstOldFormat)
#include "tst_oldformat.moc"

/*
 * Gives Messdatei standard files that are sound, cut short, wrongly labelled or shrinking, and
 * checks which damage it names, how many time steps it still offers and that the file on disk
 * stays as it was. Gesund builds valid bytes, and MitAnzahl and MitStart bend a single header
 * field, so a row differs from a sound file in a known way. A damaged regular file still opens and
 * reports its state through schaden; a pipe, a device, a folder or a missing file makes öffnen
 * fail. Tests that compare message wording set G.Sprache to 1 first, because they expect English.
 */
#include <QtTest>

#include <climits>
#include <cmath>
#include <sys/stat.h>
#include <unistd.h>

#include "core/base/Global.h"
#include "core/base/WorkDir.h"
#include "core/files/Binary.h"
#include "core/files/Messdatei.h"
#include "core/files/StandardFormat.h"
#include "support/TestEnv.h"

namespace {

// A sound standard file with `schritte` time steps.
QByteArray Gesund(int geräte, int schritte) {
    // The header takes 99 bytes, and fields not set below stay blank. The row "halber kopf" and
    // the size sums further down build on this length.
    QByteArray b(99, ' ');
    b[0] = char('0' + geräte);
    le::I32(b.data() + 1, schritte);
    // Start and stop are days counted from 1899-12-30 with the time of day as the fraction, so .5
    // is noon.
    le::F64(b.data() + 5, 46083.5);
    le::F64(b.data() + 13, 46083.6);
    for (int g = 1; g <= geräte; ++g) {
        b[q12::Blockanfang(g) + q12::BlockEinheit] = 'C';
        le::I16(b.data() + q12::Blockanfang(g) + q12::BlockAdresse, qint16(g));
    }
    // n counts records, not time steps. With one device step 2 holds 801.0; with two devices 801.0
    // belongs to device 2 in step 1.
    for (int n = 0; n < schritte * geräte; ++n) {
        QByteArray s(11, '\0');
        le::F32(s.data() + 1, 800.0f + n);
        le::I32(s.data() + 5, 36000000 + n);
        le::I16(s.data() + 9, 950);
        b += s;
    }
    return b;
}

// The memory the process holds (resident), in bytes.
qint64 Belegt() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    // The second field of statm is the resident size in pages, hence the factor of the page size.
    return statm.readAll().split(' ').value(1).toLongLong() * ::sysconf(_SC_PAGESIZE);
}

// Changes the count in the header and leaves the records alone, so header and content disagree.
// The array is taken by value, and the caller's stays as it was.
QByteArray MitAnzahl(QByteArray b, qint32 anzahl) {
    le::I32(b.data() + 1, anzahl);
    return b;
}

QByteArray MitStart(QByteArray b, double start) {
    le::F64(b.data() + 5, start);
    return b;
}

}  // namespace

class TstDamaged : public QObject {
    Q_OBJECT
private slots:
    void schaeden_data() {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<int>("schaden");
        QTest::addColumn<qint64>("vorhanden");
        QTest::addColumn<QString>("meldung");
        using S = Messdatei::Schaden;
        QTest::newRow("gesund") << Gesund(2, 3) << int(S::Keiner) << qint64(3) << "";
        QTest::newRow("leer") << QByteArray() << int(S::ZuKurz) << qint64(0) << "shorter than its header (0 bytes)";
        QTest::newRow("halber kopf") << Gesund(1, 2).left(50) << int(S::ZuKurz) << qint64(0) << "(50 bytes)";
        // Padded to 300 bytes so that the length passes and the first byte is judged: "%" where
        // the number of devices belongs.
        QTest::newRow("fremde datei") << QByteArray("%PDF-1.4").leftJustified(300, 'x') << int(S::FremdeGeräteZahl)
                                      << qint64(0) << "is not a measured data file (number of devices \"%\")";
        QTest::newRow("negative anzahl") << MitAnzahl(Gesund(1, 2), -7) << int(S::AnzahlUngültig) << qint64(2)
                                         << "its header gives -7 values. All 2 values in the file are shown";
        QTest::newRow("abgeschnitten") << MitAnzahl(Gesund(1, 3), 1000) << int(S::Abgeschnitten) << qint64(3)
                                       << "its header gives 1000 values, the file holds only 3";
        // At 22 bytes per step this count stands for about 47 GB, more than 32 bits can hold, so
        // the size must be reckoned in 64 bits.
        QTest::newRow("riesige anzahl") << MitAnzahl(Gesund(2, 2), INT_MAX) << int(S::Abgeschnitten) << qint64(2)
                                        << "the file holds only 2";
        // 66 bytes of records less 5 leave 61, which is two whole steps of 22 and a rest of 17.
        // The header still says 3, so it counts as cut off.
        QTest::newRow("halber satz") << Gesund(2, 3).chopped(5) << int(S::Abgeschnitten) << qint64(2) << "holds only 2";
        // A measurement that was killed: the header lags behind the records,
        // and every whole record is read all the same.
        QTest::newRow("mehr saetze als kopf") << MitAnzahl(Gesund(1, 5), 3) << int(S::KopfZurück) << qint64(5)
                                              << "The header of STANDARD.Q12 gives 3 values, the file holds 5";
        // 77 bytes are three whole steps and half a fourth. The header gives 1, and a header that
        // lags behind is named before the half step.
        QTest::newRow("kopf zurueck, halber schritt") << MitAnzahl(Gesund(2, 4), 1).chopped(11) << int(S::KopfZurück)
                                                       << qint64(3) << "the file holds 3";
        // A single "E" after the last record is the end mark and no damage, unlike the five stray
        // bytes in the row "teilsatz".
        QTest::newRow("endmarke") << Gesund(1, 2) + "E" << int(S::Keiner) << qint64(2) << "";
        // Without its start the records have no date: as damaged as a wrong count.
        QTest::newRow("anfang nan") << MitStart(Gesund(1, 2), std::nan("")) << int(S::StartUngültig) << qint64(2)
                                    << "STANDARD.Q12 is damaged: the start of the measurement in its header is not a date";
        // Two faults at once: the unusable start is named before the lagging count, and all three
        // steps are still offered.
        QTest::newRow("anfang unendlich, kopf zurueck") << MitStart(MitAnzahl(Gesund(2, 3), 1), HUGE_VAL)
                                                        << int(S::StartUngültig) << qint64(3) << "is not a date";
        QTest::newRow("anfang 1e300") << MitStart(Gesund(1, 2), 1e300) << int(S::StartUngültig) << qint64(2) << "is not a date";
        // Day 0 is the zero of the count, never a measurement's start.
        QTest::newRow("anfang 1899-12-30") << MitStart(Gesund(1, 2), 0.0) << int(S::StartUngültig) << qint64(2) << "is not a date";
        QTest::newRow("anfang negativ") << MitStart(Gesund(1, 2), -3.5) << int(S::StartUngültig) << qint64(2) << "is not a date";
        QByteArray fremdeEinheit = Gesund(2, 2);
        // The unit letter of device 2, written by its plain offset and not through the q12
        // constants Gesund uses.
        fremdeEinheit[51 + 24] = 'K';
        QTest::newRow("einheit K") << fremdeEinheit << int(S::KopfUngültig) << qint64(2)
                                   << "The header of STANDARD.Q12 is not one a measurement writes: the unit of device 2 is \"K\"";
        // A write cut short under a header that is up to date.
        QTest::newRow("teilsatz") << Gesund(2, 3) + QByteArray(5, '\0') << int(S::Teilsatz) << qint64(3)
                                  << "ends in the middle of a time step (5 bytes after the last whole one)";
        // The same bytes as in "kopf zurueck, halber schritt" but with a header that gives 3, so
        // only the 11 bytes left over remain to report.
        QTest::newRow("halber schritt, kopf aktuell") << MitAnzahl(Gesund(2, 4), 3).chopped(11) << int(S::Teilsatz) << qint64(3)
                                                      << "(11 bytes after the last whole one)";
    }
    void schaeden() {
        QFETCH(QByteArray, inhalt);
        QFETCH(int, schaden);
        QFETCH(qint64, vorhanden);
        QFETCH(QString, meldung);
        TestEnv env;
        G.Sprache = 1;
        env.schreiben(workdir::StandardDatei, inhalt);
        const QString pfad = env.datei(workdir::StandardDatei);
        const QDateTime vorher = QFileInfo(pfad).lastModified();
        {
            Messdatei d;
            // Opening succeeds for each row, even the empty file; what is wrong is told by
            // schaden.
            QVERIFY(d.öffnen(pfad));
            QCOMPARE(int(d.schaden()), schaden);
            QCOMPARE(d.vorhanden(), vorhanden);
            QVERIFY(d.schadenText().contains(meldung));
            // Every reader stays within the file.
            for (int g = 1; g <= 2; ++g) d.kopf(g);
            // The first argument is the number of devices, which fixes the length of a step. Steps
            // count from 1.
            for (qint64 n = 1; n <= vorhanden; ++n) QVERIFY(d.wert(std::max(1, d.geräte()), 1, n).has_value());
            // 22 bytes are a step of two devices. Size / 22 + 2 lies past the end whatever the
            // header takes up, and the lines below try step 0 and three devices.
            QVERIFY(!d.wert(2, 1, (d.größe() / 22) + 2).has_value());
            QVERIFY(!d.wert(1, 1, 0).has_value());
            QVERIFY(!d.wert(3, 1, 1).has_value());
        }
        // Reading never changes the file.
        QCOMPARE(env.lesen(workdir::StandardDatei), inhalt);
        // An unchanged content could still have been rewritten; the time of the last change shows
        // that too.
        QCOMPARE(QFileInfo(pfad).lastModified(), vorher);
    }

    void nurGewoehnlicheDateien() {
        // A pipe would block the reader, a device feed it without end: neither
        // is read, and the message says why.
        TestEnv env;
        G.Sprache = 1;
        const QString fifo = env.datei(QStringLiteral("pipe.q12"));
        QVERIFY(::mkfifo(fifo.toLocal8Bit().constData(), 0600) == 0);
        for (const QString& pfad : {fifo, QStringLiteral("/dev/zero"), workdir::pfad()}) {
            Messdatei d;
            QVERIFY(!d.öffnen(pfad));
            QVERIFY2(d.fehler().contains(QStringLiteral("is not a regular file")), qPrintable(d.fehler()));
        }
        // The name must be free, as a link cannot be made over an existing file.
        QFile::remove(env.datei(workdir::StandardDatei));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), env.datei(workdir::StandardDatei)));
        QCOMPARE(GeräteAnzahlLesen(), 0);
    }

    void dateiSchrumpftBeimLesen() {
        // A logger starting in the same folder truncates the file while it is
        // read: what was read stays right, the rest is missing, and the reader
        // says so instead of crashing.
        TestEnv env;
        G.Sprache = 1;
        env.schreiben(workdir::StandardDatei, Gesund(1, 100000));
        Messdatei d;
        QVERIFY(d.öffnen(env.datei(workdir::StandardDatei)));
        QCOMPARE(d.wert(1, 1, 1)->temperatur, 800.0f);
        // Leaves the header and ten whole records of the 100000.
        QFile::resize(env.datei(workdir::StandardDatei), 99 + 11 * 10);
        QVERIFY(!d.wert(1, 1, 99990).has_value());  // beyond the window read so far
        QVERIFY(d.verändert());
        QVERIFY(d.verändertText().contains(QStringLiteral("changed while it was read")));
        // A memory mapping would have ended the program here with SIGBUS.
    }

    void speicherBleibtBeschraenkt() {
        // A file of 100 MB is read record by record through a window, not held.
        TestEnv env;
        QFile f(env.datei(workdir::StandardDatei));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(MitAnzahl(Gesund(1, 1), 9000000));
        // Extends the file with zeros to 99000099 bytes, so the count of 9000000 in the header is
        // true without writing that many records.
        QVERIFY(f.resize(99 + 11LL * 9000000));
        f.close();
        const qint64 vorher = Belegt();
        Messdatei d;
        QVERIFY(d.öffnen(env.datei(workdir::StandardDatei)));
        QCOMPARE(d.vorhanden(), 9000000);
        // Strides of 997 records, about 11 KB, reach the whole file in some nine thousand reads,
        // so the window has to move along.
        for (qint64 n = 1; n <= 9000000; n += 997) QVERIFY(d.wert(1, 1, n).has_value());
        QVERIFY2(Belegt() - vorher < 16 * 1024 * 1024, qPrintable(QString::number(Belegt() - vorher)));
    }

    void wertLesenAusserhalbGibtNullen() {
        TestEnv env;
        // WertLesen is given no file; it reads what Datei3() holds at the time. The data outlives
        // this test, hence the closing at the end.
        Datei3().ausDaten(Gesund(1, 2));
        QCOMPARE(WertLesen(1, 1, 2).temperatur, 801.0f);
        // A step or device that does not exist comes back as a record of zeros, which the caller
        // cannot tell from a stored zero.
        QCOMPARE(WertLesen(1, 1, 3).temperatur, 0.0f);
        QCOMPARE(WertLesen(2, 2, 9999).zeitMs, 0);
        Datei3().schließen();
    }

    void geraeteAnzahlLesen() {
        TestEnv env;
        QCOMPARE(GeräteAnzahlLesen(), 0);
        env.schreiben(workdir::StandardDatei, Gesund(2, 1));
        QCOMPARE(GeräteAnzahlLesen(), 2);
        // A file of one byte is too short for a header, and its first byte is no digit, so it
        // counts as no device.
        env.schreiben(workdir::StandardDatei, "x");
        QCOMPARE(GeräteAnzahlLesen(), 0);
        Messdatei d;
        QVERIFY(!d.öffnen(env.datei(QStringLiteral("fehlt.q12"))));
        QVERIFY(d.fehler().contains(QStringLiteral("fehlt.q12")));
    }
};

QTEST_GUILESS_MAIN(TstDamaged)
#include "tst_damaged.moc"

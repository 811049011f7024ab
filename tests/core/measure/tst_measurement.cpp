#include <QtTest>

#include "core/base/Config.h"
#include "core/base/Global.h"
#include "core/base/Signale.h"
#include "core/base/Zeitgeber.h"
#include "core/base/WorkDir.h"
#include "core/files/Kopfreparatur.h"
#include "core/files/Messdatei.h"
#include "core/files/Messdateien.h"
#include "core/files/StandardFormat.h"
#include "core/files/Messdateisperre.h"
#include "core/link/PortMap.h"
#include "core/link/Verbindung.h"
#include "sim/Options.h"

#include <sys/stat.h>
#include "core/measure/Messung.h"
#include "core/measure/Messuhr.h"
#include "support/RecordingDisplay.h"
#include "support/SimFixture.h"
#include "support/VollesDateisystem.h"

namespace {

// A measurement as the main window starts it.
struct Lauf {
    explicit Lauf(Messart art = Messart::Balken) : messung(art, {.datei = Messdateien::instanz().schreiber, .anzeige = anzeige}) {
        G.Erkennen = true;
        G.Stopp = false;
        messung.laden();
    }
    // Runs until bisWann() holds (then the end button), or at most maxMs on
    // the test clock.
    void bis(const std::function<bool()>& bisWann, int maxMs = 20000) {
        Zeitgeber wache;
        const double start = uhr().ms();
        QObject::connect(&wache, &Zeitgeber::timeout, [&] {
            if (!messung.läuft()) return;
            if (bisWann() || uhr().ms() - start > maxMs) messung.beenden();
        });
        wache.start(5);
        messung.aktivieren();
        if (!messung.entladen()) messung.beenden();
    }
    RecordingDisplay anzeige;
    Messung messung;
};

// The command letters the status passes sent: frames from the first reading
// to the moment the test ended the measurement, without the "ms" queries.
QSet<QByteArray> Statusbefehle(const QList<QByteArray>& rahmen, qsizetype von, qsizetype bis) {
    // Frame counts taken during the run can be passed directly as von and bis, since bis is
    // exclusive. Only the upper end is limited to the list, so von must not be negative.
    QSet<QByteArray> befehle;
    for (qsizetype k = von; k < bis && k < rahmen.size(); ++k) {
        // A frame starts with two address characters followed by the command: 00lk1 gives lk. A
        // wake-up frame holds just the address, gives an empty command and is skipped.
        const QByteArray b = rahmen[k].mid(2, 2);
        if (!b.isEmpty() && b != "ms") befehle.insert(b);
    }
    return befehle;
}

// Matches the start of the command behind the address, for any device on the line: "lk" finds both
// lk0 and lk1, "lk1" only the locking.
QList<QByteArray> Befehle(SimLine& leitung, const QByteArray& befehl) {
    QList<QByteArray> r;
    for (const QByteArray& f : leitung.rahmen)
        if (f.mid(2, befehl.size()) == befehl) r << f;
    return r;
}

}  // namespace

class TstMeasurement : public QObject {
    Q_OBJECT
private slots:
    // The second timer and the two recognition flags live longer than a test object, so they are
    // reset after each test to keep one run from affecting the next.
    void cleanup() {
        Sek().stop();
        G.BalkenErkannt = G.KurveErkannt = false;
    }

    void messungMitDatei() {
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("06"), QStringLiteral("00"), 19200);
        // The start-up asks three times before the first record.
        g.quelle.lesen(QStringLiteral("script:865,865,865,850,860,870,880"));
        // Three of the script's seven values go to the start-up, so the first record is 850 and
        // the fourth 880.
        G.Intervall = QStringLiteral("00:00.05");
        Lauf lauf;
        lauf.bis([] { return G.AnzahlWerte >= 5; });
        QVERIFY(lauf.messung.entladen());
        QCOMPARE(lauf.anzeige.ende, 1);
        QCOMPARE(lauf.anzeige.ersteZyklen, 1);
        QCOMPARE(lauf.anzeige.hauptfensterZurück.last(), true);
        QVERIFY(f.dialoge.meldungen.isEmpty());
        QCOMPARE(G.GeräteTyp(1), QStringLiteral("06"));
        QVERIFY(!Comm(1).offen());
        // Type 06 is locked while measuring and unlocked at the end.
        SimLine& leitung = f.anlage.leitung(1);
        // Two lock commands mean one lock and one unlock; the order follows from the last one
        // being lk0.
        QCOMPARE(Befehle(leitung, "lk").size(), 2);
        QCOMPARE(Befehle(leitung, "lk").last(), QByteArray("00lk0"));
        // The last pilot light command of the run switches the light off, whatever was sent before
        // it.
        QCOMPARE(Befehle(leitung, "la").last(), QByteArray("00la0"));

        Messdatei d;
        QVERIFY(d.öffnen(f.datei(workdir::StandardDatei)));
        QCOMPARE(d.schaden(), Messdatei::Schaden::Keiner);
        QVERIFY(d.vorhanden() >= 5);
        QCOMPARE(d.vorhanden(), G.AnzahlWerte);
        QCOMPARE(d.wert(1, 1, 1)->temperatur, 850.0f);
        QCOMPARE(d.wert(1, 1, 2)->temperatur, 860.0f);
        // After 880 the script starts again from its first value, so the fifth record is 865.
        QCOMPARE(d.wert(1, 1, 5)->temperatur, 865.0f);
        // The file stores the emissivity in thousandths, so 1000 stands for 1.000.
        QCOMPARE(d.wert(1, 1, 1)->emissivität, 1000);
        const Dateikopf k = d.kopf(1);
        // The header keeps the extremes as padded text, hence the trimming.
        QCOMPARE(k.höchst.trimmed(), QStringLiteral("880.0"));
        QCOMPARE(k.tiefst.trimmed(), QStringLiteral("850.0"));
        // Time stamps go forward by about the interval.
        for (qint64 n = 2; n <= d.vorhanden(); ++n)
            QVERIFY(d.wert(1, 1, n)->zeitMs > d.wert(1, 1, n - 1)->zeitMs);
    }

    void ablesungenWieInDerDatei_data() {
        QTest::addColumn<bool>("kurve");
        QTest::newRow("colour bars") << false;
        QTest::newRow("trend") << true;
    }
    void ablesungenWieInDerDatei() {
        // Every reading reaches the display (and the trend's ring) as the
        // record the file holds: day, value, time of day, emissivity code.
        // Only the trend keeps the ring; the colour bars and the logger draw
        // no curve and keep none.
        QFETCH(bool, kurve);
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("06"), QStringLiteral("01"), 19200);
        g.quelle.lesen(QStringLiteral("script:900,900,900,850,88880,860"));
        f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("02"), 19200);
        G.AnzahlGeräte = QStringLiteral("2");
        G.ComPort(2) = G.ComPort(1);
        G.Adresse(1) = QStringLiteral("01");
        G.Adresse(2) = QStringLiteral("02");
        G.Intervall = QStringLiteral("00:00.10");
        Lauf lauf(kurve ? Messart::Kurve : Messart::Balken);
        lauf.bis([] { return G.AnzahlWerte >= 6; });
        Messdatei d;
        QVERIFY(d.öffnen(f.datei(workdir::StandardDatei)));
        const QList<Ablesung>& gezeigt = lauf.anzeige.ablesungen;
        QVERIFY(d.vorhanden() >= 6);
        QCOMPARE(qint64(gezeigt.size()), 2 * d.vorhanden());
        const Messpuffer& ring = lauf.messung.puffer();
        QCOMPARE(ring.gesamt(), kurve ? quint64(gezeigt.size()) : 0ULL);
        for (int n = 0; n < gezeigt.size(); ++n) {
            const Ablesung& a = gezeigt[n];
            const Datensatz s = *d.wert(2, a.slot, qint64(n / 2) + 1);
            QCOMPARE(a.slot, n % 2 + 1);
            QCOMPARE(a.satz.temperatur, s.temperatur);
            QCOMPARE(a.satz.zeitMs, s.zeitMs);
            QCOMPARE(a.satz.emissivität, s.emissivität);
            if (kurve) {
                QCOMPARE(ring[quint64(n)].slot, a.slot);
                QCOMPARE(ring[quint64(n)].satz.zeitMs, s.zeitMs);
                QCOMPARE(ring[quint64(n)].temperatur, a.temperatur);
            }
        }
        // The over-range code: the reply as the display shows it, the range end in the file.
        const Ablesung& über = gezeigt[2 * 1];
        QVERIFY(über.code);
        QCOMPARE(über.temperatur, 8888.0f);
        QCOMPARE(über.satz.temperatur, 1600.0f + 0.05f * 1350);
    }

    void stempelNieRueckwaerts() {
        // Readings faster than one per millisecond (no pause, a line without
        // timing): the stamps share their millisecond instead of running ahead
        // of the clock, and never decrease.
        SimFixture f;
        f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        G.Intervall = QStringLiteral("00:00.00");
        Lauf lauf;
        // Thousands of readings without a pause make many of them fall into the same millisecond,
        // which is the case to be checked.
        lauf.bis([] { return G.AnzahlWerte >= 3000; });
        Messdatei d;
        QVERIFY(d.öffnen(f.datei(workdir::StandardDatei)));
        QVERIFY(d.vorhanden() >= 3000);
        for (qint64 n = 2; n <= d.vorhanden(); ++n) QVERIFY(d.wert(1, 1, n)->zeitMs >= d.wert(1, 1, n - 1)->zeitMs);
        const qint64 zuletzt = d.wert(1, 1, d.vorhanden())->zeitMs;
        // Both sides are times of day without a date, so this comparison needs a run that does not
        // cross midnight on the test clock.
        QVERIFY(zuletzt <= f.uhr.jetzt().time().msecsSinceStartOfDay());
    }

    void ringBehaeltDieLetzten() {
        // Entries keep their running number after older ones are dropped. With room for 3 and 5
        // appended, numbers 2 to 4 remain, the oldest is 2 and the total still says 5.
        Messpuffer ring(3);
        for (int n = 0; n < 5; ++n) {
            Ablesung a;
            a.satz.temperatur = float(n);
            ring.anhängen(a);
        }
        QCOMPARE(ring.gesamt(), 5ull);
        QCOMPARE(ring.ältester(), 2ull);
        QCOMPARE(ring[2].satz.temperatur, 2.0f);
        QCOMPARE(ring[4].satz.temperatur, 4.0f);
    }

    // Expectations are "name=value" texts looked up in the map that the test builds after the run.
    // A row names only what matters for its type; other properties are not compared.
    void slotVorbereitung_data() {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("fahrenheit");
        QTest::addColumn<QStringList>("erwartet");
        QTest::newRow("52 ohne status") << "52" << "000000" << false
                                        << QStringList{"einheit=°C", "emimin=5", "pilot=0", "sperre=0", "kanal=0"};
        QTest::newRow("52 fahrenheit und pause") << "52" << "8A2000" << true
                                                 << QStringList{"einheit=°F", "pause=1", "pilot=0"};
        QTest::newRow("06 zweikanal") << "06" << "800000" << false
                                      << QStringList{"sperre=1", "zehntel=1", "emimin=05", "emimax=100", "kanal=1",
                                                     "metall=1", "ab=30", "warnung=1", "pilot=1", "signal=1"};
        QTest::newRow("57 flammen") << "57" << "000000" << false
                                    << QStringList{"flamme=1", "rk=1.00", "emimin=5", "kanal=1", "signal=0"};
        // This type shows dashes in place of an emissivity, and its emissivity field stays hidden.
        QTest::newRow("80 ohne emissivitaet") << "80" << "800000" << false
                                              << QStringList{"emi=----", "emisichtbar=0", "pilot=0"};
        // The status is all zeros and the lock is expected nevertheless, so locking this type must
        // not depend on a status bit.
        QTest::newRow("02 nach modellname gesperrt") << "02" << "000000" << false << QStringList{"sperre=1", "emimin=10"};
        QTest::newRow("04 status bit") << "04" << "A00000" << false << QStringList{"emimin=5", "pilot=1"};
    }
    void slotVorbereitung() {
        QFETCH(QString, typ);
        QFETCH(QString, status);
        QFETCH(bool, fahrenheit);
        QFETCH(QStringList, erwartet);
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(typ, QStringLiteral("00"), 19200);
        g.status = status;
        g.fahrenheit = fahrenheit;
        // Counted in hundredths, this is the 1.00 that the type 57 row expects as rk.
        g.ruß = 100;
        G.Intervall = QStringLiteral("00:00.05");
        Lauf lauf;
        // One record is enough, because the slots are prepared before the first reading is
        // recorded.
        lauf.bis([] { return G.AnzahlWerte >= 1; });
        const Messzustand& z = lauf.messung.z;
        const QList<QByteArray>& r = f.anlage.leitung(1).rahmen;
        // Everything is turned into text so that a row can name any property; flags become 0 or 1.
        // The lock is judged from the frames on the line, the other entries from G and the
        // measurement's state.
        QMap<QString, QString> ist{
            {"einheit", G.Einheit(1)},
            {"pause", QString::number(z.Nachpause(1))},
            {"pilot", QString::number(z.PilotSichtbar(1))},
            {"sperre", QString::number(r.contains("00lk1"))},
            {"kanal", QString::number(z.KanalSichtbar(1))},
            {"metall", QString::number(z.MetallOption(1))},
            {"zehntel", QString::number(z.EmiZehntel(1))},
            {"emimin", z.EmiMin(1)},
            {"emimax", z.EmiMax(1)},
            {"ab", z.RAbText(1)},
            {"warnung", QString::number(z.WarnVorhanden(1))},
            {"signal", QString::number(z.SignalSichtbar(1))},
            {"flamme", QString::number(z.FlammenTemperatur(1))},
            {"rk", z.RKText(1)},
            {"emi", G.Emissionsgrad(1)},
            {"emisichtbar", QString::number(z.EmissivitätSichtbar(1))},
        };
        for (const QString& e : erwartet) {
            const QString schlüssel = e.section(u'=', 0, 0);
            // QMap::value() returns an empty text for an unknown key, so a misspelt name in a row
            // is reported here by name before the comparison.
            QVERIFY2(ist.contains(schlüssel), qPrintable(schlüssel));
            QCOMPARE(schlüssel + u'=' + ist.value(schlüssel), e);
        }
        QVERIFY(f.dialoge.meldungen.isEmpty());
    }

    void codeAntworten() {
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        g.grundVon = 0;
        // With a basic range of 0 to 1000 the over-range value is 1000 + 0.05 × 1000 = 1050.
        g.grundBis = 1000;
        // Three times 900 serve the start-up. The records then begin with the code 8000, which has
        // no value before it and is stored as 0; later 7555 and 7444 repeat the 1050 that the
        // over-range replies left.
        g.quelle.lesen(QStringLiteral("script:900,900,900,80000,88880,88888,75550,74440,850,900"));
        G.Intervall = QStringLiteral("00:00.00");
        Lauf lauf;
        lauf.bis([&] { return G.AnzahlWerte >= 7; });
        Messdatei d;
        QVERIFY(d.öffnen(f.datei(workdir::StandardDatei)));
        QList<float> aufgezeichnet;
        for (qint64 n = 1; n <= 7; ++n) aufgezeichnet << d.wert(1, 1, n)->temperatur;
        // Over-range records 5 % above the basic range; the other codes keep
        // the previous value (none yet for the first).
        QCOMPARE(aufgezeichnet, (QList<float>{0, 1050, 1050, 1050, 1050, 850, 900}));
        // Neither the 0 nor the 1050 in the file reaches the extremes; they come from the true
        // readings 850 and 900.
        QCOMPARE(G.MinWert(1), 850.0f);
        QCOMPARE(G.MaxWert(1), 900.0f);
        QCOMPARE(lauf.messung.z.AnzeigeMax(1), 900.0f);
    }

    void ersterCodeIstAngezeigtesMinimum() {
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        // After the three start-up readings the code 8000 comes three times in a row, which gives
        // the polling a chance to see it before 850 arrives.
        g.quelle.lesen(QStringLiteral("script:900,900,900,80000,80000,80000,850"));
        G.Intervall = QStringLiteral("00:00.00");
        Lauf lauf;
        QList<float> minima;
        // The code is the displayed minimum for a short while only, so each poll takes a sample.
        // At the end the first true reading has replaced it and nothing of it could be seen.
        lauf.bis([&] {
            minima << lauf.messung.z.AnzeigeMin(1);
            return G.AnzahlWerte >= 4;
        });
        QVERIFY(minima.contains(8000.0f));
        QCOMPARE(lauf.messung.z.AnzeigeMin(1), 850.0f);
    }

    void statusDurchlaufTeiler_data() {
        QTest::addColumn<QString>("intervall");
        QTest::addColumn<int>("zyklen");
        QTest::addColumn<int>("jeder");
        // 00:00.10 waits 95 ms and so takes the same rule as 00:00.00.
        QTest::newRow("00:00.00 alle 101") << "00:00.00" << 250 << 101;
        // Seven cycles with a pass in every second one give 7 / 2 = 3 passes; in the row above it
        // is 250 / 101 = 2.
        QTest::newRow("00:00.11 jeder zweite") << "00:00.11" << 7 << 2;
    }
    void statusDurchlaufTeiler() {
        QFETCH(QString, intervall);
        QFETCH(int, zyklen);
        QFETCH(int, jeder);
        SimFixture f;
        f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        G.Intervall = intervall;
        Lauf lauf;
        lauf.bis([&] { return G.AnzahlWerte >= zyklen; });
        // bis() also returns when its time is up, so the count is confirmed before passes are
        // calculated from it.
        QVERIFY(G.AnzahlWerte >= zyklen);
        // The expected number comes from the cycles really made, as the run may go past zyklen
        // before the poll stops it. The equality also shows that the start-up sends no "gt" to
        // this type.
        QCOMPARE(Befehle(f.anlage.leitung(1), "gt").size(), int(G.AnzahlWerte / jeder));
        // The header is brought up to date by every status pass.
        QVERIFY(lauf.anzeige.status.size() == int(G.AnzahlWerte / jeder));
    }

    void zweiSlotsAufEinemPort() {
        SimFixture f;
        SimLine& leitung = f.anlage.leitung(1);
        leitung.gerätHinzufügen(QStringLiteral("06"), QStringLiteral("01"), 19200);
        leitung.gerätHinzufügen(QStringLiteral("06"), QStringLiteral("02"), 19200);
        G.AnzahlGeräte = QStringLiteral("2");
        G.ComPort(2) = G.ComPort(1);
        G.Adresse(1) = QStringLiteral("01");
        G.Adresse(2) = QStringLiteral("02");
        G.Intervall = QStringLiteral("00:00.02");
        Lauf lauf;
        lauf.bis([] { return G.AnzahlWerte >= 3; });
        QVERIFY(f.dialoge.meldungen.isEmpty());
        // Both were locked; at the end only slot 1, whose port it is, is unlocked.
        QVERIFY(leitung.rahmen.contains("01lk1"));
        QVERIFY(leitung.rahmen.contains("02lk1"));
        QVERIFY(leitung.rahmen.contains("01lk0"));
        QVERIFY(!leitung.rahmen.contains("02lk0"));
        QVERIFY(!Sek().isActive());  // the colour-bar window stops the second timer
        QVERIFY(!leitung.rahmen.contains("02la0") || leitung.rahmen.indexOf("02la0") < leitung.rahmen.indexOf("01lk0"));
        Messdatei d;
        QVERIFY(d.öffnen(f.datei(workdir::StandardDatei)));
        QCOMPARE(d.geräte(), 2);
        QCOMPARE(d.kopf(2).adresse, QStringLiteral("02"));
    }

    void portFehlt() {
        SimFixture f;
        // The earlier file has to survive a failed start, so it must not be emptied before the
        // port is open.
        f.schreiben(workdir::StandardDatei, "vorige Messung");
        G.ComPort(1) = QStringLiteral("COM3:");
        Lauf lauf;
        // The condition is never met, so the run ends by itself on the port error or at the limit
        // of 2 s.
        lauf.bis([] { return false; }, 2000);
        QVERIFY(lauf.messung.z.Portfehler);
        QCOMPARE(f.dialoge.meldungen.size(), 1);
        // The message names the device file COM3 stands for, and why.
        QCOMPARE(f.dialoge.meldungen[0].text,
                 QStringLiteral("The selected COM3: interface is not available!\n/dev/ttyS2: No such file or directory"));
        QCOMPARE(f.lesen(workdir::StandardDatei), QByteArray("vorige Messung"));
        QCOMPARE(lauf.anzeige.ende, 1);
    }

    void sucheEinGeraet() {
        // Nobody answers: every address 00-32 and 99 at every rate, slowest last.
        SimFixture f;
        // Asking for the line creates a port with no device on it. The port opens, unlike the
        // missing one in portFehlt(), and the search gets no answer.
        f.anlage.leitung(1);
        f.schreiben(workdir::StandardDatei, "vorige Messung");
        Lauf lauf;
        lauf.bis([] { return false; }, 120000);
        const SimLine& leitung = f.anlage.leitung(1);
        QList<int> raten;
        QStringList adressen;
        for (int k = 0; k < leitung.rahmen.size(); ++k) {
            const QByteArray r = leitung.rahmen[k];
            // Only the bare query counts, two address characters and "ms"; wake-ups and other
            // commands are passed over.
            if (r.size() != 4 || !r.endsWith("ms")) continue;
            const int baud = leitung.rahmenBaud[k];
            // The search begins at 115200, so 19200 before any other rate is the presence check.
            // Later in the list the same rate is part of the search and is counted.
            if (baud == 19200 && raten.isEmpty()) continue;  // the presence check
            // A new rate empties the address list, so after the loop it holds the addresses of the
            // last rate alone.
            if (raten.isEmpty() || raten.last() != baud) {
                raten << baud;
                adressen.clear();
            }
            adressen << QString::fromLatin1(r.left(2));
        }
        QCOMPARE(raten, (QList<int>{115200, 57600, 38400, 19200, 9600, 4800, 2400, 1200}));
        QStringList erwartet;
        for (int a = 0; a <= 32; ++a) erwartet << QStringLiteral("%1").arg(a, 2, 10, QChar(u'0'));
        erwartet << QStringLiteral("99");
        QCOMPARE(adressen, erwartet);  // at the last rate, as at every other
        // Sixteen is two wake-ups at each of the eight rates.
        QVERIFY(leitung.rahmen.count("00") >= 16);  // addresses 00 and 01 are woken first
        QCOMPARE(f.dialoge.meldungen.size(), 1);
        QCOMPARE(f.dialoge.meldungen[0].text, G.KommFehlerText);
        QVERIFY(lauf.messung.z.KeinDateikopf);
        // The search failed before a header was written, so the earlier measurement is still there
        // byte for byte.
        QCOMPARE(f.lesen(workdir::StandardDatei), QByteArray("vorige Messung"));
    }

    // A time-out in the status pass ends the measurement at once; the
    // reading taken just before it is recorded, so that the header's count
    // and extremes are those of the records.
    void zeitablaufImStatusdurchlauf() {
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        QVERIFY(g.quelle.lesen(QStringLiteral("ramp:850:950:20")));
        G.Intervall = QStringLiteral("00:01.00");
        Lauf lauf;
        lauf.bis([&] {
            if (G.AnzahlWerte >= 5) g.störung.stummFür = {QStringLiteral("gt")};
            return false;
        }, 60000);
        QVERIFY(lauf.messung.entladen());
        QCOMPARE(f.dialoge.meldungen.value(0).text, G.KommFehlerText);
        Messdatei d;
        QVERIFY(d.öffnen(f.datei(workdir::StandardDatei)));
        QVERIFY(d.vorhanden() >= 6);
        QCOMPARE(d.angegeben(), d.vorhanden());
        float tiefst = 1e9f, höchst = -1e9f;
        for (qint64 n = 1; n <= d.vorhanden(); ++n) {
            tiefst = std::min(tiefst, d.wert(1, 1, n)->temperatur);
            höchst = std::max(höchst, d.wert(1, 1, n)->temperatur);
        }
        QCOMPARE(d.kopf(1).tiefst.trimmed().toFloat(), tiefst);
        QCOMPARE(d.kopf(1).höchst.trimmed().toFloat(), höchst);
    }

    void sucheEndetMitZeitueberschreitung() {
        // A time-out that falls into the search (the reply time-out of an
        // exchange still running) ends it as a failed search: the message,
        // no file, and not every rate and address tried.
        SimFixture f;
        SimLine& leitung = f.anlage.leitung(1);
        int versuche = 0;
        leitung.protokoll = [&](const QByteArray& rahmen, const QByteArray&) {
            if (rahmen.endsWith("ms") && ++versuche == 3) Timeout().start();
        };
        f.schreiben(workdir::StandardDatei, "vorige Messung");
        Lauf lauf;
        lauf.bis([] { return false; }, 120000);
        QVERIFY(lauf.messung.entladen());
        QCOMPARE(f.dialoge.meldungen.size(), 1);
        QCOMPARE(f.dialoge.meldungen[0].text, G.KommFehlerText);
        QVERIFY(lauf.messung.z.KeinDateikopf);
        QCOMPARE(f.lesen(workdir::StandardDatei), QByteArray("vorige Messung"));
        int gesucht = 0;
        for (const QByteArray& r : leitung.rahmen) gesucht += r.size() == 4 && r.endsWith("ms");
        QVERIFY2(gesucht < 100, qPrintable(QString::number(gesucht)));
    }

    void sucheZweitesGeraet() {
        SimFixture f;
        f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("04"), 19200);
        f.anlage.leitung(2).gerätHinzufügen(QStringLiteral("51"), QStringLiteral("05"), 38400);
        G.AnzahlGeräte = QStringLiteral("2");
        G.Adresse(1) = QStringLiteral("04");
        // The second device is at 05 and 38400, so this address finds nobody and starts the search
        // for slot 2.
        G.Adresse(2) = QStringLiteral("00");
        Lauf lauf;
        lauf.bis([] { return G.AnzahlWerte >= 1; }, 60000);
        QVERIFY(f.dialoge.meldungen.isEmpty());
        QCOMPARE(G.Adresse(2), QStringLiteral("05"));
        QCOMPARE(G.Baudrate, QStringLiteral("38400"));
        QCOMPARE(G.GeräteTyp(2), QStringLiteral("51"));
        // Found values are stored at once.
        QVERIFY(f.lesen(workdir::KonfigDatei).contains("\r\n05\r\nCOM2:\r\n"));
        QVERIFY(f.lesen(workdir::KonfigDatei).endsWith("38400\r\n"));
        QStringList bei115200;
        const SimLine& leitung = f.anlage.leitung(2);
        // The device answers at 38400, so the pass at 115200 finds nothing and shows the complete
        // list of addresses tried.
        for (int k = 0; k < leitung.rahmen.size(); ++k)
            if (leitung.rahmenBaud[k] == 115200 && leitung.rahmen[k].endsWith("ms"))
                bei115200 << QString::fromLatin1(leitung.rahmen[k].left(2));
        QCOMPARE(bei115200.size(), 97);  // 00 to 97 without slot 1's address 04
        QVERIFY(!bei115200.contains(QStringLiteral("04")));
        QCOMPARE(bei115200.last(), QStringLiteral("97"));
    }

    // A device hears the search's frames at the faster rates as noise, which
    // stays in its buffer until a CR: the CRs before addresses 00 and 01 end
    // it at each rate, so the search finds the device at its own rate.
    void sucheHinterFremdenRaten_data() {
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<int>("baud");
        QTest::newRow("00 at 9600") << "00" << 9600;
        QTest::newRow("01 at 1200") << "01" << 1200;
        QTest::newRow("32 at 57600") << "32" << 57600;
    }
    void sucheHinterFremdenRaten() {
        QFETCH(QString, adresse);
        QFETCH(int, baud);
        SimFixture f;
        f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), adresse, baud);
        G.Adresse(1) = QStringLiteral("07");
        Lauf lauf;
        lauf.bis([] { return G.AnzahlWerte >= 1; }, 120000);
        QVERIFY2(f.dialoge.meldungen.isEmpty(), qPrintable(f.dialoge.meldungen.value(0).text));
        QCOMPARE(G.Adresse(1), adresse);
        QCOMPARE(G.Baudrate, QString::number(baud));
        QVERIFY(G.AnzahlWerte >= 1);
    }

    void rauschenUndSpaeteAntwortenTreffenNicht_data() {
        QTest::addColumn<QString>("störung");
        QTest::newRow("rauschen") << "garbage";
        QTest::newRow("antworten 900 ms spaet") << "slow:900";
        QTest::newRow("antworten 1500 ms spaet") << "slow:1500";
    }
    void rauschenUndSpaeteAntwortenTreffenNicht() {
        // A device that answers noise, or too late for the search: the search
        // ends with the message in bounded time and stores no wrong address or
        // baud rate.
        QFETCH(QString, störung);
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        int weg = -1;
        // Turns the row's text into the device's fault settings; weg receives a line loss, which
        // none of these rows asks for.
        QVERIFY(StörungLesen(störung, g.störung, weg));
        // The configuration is written before the run so that there is a file to compare with byte
        // for byte afterwards.
        KonfigSchreiben();
        const QByteArray konfig = f.lesen(workdir::KonfigDatei);
        const double start = f.uhr.ms();
        Lauf lauf;
        lauf.bis([] { return false; }, 600000);
        QVERIFY(lauf.messung.entladen());
        // The run may take up to 600 s but has to be done within 120 s of test time, so a search
        // that drags on fails here and is not hidden by the limit of bis().
        QVERIFY2(f.uhr.ms() - start < 120000, qPrintable(QString::number(f.uhr.ms() - start)));
        QCOMPARE(f.dialoge.meldungen.size(), 1);
        QCOMPARE(f.dialoge.meldungen[0].text, G.KommFehlerText);
        QCOMPARE(f.lesen(workdir::KonfigDatei), konfig);
        // The settings in memory are checked as well as the file, since a wrong find could change
        // G without being stored.
        QCOMPARE(G.Adresse(1), QStringLiteral("00"));
        QCOMPARE(G.Baudrate, QStringLiteral("19200"));
    }

    void comNeunHeisstComNeun() {
        SimFixture f;
        // COM9: lies outside COM1: to COM8:, so there is no device file to name and the message
        // gives the valid range, unlike the one in portFehlt().
        G.ComPort(1) = QStringLiteral("COM9:");
        Lauf lauf;
        lauf.bis([] { return false; }, 2000);
        QCOMPARE(f.dialoge.meldungen.size(), 1);
        QCOMPARE(f.dialoge.meldungen[0].text, QStringLiteral("The selected COM9: interface is not available!\n"
                                                             "COM9: is no port of this program (COM1: to COM8:)."));
    }

    void portdateiMitFehlernWirdGemeldet() {
        SimFixture f;
        f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        f.schreiben(workdir::PortDatei, "# ports\nCOM1=/dev/ttyUSB0\nCOM 2 /dev/ttyUSB1\nCOM9=/dev/ttyUSB2\n");
        G.Intervall = QStringLiteral("00:00.05");
        Lauf lauf;
        lauf.bis([] { return G.AnzahlWerte >= 1; });
        QCOMPARE(f.dialoge.meldungen.size(), 1);
        QCOMPARE(f.dialoge.meldungen[0].text,
                 QStringLiteral("Calorvue.ports, line 3: \"COM 2 /dev/ttyUSB1\" is no mapping of the form COM3=/dev/ttyUSB0 "
                                "and is skipped.\nCalorvue.ports, line 4: \"COM9=/dev/ttyUSB2\" is no mapping of the form "
                                "COM3=/dev/ttyUSB0 and is skipped."));
        QVERIFY(G.AnzahlWerte >= 1);  // and it measures all the same

        // A map that cannot be read at all: said, and the defaults hold.
        QFile::remove(f.datei(workdir::PortDatei));
        // Opening a FIFO for reading normally blocks until a writer appears, so the file type has
        // to be checked before anything is read. The old file is removed first because mkfifo
        // fails on an existing name.
        QVERIFY(::mkfifo(f.datei(workdir::PortDatei).toLocal8Bit().constData(), 0600) == 0);
        QVERIFY(PortdateiFehler().startsWith(QStringLiteral("Calorvue.ports cannot be read (not a regular file)")));
        // The default device number is one below the COM number: COM3 is ttyS2.
        QCOMPARE(Gerätepfad(3), QStringLiteral("/dev/ttyS2"));
    }

    void sucheAbgebrochen() {
        SimFixture f;
        f.anlage.leitung(1);
        Lauf lauf;
        // A separate timer ends the run after 700 ms, while the search of the empty line is still
        // going on; the condition passed to bis() never does.
        Zeitgeber::einmal(700, nullptr, [&] { lauf.messung.beenden(); });
        lauf.bis([] { return false; }, 60000);
        QVERIFY(f.dialoge.meldungen.isEmpty());  // given up without the message
        QVERIFY(lauf.messung.z.KeinDateikopf);
        // The flag is global, so an aborted search that left it set would still count as running
        // in the next measurement.
        QVERIFY(!G.SucheLäuft);
    }

    void leitungGehtWeg() {
        SimFixture f;
        SimLine& leitung = f.anlage.leitung(1);
        leitung.gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        G.Intervall = QStringLiteral("00:00.02");
        Lauf lauf;
        int weg = -1;
        lauf.bis([&] {
            // The line is taken away once, after four records, so that the file already has
            // content to lose. weg doubles as the mark that this has happened.
            if (G.AnzahlWerte >= 4 && weg < 0) {
                weg = int(leitung.rahmen.size());
                leitung.wegNachRahmen = weg;  // the next frame finds no line
            }
            // The condition never ends the run, so the end has to come from the communication
            // failure.
            return false;
        }, 15000);
        QVERIFY(lauf.messung.entladen());
        QCOMPARE(f.dialoge.meldungen.size(), 1);
        QCOMPARE(f.dialoge.meldungen[0].text, G.KommFehlerText);
        Messdatei d;
        QVERIFY(d.öffnen(f.datei(workdir::StandardDatei)));
        QCOMPARE(d.schaden(), Messdatei::Schaden::Keiner);
        // The header's count has to equal the values recorded before the loss, with no
        // half-written record behind them.
        QCOMPARE(d.vorhanden(), G.AnzahlWerte);
        QVERIFY(d.vorhanden() >= 4);
    }

    // The logger's reconnect: the line goes away (or the device falls silent,
    // or comes back as another type, in another unit or with another basic
    // range, whose over-range value the file records) and the measurement
    // waits instead of ending; once the device answers as it was, recording
    // goes on into the same file with a gap in the stamps.
    void wiederverbinden_data() {
        QTest::addColumn<int>("fall");   // 0 line gone, 1 device silent, 2.. back changed
        QTest::addColumn<QString>("grund");
        QTest::newRow("line gone") << 0 << "";
        QTest::newRow("device silent") << 1 << "";
        QTest::newRow("another type") << 2 << "is a type 07, not the type 06 measured before";
        QTest::newRow("another unit") << 3 << "measures in °F, not in °C as the file records";
        QTest::newRow("another range") << 4 << "has the basic range 0 to 2000, not 250 to 1600 as before";
    }
    void wiederverbinden() {
        QFETCH(int, fall);
        QFETCH(QString, grund);
        SimFixture f;
        SimLine& leitung = f.anlage.leitung(1);
        SimDevice& g = leitung.gerätHinzufügen(QStringLiteral("06"), QStringLiteral("00"), 19200);
        G.Intervall = QStringLiteral("00:00.20");
        Lauf lauf;
        // Must be set before the run; without it a lost line ends the measurement, as in
        // leitungGehtWeg().
        lauf.messung.wiederverbindenErlauben(true);
        double wegAb = -1;
        qint64 werteVorher = 0;
        lauf.bis([&] {
            if (G.AnzahlWerte >= 4 && wegAb < 0) {
                wegAb = uhr().ms();
                werteVorher = G.AnzahlWerte;
                // Cases 2 to 4 fall silent just like case 1; what sets them apart is the state in
                // which the device returns.
                if (fall == 0) leitung.wegNachRahmen = 0;   // the next frame finds no line
                else g.störung.stumm = true;
                // The device returns 8 s later, well within the 20 s of bis(). In the changed
                // cases it answers normally again but no longer matches what was measured before.
                Zeitgeber::einmal(8000, nullptr, [&] {
                    leitung.zurück();
                    g.störung.stumm = false;
                    if (fall == 2) g.typ = QStringLiteral("07");
                    if (fall == 3) g.fahrenheit = true;
                    if (fall == 4) g.grundVon = 0, g.grundBis = 2000;
                });
            }
            // werteVorher is 0 until the outage, so wegAb must be checked too, or six early values
            // could count as a return. With a changed device the condition is never met and the
            // time limit ends the run.
            return G.AnzahlWerte >= werteVorher + 6 && wegAb >= 0;
        }, 20000);
        QVERIFY(lauf.messung.entladen());
        // The loss is reported once, however many attempts to reconnect follow.
        QCOMPARE(lauf.anzeige.getrennt.size(), 1);
        Messdatei d;
        QVERIFY(d.öffnen(f.datei(workdir::StandardDatei)));
        QCOMPARE(d.schaden(), Messdatei::Schaden::Keiner);
        QCOMPARE(d.vorhanden(), G.AnzahlWerte);
        if (fall >= 2) {
            // Never back: the file holds what came before, the reason says why.
            QCOMPARE(lauf.anzeige.zurück, 0);
            // Not one value of the changed device may reach the file, since its type, unit or
            // range would not fit the earlier records.
            QCOMPARE(G.AnzahlWerte, werteVorher);
            QVERIFY2(lauf.anzeige.versuche.last().contains(QStringLiteral("device 1 at address 00 ") + grund),
                     qPrintable(lauf.anzeige.versuche.join(u'|')));
            return;
        }
        QCOMPARE(lauf.anzeige.zurück, 1);
        QVERIFY(G.AnzahlWerte >= werteVorher + 6);
        // A device that was away is locked again as at the start.
        QCOMPARE(Befehle(leitung, "lk1").size(), 2);
        // A silent device is reported once, as the transaction does; a line
        // that went away is no message at all.
        QCOMPARE(f.dialoge.meldungen.size(), fall == 1 ? 1 : 0);
        // The stamps: one gap of the outage, no readings invented in it.
        const auto& a = lauf.anzeige.ablesungen;
        // A pause of 5000 ms lies clearly between the 200 ms interval and the 8 s outage, so
        // normal spacing is not counted and the outage is.
        int lücken = 0;
        for (qsizetype k = 1; k < a.size(); ++k)
            if (a[k].satz.zeitMs - a[k - 1].satz.zeitMs >= 5000) ++lücken;
        QCOMPARE(lücken, 1);
    }

    void ungespeicherteMessungGehoertDemProgramm() {
        // The program's measurement holds the folder's file from its start,
        // and keeps it while it is unsaved: a logger started in the same
        // folder is refused, says by whom, and changes nothing. Once saved,
        // the file is free (and the logger asks for --overwrite instead).
        SimFixture f;
        f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        G.Intervall = QStringLiteral("00:00.10");
        Lauf lauf;
        // The second message below quotes the number of values, so the run has to stop at exactly
        // 13. Polling every 5 ms is fine enough for readings 100 ms apart.
        lauf.bis([] { return G.AnzahlWerte >= 13; });
        QVERIFY(!G.Gespeichert);
        const QByteArray vorher = f.lesen(workdir::StandardDatei);
        // The real command-line program runs as a separate process, because the file has to be
        // held against other processes and not just within this one.
        QProcess log;
        log.setWorkingDirectory(workdir::pfad());
        log.start(QStringLiteral(CALORVUE_CLI), {QStringLiteral("log"), QStringLiteral("--seconds"), QStringLiteral("5")});
        QVERIFY(log.waitForFinished(30000));
        // Both refusals end with exit code 2, so only the text tells whether the file is in use or
        // already holds values.
        QCOMPARE(log.exitCode(), 2);
        const QString meldung = QString::fromUtf8(log.readAllStandardError());
        QVERIFY2(meldung.contains(QStringLiteral("STANDARD.Q12 is in use: the Calorvue program (process %1) has a "
                                                 "measurement there that is running or not saved yet")
                                      .arg(QCoreApplication::applicationPid())),
                 qPrintable(meldung));
        QCOMPARE(f.lesen(workdir::StandardDatei), vorher);

        // Marks the measurement as saved, which releases the file although lauf still exists.
        MessungGespeichert();
        log.start(QStringLiteral(CALORVUE_CLI), {QStringLiteral("log"), QStringLiteral("--seconds"), QStringLiteral("5")});
        QVERIFY(log.waitForFinished(30000));
        QCOMPARE(log.exitCode(), 2);
        QVERIFY(QString::fromUtf8(log.readAllStandardError()).contains(QStringLiteral("holds 13 values of an earlier measurement")));
        QCOMPARE(f.lesen(workdir::StandardDatei), vorher);
    }

    void vollePlatte_data() {
        QTest::addColumn<bool>("logger");
        QTest::newRow("logger ends") << true;
        QTest::newRow("window goes on") << false;
    }
    void vollePlatte() {
        // The disk fills while recording: the file stays one that reads as
        // sound (the header counts the whole records, no part of one is left),
        // and the message says that recording stopped and what was kept.
        QFETCH(bool, logger);
        SimFixture f;
        G.Sprache = 1;
        // A file system of 8 KiB has room for at most (8192 - 99) / 11 = 735 records, so the
        // failure comes soon and in the middle of recording.
        VOLLES_DATEISYSTEM(platte, 8 * 1024);
        // The folder has to change before the Lauf is created, so that its file lands on the small
        // file system.
        workdir::setzen(platte.pfad());
        f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        G.Intervall = QStringLiteral("00:00.00");
        Lauf lauf;
        lauf.messung.beiSchreibfehlerEnden(logger);
        // Polls after the write failure are counted so that a window run goes on long enough to
        // show more than 40 further readings. A logger run ends before the counter matters.
        int gezeigtNachher = 0;
        lauf.bis([&] { return lauf.messung.schreibfehler() && ++gezeigtNachher > 50; }, 600000);
        const QString datei = platte.datei(workdir::StandardDatei);
        // The folder goes back to the fixture before the first check, because a failing QVERIFY
        // leaves the method at once and would keep the small file system as working folder.
        workdir::setzen(f.datei(QString()));
        QVERIFY(lauf.messung.schreibfehler());
        Messdatei d;
        QVERIFY(d.öffnen(datei));
        QCOMPARE(d.schaden(), Messdatei::Schaden::Keiner);
        // A header of 99 bytes and 11 per record: a partly written record would make the size
        // differ.
        QCOMPARE(d.größe(), 99 + 11 * d.vorhanden());
        QCOMPARE(d.vorhanden(), G.AnzahlWerte);
        QVERIFY(d.vorhanden() > 100);
        QStringList texte;
        for (const auto& m : f.dialoge.meldungen) texte << m.text;
        const QString erwartet = QStringLiteral("Recording has stopped; the file keeps the %1 values recorded before. ")
                                     .arg(d.vorhanden()) +
                                 (logger ? QStringLiteral("The measurement ends.")
                                         : QStringLiteral("The measurement goes on without recording."));
        QVERIFY2(texte.join(u'|').contains(erwartet), qPrintable(texte.join(u'|')));
        // The window shows on; the logger has ended with the failure.
        QCOMPARE(lauf.anzeige.messwerte.size() > d.vorhanden() + 40, !logger);
    }

    void kopfZaehltNichtUeberSeineGrenze_data() {
        QTest::addColumn<bool>("logger");
        QTest::newRow("logger") << true;
        QTest::newRow("window") << false;
    }
    void kopfZaehltNichtUeberSeineGrenze() {
        // About 30 hours at interval 0 fill the header's 32-bit count: the
        // measurement ends with the file whole and a count that never wraps,
        // and the repair takes the file as the sound one it is. The run is
        // moved on to three steps before the limit once it records (the file
        // between is left sparse).
        QFETCH(bool, logger);
        SimFixture f;
        G.Sprache = 1;
        f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        G.Intervall = QStringLiteral("00:00.00");
        Lauf lauf;
        lauf.messung.beiSchreibfehlerEnden(logger);
        bool vorgerückt = false;
        const double start = uhr().ms();
        lauf.bis([&] {
            if (!vorgerückt && G.AnzahlWerte >= 2) {
                G.AnzahlWerte = q12::HöchsteAnzahl - 3;
                vorgerückt = true;
            }
            return false;
        }, 600000);
        QVERIFY(vorgerückt);
        QVERIFY2(uhr().ms() - start < 600000, "the measurement went on past the limit");
        QCOMPARE(G.AnzahlWerte, q12::HöchsteAnzahl);
        const QString pfad = f.datei(workdir::StandardDatei);
        {
            Messdatei d;
            QVERIFY(d.öffnen(pfad));
            QCOMPARE(d.angegeben(), q12::HöchsteAnzahl);
            QCOMPARE(d.vorhanden(), q12::HöchsteAnzahl);
            QCOMPARE(d.schaden(), Messdatei::Schaden::Keiner);
            QVERIFY(d.wert(1, 1, q12::HöchsteAnzahl).has_value());
        }
        QStringList texte;
        for (const auto& m : f.dialoge.meldungen) texte << m.text;
        QVERIFY2(texte.join(u'|').contains(QStringLiteral("the file holds 2147483647 time steps, as many as its header can count"
                                                            "). The measurement ends; the file keeps all 2147483647 values")),
                 qPrintable(texte.join(u'|')));
        QCOMPARE(KopfReparieren(pfad).ergebnis, Kopfreparatur::Ergebnis::Aktuell);
        QFile::remove(pfad);
    }

    void statuslistenJeFenster_data() {
        QTest::addColumn<bool>("kurve");
        QTest::addColumn<QString>("typ");
        QTest::addColumn<int>("modus");
        QTest::addColumn<QStringList>("erwartet");
        // Both windows ask the same device for different things: the bar window sends "gt" and
        // "la" to type 07, the trend window nothing.
        QTest::newRow("balken 07") << false << "07" << 1 << QStringList{"gt", "la"};
        QTest::newRow("kurve 07") << true << "07" << 1 << QStringList{};
        QTest::newRow("balken 57 quotient") << false << "57" << 2 << QStringList{"gt", "tr", "qu", "od", "la"};
        QTest::newRow("kurve 57 quotient") << true << "57" << 2 << QStringList{"tr", "qu", "la"};
        QTest::newRow("balken 05") << false << "05" << 1 << QStringList{"gt"};
        QTest::newRow("kurve 05") << true << "05" << 1 << QStringList{"tr", "qu"};
        QTest::newRow("kurve 80") << true << "80" << 1 << QStringList{};
    }
    void statuslistenJeFenster() {
        QFETCH(bool, kurve);
        QFETCH(QString, typ);
        QFETCH(int, modus);
        QFETCH(QStringList, erwartet);
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(typ, QStringLiteral("00"), 19200);
        g.kanalmodus = modus;
        // At this interval a status pass follows every second cycle, so seven values include
        // several passes.
        G.Intervall = QStringLiteral("00:00.11");
        Lauf lauf(kurve ? Messart::Kurve : Messart::Balken);
        const QList<QByteArray>& rahmen = f.anlage.leitung(1).rahmen;
        qsizetype von = -1, bis = -1;
        lauf.bis([&] {
            // Counting starts after the first value, so the commands of the start-up stay out of
            // the comparison.
            if (von < 0 && G.AnzahlWerte >= 1) von = rahmen.size();
            if (G.AnzahlWerte < 7) return false;
            // The end mark is taken before the run is stopped, so unlocking and switching off the
            // pilot light do not count as status commands.
            bis = rahmen.size();
            return true;
        });
        QSet<QByteArray> soll;
        for (const QString& b : erwartet) soll.insert(b.toLatin1());
        // Sets are compared, so neither the order of the commands nor the number of passes
        // matters, but one extra command fails the row.
        QCOMPARE(Statusbefehle(rahmen, von, bis), soll);
        QVERIFY(f.dialoge.meldungen.isEmpty());
    }

    void optischeDickeOhneFokuswechsel() {
        // Type 57 in ratio mode reads "od" at the start and in every status
        // pass, and none of it takes the focus from a box the user is in.
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("57"), QStringLiteral("00"), 19200);
        g.kanalmodus = 2;
        // Shown with two digits before the point and three after it: 2345 becomes 02.345.
        g.optischeDicke = 2345;
        G.Intervall = QStringLiteral("00:00.11");
        int fokus = 0;
        // signale() outlives this test, while the handler refers to a local counter. Tying the
        // connection to kontext removes it before the counter goes away.
        QObject kontext;
        QObject::connect(&signale(), &Signale::eingabeFokus, &kontext, [&] { ++fokus; });
        Lauf lauf;
        QString beimStart;
        lauf.bis([&] {
            // The text is taken once, as soon as the slot is prepared, so that the value from the
            // start-up is checked and not one refreshed by a later pass.
            if (beimStart.isEmpty() && lauf.anzeige.vorbereitet.size() == 1) beimStart = lauf.messung.z.OptischeDicke(1);
            return G.AnzahlWerte >= 6;
        });
        QCOMPARE(beimStart, QStringLiteral("02.345"));
        // One "od" belongs to the start, so three or more show that the status passes ask as well.
        QVERIFY(Befehle(f.anlage.leitung(1), "od").size() >= 3);
        QCOMPARE(fokus, 0);
    }

    void kanalmodusBeginntFrisch() {
        // A two-channel device in ratio mode, then a one-channel device in the
        // same run: the second records its emissivity, not a ratio code.
        SimFixture f;
        // The mode is set on the device itself; the measurement learns of it by asking.
        f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("06"), QStringLiteral("00"), 19200).kanalmodus = 2;
        f.anlage.leitung(2).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        G.Intervall = QStringLiteral("00:00.05");
        {
            Lauf erste;
            erste.bis([] { return G.AnzahlWerte >= 2; });
        }
        // The mode of the first run is still in G here. This is the leftover that the next start
        // has to replace.
        QCOMPARE(G.Kanalmodus(1), 2);
        G.ComPort(1) = QStringLiteral("COM2:");
        // Without the reset the second run could meet its condition at the first poll, with the
        // count of the first run.
        G.AnzahlWerte = 0;
        Lauf zweite;
        zweite.bis([] { return G.AnzahlWerte >= 2; });
        Messdatei d;
        QVERIFY(d.öffnen(f.datei(workdir::StandardDatei)));
        // The second device's own emissivity of 0.95 in thousandths; the first record is checked
        // as well because a leftover mode would show there at once.
        QCOMPARE(d.wert(1, 1, 1)->emissivität, 950);
        QCOMPARE(d.wert(1, 1, 2)->emissivität, 950);
    }

    void nurEineMessungMitWertIstZuSpeichern() {
        SimFixture f;
        f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        G.ComPort(1) = QStringLiteral("COM3:");  // no such port
        {
            // A failed start must not leave something to save, or the user would be asked about a
            // measurement without values.
            Lauf fehlstart;
            fehlstart.bis([] { return false; }, 2000);
        }
        QCOMPARE(G.MessungVorhanden, 0);
        QVERIFY(G.Gespeichert);
        G.ComPort(1) = QStringLiteral("COM1:");
        // Same settings except for the port: one recorded value is enough to make the measurement
        // exist and count as unsaved.
        Lauf lauf;
        lauf.bis([] { return G.AnzahlWerte >= 1; });
        QCOMPARE(G.MessungVorhanden, 1);
        QVERIFY(!G.Gespeichert);
    }

    void kurveZeichnetNurMitSchwelle() {
        // The trend records only while the reading passes the threshold; the
        // file ends with the end mark "E".
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        // Three values go to the start-up. Of the next seven, 950, 960, 970 and 990 pass the
        // threshold of 900, while 850, 870 and 880 do not.
        g.quelle.lesen(QStringLiteral("script:950,950,950,950,850,960,870,880,970,990"));
        G.Intervall = QStringLiteral("00:00.11");
        G.SchwellModus = 1;
        G.Schwelle = 900;
        Lauf lauf(Messart::Kurve);
        // The stop counts readings in the ring, which also takes those below the threshold.
        // Fourteen are enough for four records and several skipped ones.
        lauf.bis([&] { return lauf.messung.puffer().gesamt() >= 14; });
        Messdatei d;
        QVERIFY(d.öffnen(f.datei(workdir::StandardDatei)));
        QVERIFY(d.vorhanden() >= 4);
        for (qint64 n = 1; n <= d.vorhanden(); ++n) QVERIFY(d.wert(1, 1, n)->temperatur > 900);
        // Readings below the threshold were shown, not recorded.
        QVERIFY(lauf.messung.puffer().gesamt() > quint64(d.vorhanden()));
        const QByteArray inhalt = f.lesen(workdir::StandardDatei);
        // Header, whole records and one byte for the end mark. Messdatei has to accept that extra
        // byte without reporting damage.
        QCOMPARE(inhalt.size(), 99 + 11 * d.vorhanden() + 1);
        QCOMPARE(inhalt.back(), 'E');
        QCOMPARE(d.schaden(), Messdatei::Schaden::Keiner);
    }

    void kurveMitReglerUndKamera() {
        // One device with a controller and a camera: the start-up reads the
        // brightness, every reading comes with the controller output.
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        g.status = QStringLiteral("806000");   // char 3: camera (2) and controller (4)
        g.helligkeit = 0x5A;
        g.stellgrad = 625;
        G.Intervall = QStringLiteral("00:00.11");
        Lauf lauf(Messart::Kurve);
        lauf.bis([] { return G.AnzahlWerte >= 3; });
        QVERIFY(lauf.messung.z.HelligkeitSichtbar(1));
        QCOMPARE(lauf.messung.z.Helligkeit(1), 0x5A);
        QVERIFY(lauf.messung.z.StellgradAnzeige(1));
        QVERIFY(!lauf.anzeige.ablesungen.isEmpty());
        QCOMPARE(lauf.anzeige.ablesungen.last().stellgrad, 62.5f);
        QVERIFY(Befehle(f.anlage.leitung(1), "Ys").size() >= 3);
        // The colour-bar window does neither.
        QVERIFY(!Befehle(f.anlage.leitung(1), "os").isEmpty());
        QVERIFY(Sek().isActive());  // the trend window leaves the second timer running
    }

    void giessstrahl() {
        // A type-06 device in pouring-stream mode: every 49th time step asks
        // "tg", and a changed state becomes a line of STANDARD.GS.
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("06"), QStringLiteral("00"), 19200);
        g.status = QStringLiteral("800004");
        g.festeAntworten.insert(QStringLiteral("to"), "01");
        g.festeAntworten.insert(QStringLiteral("tg"), "10FA00123");
        G.Intervall = QStringLiteral("00:00.02");
        Lauf lauf;
        lauf.bis([&] {
            if (G.AnzahlWerte == 60) g.festeAntworten.insert(QStringLiteral("tg"), "20FA00123");
            return G.AnzahlWerte >= 150;
        });
        QVERIFY(G.Gießstrahlaufzeichnung);
        QCOMPARE(Befehle(f.anlage.leitung(1), "tg").size(), int(G.AnzahlWerte / 49));
        const QByteArray gs = f.lesen(workdir::GiessDatei);
        QCOMPARE(gs.count("\r\n"), 2);  // the first reply, then the changed state at 98
        const QList<QByteArray> zeilen = gs.split('\n');
        QVERIFY(zeilen[0].contains("25.0"));   // characters 2-4 "0FA" / 10
        QVERIFY(zeilen[0].endsWith("1.8\r"));  // characters 5-8 "0012" / 10
        // The time in the second zone, with its seconds.
        QVERIFY2(QString::fromLatin1(zeilen[0].mid(14, 14)).contains(QRegularExpression(QStringLiteral("^\\d?\\d:\\d\\d:\\d\\d"))),
                 zeilen[0].constData());
        // Closed together, both files carry the same modification time.
        QCOMPARE(QFileInfo(f.datei(workdir::GiessDatei)).lastModified().toSecsSinceEpoch(),
                 QFileInfo(f.datei(workdir::StandardDatei)).lastModified().toSecsSinceEpoch());
    }

    void aenderungen() {
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        G.Intervall = QStringLiteral("00:00.05");
        Lauf lauf;
        // The steps depend on each other: the first pair of changes must be finished before the
        // device starts to refuse, or the refusal could hit them too. schritt makes sure that each
        // step is set off once although the condition is polled again and again.
        int schritt = 0;
        lauf.bis([&] {
            if (G.AnzahlWerte < 2) return false;
            if (schritt == 0) {
                // The test plays the user here: the box gets its new text first, then the matching
                // command is queued, along with a second change for the same slot.
                lauf.anzeige.eingabe[1] = QStringLiteral("90");
                lauf.messung.änderungSetzen(1, Änderung::Emissivität, QStringLiteral("em90"));
                lauf.messung.änderungSetzen(1, Änderung::Pilotlicht, QStringLiteral("la1"));
                schritt = 1;
                return false;
            }
            if (schritt == 1 && !lauf.messung.z.ÄnderungOffen(1)) {
                // From now on the device refuses commands, so em80 is sent but not carried out.
                g.störung.nein = true;
                lauf.anzeige.eingabe[1] = QStringLiteral("95");  // the box back at its old text
                lauf.messung.änderungSetzen(1, Änderung::Emissivität, QStringLiteral("em80"));
                schritt = 2;
                return false;
            }
            // The run ends once the refused change is settled as well; a change that stayed open
            // would run into the time limit.
            return schritt == 2 && !lauf.messung.z.ÄnderungOffen(1);
        });
        // Still the 0.90 of the accepted em90, in thousandths; the refused em80 left no trace in
        // the device.
        QCOMPARE(g.emissivität, 900);
        QVERIFY(g.pilot);
        // Exactly one refusal is reported, with slot and kind of change, and the two accepted
        // changes are not in the list.
        QCOMPARE(lauf.anzeige.abgelehnt, (QList<QPair<int, int>>{{1, int(Änderung::Emissivität)}}));
        // G agrees with the text that was put back into the box, not with the refused 80.
        QCOMPARE(G.Emissionsgrad(1), QStringLiteral("0.95"));
        QVERIFY(lauf.messung.entladen());
    }
};

// A core application without windows is enough: it provides the event loop for the timers and the
// process number that the file-in-use message is compared with.
QTEST_GUILESS_MAIN(TstMeasurement)
#include "tst_measurement.moc"

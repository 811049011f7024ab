/*
 * Sends commands to simulated devices and checks the reply, the status, the frames on the line,
 * the messages and the time taken. A test that talks to a device builds a SimFixture, adds devices
 * with chosen faults and opens the ports; durations are read from the fixture's clock.
 * Transactions share state through G.Antwortstatus, G.Stopp, G.Abbruch and the one Timeout()
 * timer, so much of the checking is about what one leaves behind for the next. A Vorgang in scope
 * keeps Stopp set after a failure until that scope ends, which is why tests that look at Stopp
 * hold one.
 */
#include <QtTest>

#include "core/base/Global.h"
#include "core/base/Signale.h"
#include "core/base/Vorgang.h"
#include "core/base/Wait.h"
#include "core/link/Transaction.h"
#include "core/link/Verbindung.h"
#include "sim/Options.h"
#include "support/SimFixture.h"

namespace {

// Frames with the time they reached the line, in ms on the test clock.
struct Mitschrift {
    // Hooks itself into the line's protocol callback with its own address and does not unhook, so
    // nothing may be sent on the line once this object is gone. Frames sent before it was made are
    // missing from the list.
    explicit Mitschrift(SimLine& leitung) {
        leitung.protokoll = [this](const QByteArray& r, const QByteArray&) { rahmen.append({r, uhr().ms()}); };
    }
    QList<QPair<QByteArray, double>> rahmen;
};

// The reply variable starts with a known text, so the return value tells three outcomes apart: a
// reply, an empty text where silence was accepted, and "vorher" where the transaction left the
// variable alone.
QString Senden(const QString& text, int gerät = 1, QString vorher = QStringLiteral("vorher")) {
    SendeBefehl(text, vorher, gerät);
    return vorher;
}

}  // namespace

class TstTransaction : public QObject {
    Q_OBJECT
private slots:
    void einstellungen() {
        // The k stands at the decimal point: 19k2 is 19.2 thousand, so 19200. Rates written in
        // plain digits are taken as they are.
        QCOMPARE(BaudAusEinstellungen(QStringLiteral("19k2,e,8,1")), 19200);
        QCOMPARE(BaudAusEinstellungen(QStringLiteral("9600,e,8,1")), 9600);
        QCOMPARE(BaudAusEinstellungen(QStringLiteral("115200,e,8,1")), 115200);
        // The factor grows as the line gets slower: 1 at 57600, 7 at 4800 and 10 at 1200.
        QCOMPARE(WarteFaktorFür(QStringLiteral("4800")), 7);
        QCOMPARE(WarteFaktorFür(QStringLiteral("1200")), 10);
        QCOMPARE(WarteFaktorFür(QStringLiteral("57600")), 1);
        QCOMPARE(PortnummerAus(QStringLiteral("COM3:")), 3);
        // Port number 0 means no usable port, for a name without a digit as well as for a number
        // out of range such as 9.
        QCOMPARE(PortnummerAus(QStringLiteral("COMx:")), 0);
        QCOMPARE(PortnummerAus(QStringLiteral("COM9:")), 0);
    }

    void antwortOhneCR() {
        SimFixture f;
        f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        f.portsÖffnen();
        // SendeBefehl takes the complete frame with its CR and hands back the reply without one;
        // DirektBefehl leaves the CR on.
        QCOMPARE(Senden(QStringLiteral("00ve\r")), QStringLiteral("520412"));
        QCOMPARE(G.Antwortstatus, 1);
        QCOMPARE(G.WarteFaktor, 1);
        // The timer must be stopped after a reply, because a running one tells an emissivity
        // change that another transaction is still waiting.
        QVERIFY(!Timeout().isActive());
        QVERIFY(f.dialoge.meldungen.isEmpty());
    }

    // For these commands silence is a valid outcome: status 1, an empty reply, no message and no
    // Stopp.
    void fehlendeAntwortAkzeptiert_data() {
        QTest::addColumn<QString>("befehl");
        QTest::newRow("ve") << "00ve\r";
        QTest::newRow("st") << "00st\r";
        QTest::newRow("fh") << "00fh1\r";
    }
    void fehlendeAntwortAkzeptiert() {
        QFETCH(QString, befehl);
        SimFixture f;
        f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200).störung.stumm = true;
        f.portsÖffnen();
        const double start = f.uhr.ms();
        QCOMPARE(Senden(befehl), QString());
        QCOMPARE(G.Antwortstatus, 1);
        // The wait lasts for the usual limit of 1000 ms; 950 leaves room for the timer's
        // tolerance.
        QVERIFY((f.uhr.ms() - start) >= 950);
        QVERIFY(f.dialoge.meldungen.isEmpty());
        QVERIFY(!G.Stopp);
    }

    void msSechsmalMitCR() {
        SimFixture f;
        f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200).störung.stummFür = {
            QStringLiteral("ms")};
        f.portsÖffnen();
        Mitschrift m(f.anlage.leitung(1));
        // As in a measurement: the failure ends the operation it happens in.
        const Vorgang messung;
        QCOMPARE(Senden(QStringLiteral("00ms\r")), QStringLiteral("vorher"));
        QStringList folge;
        for (const auto& r : m.rahmen) folge << QString::fromLatin1(r.first);
        // The line records frames without their CR, so a lone CR appears as an empty text. Six
        // sends with five lone CRs between them make eleven entries.
        QCOMPARE(folge, (QStringList{"00ms", "", "00ms", "", "00ms", "", "00ms", "", "00ms", "", "00ms"}));
        // A lone CR, then 20 ticks, then the whole command again.
        for (int i = 1; i < m.rahmen.size(); i += 2) QVERIFY(m.rahmen[i + 1].second - m.rahmen[i].second >= 19);
        QCOMPARE(G.Antwortstatus, 3);
        QVERIFY(G.Stopp);
        // One message for the whole transaction, not one for each of the six attempts.
        QCOMPARE(f.dialoge.meldungen.size(), 1);
        QCOMPARE(f.dialoge.meldungen[0].text, G.KommFehlerText);
        QCOMPARE(f.dialoge.meldungen[0].symbol, Symbol::Fehler);
    }

    void umstellungOhneAntwort() {
        SimFixture f;
        SimDevice& gerät = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        f.portsÖffnen();
        bool lief5000 = false;
        Zeitgeber beobachter;
        QObject::connect(&beobachter, &Zeitgeber::timeout, [&] {
            // The longer limit exists only while the transaction runs, so it is sampled every 100
            // ms from within the event loop that the transaction keeps going.
            lief5000 |= Timeout().isActive() && Timeout().interval() == 5000;
        });
        beobachter.start(100);
        const double start = f.uhr.ms();
        QCOMPARE(Senden(QStringLiteral("00ga05\r")), QStringLiteral("vorher"));
        // The switch ends after about one second although the limit was raised to 5000 ms; the
        // upper bound below shows that the limit is not waited out.
        QVERIFY((f.uhr.ms() - start) >= 990);
        QVERIFY((f.uhr.ms() - start) < 2500);
        QCOMPARE(G.Antwortstatus, 0);
        QVERIFY(lief5000);
        QVERIFY(!Timeout().isActive());
        // The usual limit has to be back, otherwise the next unanswered command would wait five
        // seconds.
        QCOMPARE(Timeout().interval(), 1000);
        QCOMPARE(gerät.adresse, QStringLiteral("05"));

        // "br?" is a query; "br5" switches the rate without a reply.
        QCOMPARE(Senden(QStringLiteral("05br?\r")), QStringLiteral("0123456"));
        QCOMPARE(G.Antwortstatus, 1);
        const double start2 = f.uhr.ms();
        // The device moved to address 05 above, so frames to 00 would find nobody. Code 5 stands
        // for 38400 in the check below.
        QCOMPARE(Senden(QStringLiteral("05br5\r")), QStringLiteral("vorher"));
        QVERIFY((f.uhr.ms() - start2) >= 990);
        QCOMPARE(gerät.baud, 38400);
        QVERIFY(f.dialoge.meldungen.isEmpty());
    }

    void stueckeUndLuecken_data() {
        QTest::addColumn<QString>("störung");
        QTest::addColumn<int>("status");
        // The limit of 1000 ms applies to the silence between pieces: a gap of 600 ms is bridged,
        // while one of 1200 ms fails the attempt.
        QTest::newRow("luecke unter 1 s") << "pieces:600" << 1;
        QTest::newRow("luecke 1.2 s") << "pieces:1200" << 3;
        // A CR with nothing before it does not count as a reply.
        QTest::newRow("nur CR") << "cr-only" << 3;
        QTest::newRow("muell ohne CR") << "garbage" << 3;
        QTest::newRow("langsam") << "slow:700" << 1;
    }
    void stueckeUndLuecken() {
        QFETCH(QString, störung);
        QFETCH(int, status);
        SimFixture f;
        SimDevice& gerät = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("54"), QStringLiteral("04"), 19200);
        int weg = -1;
        // Turns the text of the data row into faults on this one device; a text that cannot be
        // read ends the test here.
        QVERIFY(StörungLesen(störung, gerät.störung, weg));
        f.portsÖffnen();
        // Without this the failure would be an operation of its own, and Stopp would be false
        // again by the time it is checked.
        const Vorgang vorgang;
        const QString antwort = Senden(QStringLiteral("04pa\r"));
        QCOMPARE(G.Antwortstatus, status);
        if (status == 1) {
            QCOMPARE(antwort, QStringLiteral("003010004001000"));
            QVERIFY(f.dialoge.meldungen.isEmpty());
        } else {
            QCOMPARE(antwort, QStringLiteral("vorher"));
            QVERIFY(G.Stopp);
            QCOMPARE(f.dialoge.meldungen.size(), 1);
        }
    }

    void rauschenEndetBegrenzt() {
        // A device that answers noise without a CR: each of the six sends ends
        // after its silence, the retries run out, and the transaction fails
        // with the message instead of waiting for ever.
        SimFixture f;
        f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200).störung.müll = true;
        f.portsÖffnen();
        const double start = f.uhr.ms();
        QCOMPARE(Senden(QStringLiteral("00ms\r")), QStringLiteral("vorher"));
        QCOMPARE(G.Antwortstatus, 3);
        // Six silences of about a second each and the pauses between them stay well below this
        // bound; a transaction that restarted its wait with every noise byte would not.
        QVERIFY(f.uhr.ms() - start < 15000);
        QCOMPARE(f.anlage.leitung(1).rahmen.count("00ms"), 6);
        QCOMPARE(f.dialoge.meldungen.size(), 1);
        // A measured value is five characters and a CR, where a minus sign takes the place of a
        // digit. "0850\r" is one short, and "085000" has the length but no CR.
        QVERIFY(IstMesswertAntwort("08500\r"));
        QVERIFY(IstMesswertAntwort("-0125\r"));
        QVERIFY(!IstMesswertAntwort("0850\r"));
        QVERIFY(!IstMesswertAntwort("#k!2x\r"));
        QVERIFY(!IstMesswertAntwort("085000"));
    }

    void zweiGeraeteEinPort() {
        SimFixture f;
        SimLine& leitung = f.anlage.leitung(1);
        leitung.gerätHinzufügen(QStringLiteral("52"), QStringLiteral("01"), 19200);
        leitung.gerätHinzufügen(QStringLiteral("06"), QStringLiteral("02"), 19200);
        // Both slots name the same port, so they must share one connection; opening the line a
        // second time for slot 2 would be wrong.
        G.ComPort(2) = G.ComPort(1);
        f.portsÖffnen();
        QVERIFY(&PortFürSlot(2) == &Comm(1));
        // Both commands travel over the same line and the address alone picks the device: 01
        // answers as type 52, 02 as type 06.
        QCOMPARE(Senden(QStringLiteral("01ve\r"), 1), QStringLiteral("520412"));
        QCOMPARE(Senden(QStringLiteral("02ve\r"), 2), QStringLiteral("060412"));
        QVERIFY(!Comm(2).offen());
        // With a port of its own, slot 2 goes through Comm(2).
        G.ComPort(2) = QStringLiteral("COM2:");
        // The port is looked up by its name at each call, so a changed setting counts at once,
        // even before the port is opened.
        QVERIFY(&PortFürSlot(2) == &Comm(2));
    }

    void abbruchUndStopp() {
        SimFixture f;
        f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        f.portsÖffnen();
        int fokus = 0;
        QObject kontext;
        // The context object ends the connection when the test returns; without it the signal
        // could later write to a counter that no longer exists.
        QObject::connect(&signale(), &Signale::eingabeFokus, &kontext, [&] { ++fokus; });
        G.Abbruch = true;
        // With Abbruch set the transaction gives way to the user's entry: it asks for the input
        // focus once, sends nothing and leaves the reply alone.
        QCOMPARE(Senden(QStringLiteral("00ve\r")), QStringLiteral("vorher"));
        QCOMPARE(fokus, 1);
        QVERIFY(f.anlage.leitung(1).rahmen.isEmpty());
        G.Abbruch = false;

        // Stopp ends every wait at once.
        G.Stopp = true;
        const double start = f.uhr.ms();
        Warten(5000);
        // The flag tells the caller that the wait was cut short, not that the time has passed.
        QVERIFY(!G.WartenFertig);
        QVERIFY((f.uhr.ms() - start) < 100);
        G.Stopp = false;
        Warten(30);
        QVERIFY(G.WartenFertig);
        QVERIFY((f.uhr.ms() - start) >= 30);
    }

    void emissivitaetWartetAufFreienZeitgeber() {
        // An emissivity change waits until no other transaction awaits a reply.
        SimFixture f;
        SimDevice& gerät = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        f.portsÖffnen();
        // No frame is sent here: the running timer alone plays a transaction that awaits its
        // reply. It is stopped after 300 ms, before its own limit of 1000 ms.
        Timeout().start();
        Zeitgeber::einmal(300, nullptr, [] { Timeout().stop(); });
        const double start = f.uhr.ms();
        QCOMPARE(Senden(QStringLiteral("00em90\r")), QStringLiteral("ok"));
        QVERIFY((f.uhr.ms() - start) >= 290);
        // The command gives hundredths and the device keeps thousandths: em90 becomes 900.
        QCOMPARE(gerät.emissivität, 900);
    }

    void zeitlimitSchliesstParameterfenster() {
        SimFixture f;
        f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200).störung.stumm = true;
        f.portsÖffnen();
        int geschlossen = 0;
        QObject kontext;
        QObject::connect(&signale(), &Signale::parameterfensterSchliessen, &kontext, [&] { ++geschlossen; });
        G.PyroOffen = true;
        G.Befehl = QStringLiteral("00em95\r");
        // The global texts themselves are passed as command and reply, so the transaction works
        // directly on G.
        SendeBefehl(G.Befehl, G.Parameterwert, 1);
        QCOMPARE(G.Antwortstatus, 3);  // emissivity: silent failure
        QCOMPARE(geschlossen, 0);
        QVERIFY(f.dialoge.meldungen.isEmpty());
        G.Befehl = QStringLiteral("00pa\r");
        SendeBefehl(G.Befehl, G.Parameterwert, 1);
        QCOMPARE(geschlossen, 1);
        // The count covers both transactions, so the one message belongs to "pa"; the failed
        // emissivity command added none.
        QCOMPARE(f.dialoge.meldungen.size(), 1);
    }

    void antwortInDerZeitZaehltAuchWennDieSchleifeSpaetKommt() {
        // The reply is there 10 ms after the send, but a handler holds the event
        // loop for 1.5 s (a busy machine): when the loop gets round to the
        // time-out the reply is waiting, and it counts, as measured from the
        // send. Nothing stops, and the parameter window stays.
        SimFixture f;
        f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200).störung.verzögerung = 10;
        f.portsÖffnen();
        int geschlossen = 0;
        QObject kontext;
        QObject::connect(&signale(), &Signale::parameterfensterSchliessen, &kontext, [&] { ++geschlossen; });
        G.PyroOffen = true;
        // Fires 1 ms after the start and moves the clock by 1500 ms in one go, past both the reply
        // due at 10 ms and the limit at 1000 ms. Which of the two is handled first must not decide
        // the result.
        Zeitgeber::einmal(1, &kontext, [&] { f.uhr.vorstellen(1500); });
        G.Befehl = QStringLiteral("00na\r");
        QCOMPARE(Senden(G.Befehl).trimmed(), QStringLiteral("SIM 52"));
        QCOMPARE(G.Antwortstatus, 1);
        QCOMPARE(geschlossen, 0);
        QVERIFY(!G.Stopp);
        QVERIFY(f.dialoge.meldungen.isEmpty());
    }

    void direktBefehl() {
        SimFixture f;
        SimDevice& gerät = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        f.portsÖffnen();
        QString antwort;
        // Only the two letters are passed; DirektBefehl puts the slot's address in front and adds
        // the CR.
        QCOMPARE(DirektBefehl(QStringLiteral("ve"), antwort, 1), antwort::Vollständig);
        QCOMPARE(antwort, QStringLiteral("520412\r"));
        // Another address in the same slot: the frame follows it.
        f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("07"), QStringLiteral("05"), 19200);
        G.Adresse(1) = QStringLiteral("05");
        f.anlage.leitung(1).rahmen.clear();
        DirektBefehl(QStringLiteral("ve"), antwort, 1);
        QCOMPARE(f.anlage.leitung(1).rahmen, QList<QByteArray>{"05ve"});
        QVERIFY(antwort.startsWith(u"07"));
        // Back to the first device, since that is the one silenced next.
        G.Adresse(1) = QStringLiteral("00");

        gerät.störung.stumm = true;
        const double start = f.uhr.ms();
        QCOMPARE(DirektBefehl(QStringLiteral("su"), antwort, 1), antwort::Zeitablauf);
        QCOMPARE(antwort, QString());
        // "su" gives up sooner than the usual 1000 ms and without a message.
        QVERIFY((f.uhr.ms() - start) < 600);
        QVERIFY(f.dialoge.meldungen.isEmpty());

        f.anlage.leitung(1).rahmen.clear();
        {
            // The braces matter: Stopp is checked while this operation lives and must be gone
            // after the closing brace.
            const Vorgang vorgang;
            DirektBefehl(QStringLiteral("ms"), antwort, 1);
            QCOMPARE(f.anlage.leitung(1).rahmen.count("00ms"), 6);
            QCOMPARE(f.anlage.leitung(1).rahmen.count(""), 5);
            QVERIFY(G.Stopp);
            QCOMPARE(f.dialoge.meldungen.size(), 1);
        }
        QVERIFY(!G.Stopp);
    }

    // Stopp set by a failed transaction belongs to the operation it failed in:
    // the waits and transactions of the next one run as if nothing happened,
    // and the status of a transaction is its own, not one an earlier left.
    void fehlschlagEndetMitSeinemVorgang() {
        SimFixture f;
        SimDevice& gerät = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        f.portsÖffnen();
        QString antwort;
        gerät.störung.stummFür = {QStringLiteral("os")};
        {
            const Vorgang speichern;
            QCOMPARE(DirektBefehl(QStringLiteral("os"), antwort, 1), antwort::Zeitablauf);
            QVERIFY(G.Stopp);
        }
        QVERIFY(!G.Stopp);
        // Outside every operation the failure is an operation of its own.
        QCOMPARE(DirektBefehl(QStringLiteral("os"), antwort, 1), antwort::Zeitablauf);
        QVERIFY(!G.Stopp);
        // Two failures, two messages: the first did not silence the second.
        QCOMPARE(f.dialoge.meldungen.size(), 2);
        const double start = f.uhr.ms();
        Warten(50);
        QVERIFY(G.WartenFertig);
        // With Stopp left over from before, this wait would have ended at once.
        QVERIFY(f.uhr.ms() - start >= 50);
        QCOMPARE(SendeBefehl(QStringLiteral("00em80\r"), antwort, 1), antwort::Vollständig);
        QCOMPARE(antwort, QStringLiteral("ok"));
        QCOMPARE(gerät.emissivität, 800);

        // A transaction that gives way to an entry reads nothing and says so,
        // whatever the one before it left.
        gerät.störung.stummFür = {QStringLiteral("ez")};
        QCOMPARE(SendeBefehl(QStringLiteral("00ez3\r"), antwort, 1), antwort::Zeitablauf);
        QCOMPARE(G.Antwortstatus, antwort::Zeitablauf);
        G.Abbruch = true;
        // The transaction before ended with Zeitablauf, so a status that was not reset on this
        // early way out would show here.
        QCOMPARE(SendeBefehl(QStringLiteral("00ka1\r"), antwort, 1), antwort::Keine);
        QCOMPARE(G.Antwortstatus, antwort::Keine);
        G.Abbruch = false;
    }

    void parameterSenden() {
        SimFixture f;
        SimDevice& gerät = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("03"), 19200);
        G.Adresse(1) = QStringLiteral("03");
        f.portsÖffnen();
        bool ok = false;
        G.Parameterbefehl = QStringLiteral("ez");
        G.Parameterwert = QStringLiteral("5");
        ParameterSenden(ok, 1);
        QVERIFY(ok);
        // The frame is put together from the slot's address, the command, the value and a CR: 03,
        // ez and 5 give "03ez5\r".
        QCOMPARE(G.Befehl, QStringLiteral("03ez5\r"));
        // Parameterwert is input and output in one: the value sent is overwritten by the reply, so
        // it has to be set anew before the next call.
        QCOMPARE(G.Parameterwert, QStringLiteral("ok"));
        QCOMPARE(gerät.einstellzeit, 5);

        gerät.störung.stumm = true;
        G.Parameterwert = QStringLiteral("4");
        ParameterSenden(ok, 1);
        // The flag is still true from the first call, so this also proves that a failure writes
        // it.
        QVERIFY(!ok);
    }
};

QTEST_GUILESS_MAIN(TstTransaction)
#include "tst_transaction.moc"

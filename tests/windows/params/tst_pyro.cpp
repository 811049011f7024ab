/*
 * Runs the parameter window against simulated devices on a serial line and checks what a user
 * would see, which frames go out and what the shared settings in G hold afterwards. The usual path
 * is a SimFixture, devices added to its line, settings for a second slot in G, then a Fenster,
 * whose construction shows the window and starts the filling. Whatever the filling is to read has
 * to be set before that point; faults meant for a later command are set after gefüllt(). The mark
 * is taken after the filling as well, so that gesendet() lists just the frames of the step under
 * test. Controls are found by object name, the number in brackets usually being the device slot.
 */
#include <QtTest>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "core/base/Global.h"
#include "core/base/WorkDir.h"
#include "core/base/Zeitgeber.h"
#include "core/link/Tables.h"
#include "core/link/Verbindung.h"
#include "core/params/Bereiche.h"
#include "core/params/Parameterregeln.h"
#include "support/Eingabe.h"
#include "support/Fenstertest.h"
#include "support/PdfDruckwahl.h"
#include "support/SimFixture.h"
#include "windows/params/Pyro.h"
#include "windows/params/PyroRahmen.h"
#include "windows/params/PyroFenster.h"


// Qt Test runs the private slots as tests and feeds a slot from the one of the same name ending in
// _data, once per row. The fixture is declared before the window in these tests, so the window is
// destroyed first, while its line still exists.
class TstPyro : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row, so a language
    // changed by one test does not reach the next. The texts compared below are the English ones
    // that belong to this setting.
    void init() { G.Sprache = 1; }

    // Each row names a device type, controls that must show for it and controls that must not. A
    // name in neither list is not checked, so a new control has to be added here to be covered.
    void layoutNachTyp_data() {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QStringList>("sichtbar");
        QTest::addColumn<QStringList>("verborgen");
        QTest::newRow("52 one colour") << "52" << QStringList{"PL(1)", "MatBox(1)", "REmi(1)", "Mt90(1)", "Mtcl(1)", "Mma(1)"}
                                       << QStringList{"Kanal(1)", "PV700(1)", "RD8000(1)", "PKomp(1)", "BSchalt(1)", "Rme(1)", "Mme(1)"};
        // QOpt(5) is what separates this row from the next: both types show Kanal(1) and RK(1),
        // but 57 has to hide that option.
        QTest::newRow("06 ratio with metal mode") << "06" << QStringList{"Kanal(1)", "RK(1)", "RAb(1)", "QOpt(5)"}
                                                  << QStringList{"PV700(1)", "RD8000(1)", "PKomp(1)"};
        QTest::newRow("57 soot factor") << "57" << QStringList{"Kanal(1)", "RK(1)"} << QStringList{"QOpt(5)", "PKomp(1)"};
        QTest::newRow("07 limit switches") << "07" << QStringList{"BSchalt(1)"} << QStringList{"Kanal(1)", "PV700(1)"};
        QTest::newRow("75 switch contact") << "75" << QStringList{"PV700(1)", "PKomp(1)", "OMin(1)", "MSchalt(1)", "MHyst(1)"}
                                           << QStringList{"Kanal(1)", "RD8000(1)", "PL(1)"};
        // The counterpart of the 52 row: Rme(1) and Mme(1) show here and are hidden there, while
        // MatBox(1) shows there and is hidden here.
        QTest::newRow("80 controller") << "80" << QStringList{"RD8000(1)", "Rme(1)", "Mme(1)"}
                                       << QStringList{"MatBox(1)", "Kanal(1)", "PV700(1)"};
    }
    void layoutNachTyp() {
        QFETCH(QString, typ);
        QFETCH(QStringList, sichtbar);
        QFETCH(QStringList, verborgen);
        SimFixture f;
        // The device has to be on the line before the window is built, because showing the window
        // starts the reading that decides the layout.
        f.anlage.leitung(1).gerätHinzufügen(typ, QStringLiteral("00"), 19200);
        Fenster w(f);
        // False also when the window has gone, so passing this line is what makes the use of w.p
        // below valid.
        QVERIFY(w.gefüllt());
        // Visibility is asked relative to the window, so a control counts as shown unless it or a
        // parent inside the window is hidden. The name goes into the message, as one row checks
        // many controls.
        for (const QString& n : sichtbar) QVERIFY2(w.sichtbar(n), qPrintable(n + QStringLiteral(" hidden")));
        for (const QString& n : verborgen) QVERIFY2(!w.sichtbar(n), qPrintable(n + QStringLiteral(" shown")));
        QVERIFY(f.dialoge.meldungen.isEmpty());
        // Contents that depend on the type, beyond being shown or hidden; rows without a branch
        // here check visibility alone.
        if (typ == u"75") {
            QCOMPARE(Kind<QLabel>(w.p, QStringLiteral("MSchalt(1)"))->text(), QStringLiteral("switch"));
            QCOMPARE(Kind<QLabel>(w.p, QStringLiteral("MHyst(1)"))->text(), QStringLiteral("hyst"));
        }
        // Type 80 hides its material box but keeps the emissivity field, which then holds dashes
        // in place of a number.
        if (typ == u"80") QCOMPARE(Kind<QLineEdit>(w.p, QStringLiteral("REmi(1)"))->text(), QStringLiteral("---"));
        if (typ == u"57") QCOMPARE(Kind<QLabel>(w.p, QStringLiteral("MK(1)"))->text(), QStringLiteral("n   ="));
        // Tenths types read their emissivity in tenths of a percent.
        if (typ == u"75") QCOMPARE(Kind<QLineEdit>(w.p, QStringLiteral("REmi(1)"))->text(), QStringLiteral("95.0"));
        if (typ == u"06") QCOMPARE(Kind<QLineEdit>(w.p, QStringLiteral("REmi(1)"))->text(), QStringLiteral("100.0"));
    }

    // TV, PID and the pouring-stream button open their windows modally for
    // their slot; each comes back to the parameter window when closed. Esc
    // while a window still reads its device closes it once the reading is
    // done, not under the reading's feet.
    void werkzeugfenster_data() {
        QTest::addColumn<bool>("escBeimLaden");
        QTest::newRow("closed when loaded") << false;
        QTest::newRow("Esc while loading") << true;
    }
    void werkzeugfenster() {
        QFETCH(bool, escBeimLaden);
        // Clicks a button that opens a modal window and checks, from inside that window's loop,
        // which window came up and for which slot. The click returns once the window has closed;
        // the observations are kept in locals and compared after that. A failed comparison leaves
        // this lambda alone, so the calling test still runs on to its next step.
        auto öffnen = [escBeimLaden](TestUhr& uhr, QPushButton* knopf, const char* fenstername, int slot) {
            QString gesehen;
            int aktGerät = 0;
            bool offenNachEsc = false;
            // The window's own loop does not move the test's clock: a timer
            // of ours does, for the window's timers and its put-off close.
            QTimer weiter;
            QObject::connect(&weiter, &QTimer::timeout, [&] { uhr.vorstellen(20); });
            // Queued before the click, since the click does not return while the window is open.
            // The zero timer fires in the modal window's own event loop.
            QTimer::singleShot(0, [&] {
                QWidget* d = QApplication::activeModalWidget();
                gesehen = d ? d->objectName() : QString();
                aktGerät = G.AktGerät;
                if (!d) return;
                // The 30 here is less than the 40 set below as reply delay, so the key arrives
                // while the window is still waiting for its device.
                if (escBeimLaden)
                    Zeitgeber::einmal(30, d, [d, &offenNachEsc] {
                        QTest::keyClick(d, Qt::Key_Escape);
                        // Read straight after the key: still visible means the close was put off
                        // and did not happen in the middle of the reading.
                        offenNachEsc = d->isVisible();
                    });
                else QTimer::singleShot(0, d, [d] { static_cast<QDialog*>(d)->reject(); });
                // Started after the closing step has been queued, so the clock begins to move once
                // everything is in place.
                weiter.start(1);
            });
            knopf->click();
            QCOMPARE(gesehen, QString::fromUtf8(fenstername));
            // The flag stays false in the row that closes by reject() and must turn true in the
            // Esc row, so one comparison serves both.
            QCOMPARE(offenNachEsc, escBeimLaden);
            QCOMPARE(aktGerät, slot);
        };
        {
            // The block ends the first window and its fixture, in that order, before the type 06
            // device below gets its own.
            SimFixture f;
            f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
            SimDevice& kamera = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("05"), 19200);
            // The third digit carries both tool buttons: the time-out test below uses 2 there for
            // TV and 4 for PID, and 6 is the two together. The first device keeps its default
            // status and shows neither button.
            kamera.status = QStringLiteral("006000");
            // Both slots use one port, so the address alone tells the two devices apart.
            G.ComPort(2) = G.ComPort(1);
            G.Adresse(2) = QStringLiteral("05");
            Fenster w(f, 2);
            QVERIFY(w.gefüllt());
            QVERIFY(!w.sichtbar(QStringLiteral("TV(1)")) && !w.sichtbar(QStringLiteral("PID(1)")));
            // Set after the filling, so that the slow replies meet the tool windows and do not
            // stretch the filling.
            kamera.störung.verzögerung = 40;   // every reply takes a while
            öffnen(f.uhr, Kind<QPushButton>(w.p, QStringLiteral("TV(2)")), "Video", 2);
            öffnen(f.uhr, Kind<QPushButton>(w.p, QStringLiteral("PID(2)")), "Regler", 2);
            // The controller window must have taken its global flag down again on closing, in the
            // Esc row too.
            QVERIFY(!G.ReglerOffen);
        }
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("06"), QStringLiteral("00"), 19200);
        // With this status the pouring-stream button is expected to be shown and enabled.
        g.status = QStringLiteral("800004");
        Fenster w(f);
        QVERIFY(w.gefüllt());
        QVERIFY(w.sichtbar(QStringLiteral("BGieß")));
        QVERIFY(Kind(w.p, QStringLiteral("BGieß"))->isEnabled());
        g.störung.verzögerung = 40;
        öffnen(f.uhr, Kind<QPushButton>(w.p, QStringLiteral("BGieß")), "Giessstrahl", 1);
        QVERIFY(f.dialoge.meldungen.isEmpty());
    }

    // Compares the window for one device with the window for two on the same port. The second
    // device brings a second frame and takes away the test and open buttons, the last two entries
    // of the address list and the choice of baud rate.
    void einGeraetUndZweiAufEinemPort() {
        SimFixture f;
        f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        {
            Fenster w(f);
            QVERIFY(w.gefüllt());
            QVERIFY(!w.sichtbar(QStringLiteral("Frame(2)")));
            QVERIFY(w.sichtbar(QStringLiteral("BTest")));
            QVERIFY(w.sichtbar(QStringLiteral("BÖffnen")));
            // The indexes 0 to 99, with 98 a blank entry. With two devices on the port the list
            // stops at 97, which gives the 98 entries checked further down.
            QCOMPARE(Kind<QComboBox>(w.p, QStringLiteral("Radr(1)"))->count(), 100);
            QVERIFY(Kind<QComboBox>(w.p, QStringLiteral("Radr(1)"))->itemText(98).trimmed().isEmpty());
        }
        SimFixture z;
        z.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        z.anlage.leitung(1).gerätHinzufügen(QStringLiteral("07"), QStringLiteral("05"), 19200);
        // Slot 2 has to be described in G before the window is built, because the filling goes by
        // these values to reach the second device.
        G.ComPort(2) = G.ComPort(1);
        G.Adresse(2) = QStringLiteral("05");
        Fenster w(z, 2);
        QVERIFY(w.gefüllt());
        QVERIFY(w.sichtbar(QStringLiteral("Frame(2)")));
        QVERIFY(!w.sichtbar(QStringLiteral("BTest")));
        QVERIFY(!w.sichtbar(QStringLiteral("BÖffnen")));
        QVERIFY(Kind<QLabel>(w.p, QStringLiteral("Titel(2)"))->text().startsWith(QStringLiteral("Device #2: ")));
        QCOMPARE(Kind<QComboBox>(w.p, QStringLiteral("Radr(2)"))->count(), 98);  // 00 to 97
        QCOMPARE(Kind<QComboBox>(w.p, QStringLiteral("Radr(2)"))->currentText(), QStringLiteral("05"));
        // Frame 1 at 240 twips, frame 2 as wide, 250 twips beyond it.
        QWidget* eins = Kind(w.p, QStringLiteral("Frame(1)"));
        QWidget* zwei = Kind(w.p, QStringLiteral("Frame(2)"));
        // Builds the text of a failure from the positions as they are at that moment; it decides
        // nothing itself.
        auto lage = [&] {
            return QStringLiteral("%1 %2 %3 %4 in %5")
                .arg(eins->mapTo(w.p, QPoint(0, 0)).x())
                .arg(eins->width())
                .arg(zwei->mapTo(w.p, QPoint(0, 0)).x())
                .arg(zwei->width())
                .arg(w.p->width());
        };
        // At 15 twips to a pixel, 240 twips are 16 pixels and 250 are 16.7, taken as 17. With
        // frames 400 wide, the second one belongs at 16 + 400 + 17 = 433, and 432 to 434 pass
        // because of the rounding. The check is repeated until the layout has settled.
        QTRY_VERIFY2(eins->mapTo(w.p, QPoint(0, 0)).x() == 16 && zwei->width() == eins->width() &&
                         std::abs(zwei->mapTo(w.p, QPoint(0, 0)).x() - (16 + zwei->width() + 17)) <= 1,
                     qPrintable(lage()));
        // The baud rate belongs to the port, and with a second device on it the list is locked.
        QVERIFY(!Kind<QComboBox>(w.p, QStringLiteral("Rbd"))->isEnabled());
        QVERIFY(!z.anlage.hatLeitung(2));
    }

    void emissivitaetSenden() {
        // Whole percent: 100 goes out as "00", 5 as "05"; out of range is refused.
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        Fenster w(f);
        QVERIFY(w.gefüllt());
        auto* emi = Kind<QLineEdit>(w.p, QStringLiteral("REmi(1)"));
        // Drops the frames of the filling, so that a match below can come from the typed value
        // alone.
        w.markieren();
        Eingeben(emi, QStringLiteral("100"));
        // Leaving the field is what sends the value; moving the focus to another control makes
        // sure it is left.
        Kind<QPushButton>(w.p, QStringLiteral("BEinmal"))->setFocus();
        QTRY_VERIFY(w.gesendet().contains(QStringLiteral("em00")));
        // The simulated device counts in tenths of a percent: 100 percent is 1000 here, and the 5
        // typed next is 50.
        QCOMPARE(g.emissivität, 1000);
        Eingeben(emi, QStringLiteral("5"));
        Kind<QPushButton>(w.p, QStringLiteral("BEinmal"))->setFocus();
        QTRY_COMPARE(g.emissivität, 50);
        QVERIFY(w.gesendet().contains(QStringLiteral("em05")));
        // Below the lowest value of 05: one message comes, and the device still has the 50 from
        // the step before.
        Eingeben(emi, QStringLiteral("3"));
        Kind<QPushButton>(w.p, QStringLiteral("BEinmal"))->setFocus();
        QTRY_COMPARE(f.dialoge.meldungen.size(), 1);
        QVERIFY(f.dialoge.meldungen[0].text.contains(QStringLiteral("between 05 and 100")));
        QCOMPARE(g.emissivität, 50);
    }

    void eingabenAnDasGeraet_data() {
        // What a typed value sends, per field and type.
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("anzeige");
        QTest::addColumn<QString>("rahmen");
        // The comma is taken as a decimal point. 95,5 shows as 95.5 and goes out as 0955, tenths
        // of a percent in four digits.
        QTest::newRow("tenths") << "06" << "REmi(1)" << "95,5" << "95.5" << "em0955";
        // Thousandths: 0,95 is filled up to 0.950 and sent as 0950.
        QTest::newRow("ratio") << "06" << "RK(1)" << "0,95" << "0.950" << "ev0950";
        // The same field as the ratio, but for type 57 it has two decimals and another command:
        // 1.5 becomes 1.50 and is sent as 150.
        QTest::newRow("soot factor") << "57" << "RK(1)" << "1.5" << "1.50" << "ru150";
        // The display stays as typed, while the frame pads the value to two digits.
        QTest::newRow("switch-off level") << "06" << "RAb(1)" << "7" << "7" << "aw07";
    }
    // Types one value, leaves the field by Enter and checks both directions: the frame on the line
    // and the text the field shows afterwards. A message would mean that a valid value was
    // refused.
    void eingabenAnDasGeraet() {
        QFETCH(QString, typ);
        QFETCH(QString, feld);
        QFETCH(QString, eingabe);
        QFETCH(QString, anzeige);
        QFETCH(QString, rahmen);
        SimFixture f;
        f.anlage.leitung(1).gerätHinzufügen(typ, QStringLiteral("00"), 19200);
        Fenster w(f);
        QVERIFY(w.gefüllt());
        w.markieren();
        auto* box = Kind<QLineEdit>(w.p, feld);
        // Enter moves on to the close button, and leaving the field sends.
        Eingeben(box, eingabe);
        QVERIFY(Kind(w.p, QStringLiteral("BSchließen"))->hasFocus());
        // Polled, since the frame may go out after the key has been handled. On failure the
        // message lists the frames that did go out.
        QTRY_VERIFY2(w.gesendet().contains(rahmen), qPrintable(w.gesendet().join(u' ')));
        QCOMPARE(box->text().trimmed(), anzeige);
        QVERIFY(f.dialoge.meldungen.isEmpty());
    }

    void verhaeltnisAusserhalbWirdNichtGesendet() {
        SimFixture f;
        f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("06"), QStringLiteral("00"), 19200);
        Fenster w(f);
        QVERIFY(w.gefüllt());
        w.markieren();
        // Just above the limit of 1.200 that the message names. Cut to three decimals it would
        // read 1.200 and pass, so the refusal shows that the value is not shortened before it is
        // judged.
        Eingeben(Kind<QLineEdit>(w.p, QStringLiteral("RK(1)")), QStringLiteral("1.2006"));
        QTRY_COMPARE(f.dialoge.meldungen.size(), 1);
        // The focus is back in the field, for a better value.
        QVERIFY(Kind(w.p, QStringLiteral("RK(1)"))->hasFocus());
        QVERIFY(f.dialoge.meldungen[0].text.contains(QStringLiteral("1.200")));
        // Other frames are allowed here; what must not appear is one that sets the ratio.
        for (const QString& r : w.gesendet()) QVERIFY2(!r.startsWith(QStringLiteral("ev")), qPrintable(r));
    }

    void analogWarnungUndUmgebung() {
        // A type 75 leaving a thermocouple output asks first; No sends
        // nothing. Manual ambient compensation sends 25 °C at once.
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("75"), QStringLiteral("00"), 19200);
        // Has to be set before the window reads the device; it comes back below as index 3 of the
        // list.
        g.analog = 3;
        Fenster w(f);
        QVERIFY(w.gefüllt());
        auto* rma = Kind<QComboBox>(w.p, QStringLiteral("Rma(1)"));
        QCOMPARE(rma->count(), 5);
        QCOMPARE(rma->currentIndex(), 3);
        w.markieren();
        // The answer has to be waiting before the choice is made, because the question is asked
        // while the choice is being handled.
        f.dialoge.antworten << false;
        Wählen(rma, 1);
        QCOMPARE(f.dialoge.fragen.size(), 1);
        QVERIFY(f.dialoge.fragen[0].startsWith(QStringLiteral("Attention!\n\nThe analog output")));
        // After No the list must stand on the old output again, or it would show a setting the
        // device does not have.
        QCOMPARE(rma->currentIndex(), 3);
        QVERIFY(w.gesendet().isEmpty());
        Kind<QRadioButton>(w.p, QStringLiteral("Oman(1)"))->click();
        // The value goes out as four hexadecimal digits: 25 is 0x19, hence 0019. Comparing the
        // whole list also shows that nothing else was sent.
        QCOMPARE(w.gesendet(), QStringList{QStringLiteral("ut0019")});
        QCOMPARE(Kind<QLineEdit>(w.p, QStringLiteral("RTumg(1)"))->text(), QStringLiteral("25"));
    }

    // Moves the test's clock instead of waiting: after 34 s the light must still be on, and 1.5 s
    // later, at 35.5 s, it must go out by itself. Both the device and the window's own state are
    // checked.
    void pilotlichtGehtNach35sAus() {
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        Fenster w(f);
        QVERIFY(w.gefüllt());
        Kind<QToolButton>(w.p, QStringLiteral("PL(1)"))->click();
        QVERIFY(g.pilot);
        f.uhr.vorstellen(34000);
        QVERIFY(g.pilot);
        f.uhr.vorstellen(1500);
        QTRY_VERIFY(!g.pilot);
        QVERIFY(!w.p->rahmen(1)->pilotAn());
    }

    // The pilot light of the two-colour device: its channel option follows
    // the light while Abbruch stands, without a command of its own; what an
    // earlier command left (a refusal by time-out) is no refusal of that.
    void pilotlichtNachAblehnung() {
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("54"), QStringLiteral("00"), 19200);
        // The device starts on channel option 2, so the change to option 1 with the light further
        // down is a real one.
        g.kanalmodus = 2;
        Fenster w(f);
        QVERIFY(w.gefüllt());
        QVERIFY(Kind<QRadioButton>(w.p, QStringLiteral("QOpt(2)"))->isChecked());
        // The device stays silent on this command, so the choice below ends in a time-out with one
        // message.
        g.störung.stummFür = {QStringLiteral("ez")};
        auto* rt90 = Kind<QComboBox>(w.p, QStringLiteral("Rt90(1)"));
        // Picks an entry other than the current one, since choosing the same one again would not
        // be a change.
        Wählen(rt90, rt90->currentIndex() == 1 ? 2 : 1);
        QTRY_COMPARE(f.dialoge.meldungen.size(), 1);
        QCOMPARE(G.Antwortstatus, 0);
        // The device must answer again before the light is switched, so that a refusal seen from
        // here on could only be a leftover of the earlier command.
        g.störung.stummFür.clear();

        w.markieren();
        Anklicken(Kind<QToolButton>(w.p, QStringLiteral("PL(1)")));
        QTRY_VERIFY(g.pilot);
        QCOMPARE(f.dialoge.meldungen.size(), 1);  // no refusal message
        QVERIFY(Kind<QRadioButton>(w.p, QStringLiteral("QOpt(1)"))->isChecked());
        QCOMPARE(G.Kanalmodus(1), 1);
        // The option moved to 1 without its own command; the next line shows that the light's
        // command did go out.
        QVERIFY(!w.gesendet().contains(QStringLiteral("ka1")));
        QVERIFY(w.gesendet().contains(QStringLiteral("la1")));
        // The flag stands only while the option is being moved. Left up, it would outlast this
        // click.
        QVERIFY(!G.Abbruch);
    }

    // The controller and the video window opened from the parameter window,
    // their device then silent: the time-out is reported, the tool window
    // stays open and usable, and the parameter window closes once the user
    // has closed it. No window lives on a stack that goes away under it.
    void werkzeugfensterBeimZeitablauf_data() {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("fenster");
        QTest::addColumn<QString>("stumm");
        // The last column is the command the device stops answering once the tool window is open.
        QTest::newRow("PID") << "PID(1)" << "Regler" << "Rp";
        QTest::newRow("TV") << "TV(1)" << "Video" << "os";
    }
    void werkzeugfensterBeimZeitablauf() {
        QFETCH(QString, knopf);
        QFETCH(QString, fenster);
        QFETCH(QString, stumm);
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        // The status decides which of the two tool buttons the window offers, so it has to fit the
        // row and be set before the filling.
        g.status = knopf == u"TV(1)" ? QStringLiteral("002000") : QStringLiteral("004000");
        Fenster w(f);
        QVERIFY(w.gefüllt());
        QVERIFY2(w.sichtbar(knopf), qPrintable(knopf));
        // Set after the filling; the silence is meant for the tool window's own reading.
        g.störung.stummFür = {stumm};
        bool offenNachMeldung = false;
        bool pyroOffenNachMeldung = false;
        QString gesehen;
        // The window's own loop does not move the test's clock: a timer of ours does.
        QTimer weiter;
        QObject::connect(&weiter, &QTimer::timeout, [&] { f.uhr.vorstellen(20); });
        int versuche = 0;
        // Looks into the modal loop from a timer and sets itself up again every 5 ms until the
        // expected window is up and a message has been recorded; 4000 tries make the 20 s. It is a
        // std::function so that it can pass itself on, and it has to outlive the click, which does
        // not return before the tool window is closed.
        std::function<void()> schauen = [&] {
            QWidget* d = QApplication::activeModalWidget();
            if (!d || d->objectName() != fenster || f.dialoge.meldungen.isEmpty()) {
                // Never for ever: after 20 s the window goes and the test tells.
                if (++versuche < 4000) QTimer::singleShot(5, schauen);
                else if (d) d->close();
                return;
            }
            // The message has been shown and answered inside the tool window.
            gesehen = d->objectName();
            offenNachMeldung = d->isVisible();
            // The guard is asked first, because w.p would dangle if the window had been deleted.
            pyroOffenNachMeldung = w.wache && w.p->isVisible();
            // The device answers again: the tool window works on.
            g.störung.stummFür.clear();
            // Sent after the silence has been lifted, so the tool window can finish its talk and
            // close.
            QTest::keyClick(d, Qt::Key_Escape);
        };
        // Queued ahead of the click for the same reason as in the test above: the click blocks
        // until the tool window has gone.
        QTimer::singleShot(0, schauen);
        weiter.start(1);
        Anklicken(Kind<QPushButton>(w.p, knopf));
        // The clock moves on until the tool window has finished its talk and gone.
        weiter.stop();
        // Still empty if the expected window or its message did not come within the tries, so that
        // case fails here.
        QCOMPARE(gesehen, fenster);
        QVERIFY(offenNachMeldung);
        QVERIFY(pyroOffenNachMeldung);
        // value(0) yields an empty message when the list is empty, which fails the comparison
        // instead of reading past the end.
        QCOMPARE(f.dialoge.meldungen.value(0).text, G.KommFehlerText);
        // Closed after its tool window.
        QTRY_VERIFY(!w.wache || !w.p->isVisible());
        QVERIFY(!G.PyroOffen.value_or(false));
    }

    void statusAndererLaengeVerbirgtDateiknoepfe() {
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        // Four characters where the other tests set six. The fixed reply has to be there before
        // the window, as the filling reads the status.
        g.festeAntworten.insert(QStringLiteral("st"), "8000");
        Fenster w(f);
        QVERIFY(w.gefüllt());
        QVERIFY(!w.sichtbar(QStringLiteral("BÖffnen")));
        QVERIFY(!w.sichtbar(QStringLiteral("BSpeichern")));
        QVERIFY(!w.sichtbar(QStringLiteral("FCF(1)")));
    }

    // A type 80: the basic range is applied with its OK button; no OK button
    // of the sub-range is left showing, neither after the filling nor after
    // the basic range, also where the sub-range is locked (RD 8000-C).
    void grundbereichOhneTeilOk_data() {
        QTest::addColumn<bool>("modellC");
        QTest::newRow("RD 8000") << false;
        QTest::newRow("RD 8000-C") << true;
    }
    void grundbereichOhneTeilOk() {
        QFETCH(bool, modellC);
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("80"), QStringLiteral("00"), 19200);
        // Set before the window is built, since the filling finds out the model and locks the
        // sub-range by it.
        g.modellC = modellC;
        Fenster w(f);
        QVERIFY(w.gefüllt());
        auto* teilOk = Kind<QPushButton>(w.p, QStringLiteral("BAusführen(1)"));
        QVERIFY(!teilOk->isVisible());
        QCOMPARE(Kind(w.p, QStringLiteral("TeilBis(1)"))->isEnabled(), !modellC);
        w.markieren();
        // Enter in the start field leads to the end field, and Enter there to the OK button, which
        // the focus check below relies on.
        Eingeben(Kind<QLineEdit>(w.p, QStringLiteral("GrundVon(1)")), QStringLiteral("300"));
        Eingeben(Kind<QLineEdit>(w.p, QStringLiteral("GrundBis(1)")), QStringLiteral("1500"));
        auto* ok = Kind<QPushButton>(w.p, QStringLiteral("BGrundOK(1)"));
        QVERIFY(ok->hasFocus());
        QVERIFY(!teilOk->isVisible());
        // "m3" and "m2" go as any setting: the pause after "m2" is the
        // transaction's second, the window is not locked for a restart.
        bool gesperrt = false;
        // Gathers with |=, so a lock that is released again before the check is still noticed.
        QMetaObject::Connection wache = connect(w.p->rahmen(1), &PyroRahmen::sperren, this, [&](bool an) { gesperrt |= an; });
        const double vorher = f.uhr.ms();
        QTest::mouseClick(ok, Qt::LeftButton);
        // The close button being enabled again marks the end of the whole exchange, so the time
        // and the frames are looked at after that.
        QTRY_VERIFY(Kind(w.p, QStringLiteral("BSchließen"))->isEnabled());
        // The handler writes to a local by reference. That local is gone before the window is
        // destroyed, so the connection must not outlast this point.
        disconnect(wache);
        QVERIFY(!gesperrt);
        // Measured on the test's clock, with one second of room above the switching wait of slot
        // 1.
        QVERIFY2(f.uhr.ms() - vorher < 1000 + G.UmschaltWarten(1), qPrintable(QString::number(f.uhr.ms() - vorher)));
        // Counted from the range command there are exactly two frames, so nothing is read back or
        // sent again afterwards. 300 is 0x012C and 1500 is 0x05DC, which makes m3012C05DC.
        QCOMPARE(w.gesendet().mid(w.gesendet().indexOf(QStringLiteral("m3012C05DC"))).size(), 2);
        QVERIFY2(w.gesendet().contains(QStringLiteral("m3012C05DC")), qPrintable(w.gesendet().join(u' ')));
        QVERIFY(!ok->isVisible());
        QVERIFY(!teilOk->isVisible());
        QCOMPARE(QApplication::focusWidget(), Kind(w.p, QStringLiteral("BSchließen")));
    }

    // A range's start that loses the focus is fitted into the basic range and
    // hands the focus to its end; the basic range's start is fitted against
    // the stored end, not against what its end field holds meanwhile.
    void anfangVerlassen_data() {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("zuerstBis");  // typed into the end field first, or none
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("vonSteht");
        QTest::addColumn<QString>("bisSteht");
        QTest::newRow("sub-range start") << "52" << "TeilVon(1)" << "" << "900" << "0900" << "";
        // The start has to stay 51 below the end: 1600 - 51 = 1549, so 1580 is pulled down to
        // that.
        QTest::newRow("sub-range start too high") << "52" << "TeilVon(1)" << "" << "1580" << "1549" << "1600";
        // 1200 stays, because it is measured against the stored end of 1600. Measured against the
        // 800 just typed, it would have been pulled down to 749. The end field keeps its own
        // value, padded to four digits.
        QTest::newRow("basic start, end typed lower") << "80" << "GrundVon(1)" << "800" << "1200" << "1200" << "0800";
        QTest::newRow("basic start too high") << "80" << "GrundVon(1)" << "" << "1580" << "1549" << "1600";
    }
    void anfangVerlassen() {
        QFETCH(QString, typ);
        QFETCH(QString, von);
        QFETCH(QString, zuerstBis);
        QFETCH(QString, getippt);
        QFETCH(QString, vonSteht);
        QFETCH(QString, bisSteht);
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(typ, QStringLiteral("00"), 19200);
        g.grundVon = 250;
        g.grundBis = 1600;
        Fenster w(f);
        QVERIFY(w.gefüllt());
        auto* anfang = Kind<QLineEdit>(w.p, von);
        // The two fields of a range differ in this part of the name alone: TeilVon(1) belongs to
        // TeilBis(1).
        auto* ende = Kind<QLineEdit>(w.p, QString(von).replace(QStringLiteral("Von"), QStringLiteral("Bis")));
        const QString bisVorher = ende->text();
        // Clears and fills a field with a real click and real keys, so that focus changes and edit
        // handlers run as they do for a user; setText() would pass most of them by. The backspaces
        // start from the end of the text, since a click can leave the cursor anywhere in it.
        auto tippen = [](QLineEdit* feld, const QString& text) {
            QTest::mouseClick(feld, Qt::LeftButton);
            QTRY_COMPARE(QApplication::focusWidget(), feld);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
            while (!feld->text().isEmpty()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            Tippen(text);
        };
        // The end is typed without Enter, so it is left by the click into the start field.
        if (!zuerstBis.isEmpty()) tippen(ende, zuerstBis);
        tippen(anfang, getippt);
        // The user clicks elsewhere: the emissivity field.
        QTest::mouseClick(Kind<QLineEdit>(w.p, QStringLiteral("REmi(1)")), Qt::LeftButton);
        // Not polled: the start must already be fitted when the click that took the focus away
        // returns.
        QCOMPARE(anfang->text(), vonSteht);
        QCOMPARE(ende->text().trimmed(), bisSteht.isEmpty() ? bisVorher.trimmed() : bisSteht);
        // The user clicked the emissivity field, yet the focus has to end up in the end field. It
        // may be handed over a little later, so this is polled.
        QTRY_COMPARE(QApplication::focusWidget(), ende);
    }

    void teilbereichSenden() {
        // 0 to 2000 in the two fields, Enter, OK: the device gets m1 and m2
        // and takes the range; the online graph follows it.
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        g.grundVon = 0;
        g.grundBis = 2500;
        Fenster w(f);
        QVERIFY(w.gefüllt());
        w.markieren();
        auto* von = Kind<QLineEdit>(w.p, QStringLiteral("TeilVon(1)"));
        auto* bis = Kind<QLineEdit>(w.p, QStringLiteral("TeilBis(1)"));
        Eingeben(von, QStringLiteral("0"));
        QVERIFY(bis->hasFocus());
        // With the range half entered the window must not be closed by its button; the button
        // comes back when the range has been sent.
        QVERIFY(!Kind(w.p, QStringLiteral("BSchließen"))->isEnabled());
        Eingeben(bis, QStringLiteral("2000"));
        auto* ok = Kind<QPushButton>(w.p, QStringLiteral("BAusführen(1)"));
        QVERIFY(ok->hasFocus());
        ok->click();
        QTRY_VERIFY(Kind(w.p, QStringLiteral("BSchließen"))->isEnabled());
        // Start and end as four hexadecimal digits each: 0 is 0000 and 2000 is 07D0.
        QVERIFY2(w.gesendet().contains(QStringLiteral("m1000007D0")), qPrintable(w.gesendet().join(u' ')));
        QVERIFY(w.gesendet().contains(QStringLiteral("m2001402000199")));
        QCOMPARE(g.bereichVon, 0);
        QCOMPARE(g.bereichBis, 2000);
        // The graph's limits are kept as four-digit texts, so 0 has to appear as 0000.
        QCOMPARE(G.GrafikUnten(1), QStringLiteral("0000"));
        QCOMPARE(G.GrafikOben(1), QStringLiteral("2000"));
        // A span of 50 is refused before anything is sent.
        w.markieren();
        // 650 - 600 is 50, one short of the smallest span of 51, so the message comes and the
        // frame list stays empty.
        Eingeben(von, QStringLiteral("600"));
        Eingeben(bis, QStringLiteral("650"));
        QTRY_COMPARE(f.dialoge.meldungen.size(), 1);
        QCOMPARE(f.dialoge.meldungen[0].text, QStringLiteral("Upper limit min 51°C above lower limit!!"));
        QVERIFY(w.gesendet().isEmpty());
    }

    void adresseWechseln() {
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        Fenster w(f);
        QVERIFY(w.gefüllt());
        auto* adr = Kind<QComboBox>(w.p, QStringLiteral("Radr(1)"));
        // The blank entry between 97 and 99 changes nothing.
        w.markieren();
        // Index 98 is the blank entry. The list must jump back to the current address, index 0,
        // without a frame.
        Wählen(adr, 98);
        QCOMPARE(adr->currentIndex(), 0);
        QVERIFY(w.gesendet().isEmpty());
        Wählen(adr, 5);
        // Three places have to agree after a change: the setting in G, the device itself and the
        // configuration file, where the address stands on a line of its own.
        QTRY_COMPARE(G.Adresse(1), QStringLiteral("05"));
        QCOMPARE(g.adresse, QStringLiteral("05"));
        QVERIFY(f.lesen(workdir::KonfigDatei).contains("\r\n05\r\n"));
        // A device that refuses keeps its address, and so does the program.
        g.störung.nein = true;
        Wählen(adr, 7);
        QTRY_COMPARE(f.dialoge.meldungen.size(), 1);
        QCOMPARE(G.Adresse(1), QStringLiteral("05"));
        QCOMPARE(adr->currentIndex(), 5);
    }

    void baudrateWechseln() {
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("07"), QStringLiteral("00"), 19200);
        Fenster w(f);
        QVERIFY(w.gefüllt());
        auto* rbd = Kind<QComboBox>(w.p, QStringLiteral("Rbd"));
        QVERIFY(rbd->isEnabled());
        // Pins the position used below: index 7 is 115200, and its command carries 8.
        QCOMPARE(rbd->itemText(7), QStringLiteral("115200"));
        w.markieren();
        Wählen(rbd, 7);
        QTRY_COMPARE(G.Baudrate, QStringLiteral("115200"));
        QVERIFY(w.gesendet().contains(QStringLiteral("br8")));
        QCOMPARE(g.baud, 115200);
        // The entry already chosen sends nothing, 115200 included.
        w.markieren();
        // The current entry is chosen again. A frame here would mean that the list sends without a
        // change.
        Wählen(rbd, 7);
        QVERIFY(w.gesendet().isEmpty());
    }

    // A device that answers at neither setting after the change: one
    // reading at the new setting after the restart, then the old setting
    // back with the refusal message, nothing more.
    void wechselOhneAntwort_data() {
        QTest::addColumn<QString>("liste");
        QTest::addColumn<int>("position");
        QTest::addColumn<QStringList>("rahmen");
        // The expected frames are complete and in order: the change, then one reading with ms that
        // gets no answer. Going back to the old setting sends nothing.
        QTest::newRow("address") << "Radr(1)" << 5 << QStringList{"ga05", "ms"};
        QTest::newRow("baud rate") << "Rbd" << 7 << QStringList{"br8", "ms"};
    }
    void wechselOhneAntwort() {
        QFETCH(QString, liste);
        QFETCH(int, position);
        QFETCH(QStringList, rahmen);
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("07"), QStringLiteral("00"), 19200);
        Fenster w(f);
        QVERIFY(w.gefüllt());
        auto* box = Kind<QComboBox>(w.p, liste);
        const int vorher = box->currentIndex();
        // After the filling, which needs the device to answer; the search for a device sends this
        // same command.
        g.störung.stummFür << QStringLiteral("ms");
        w.markieren();
        Wählen(box, position);
        QTRY_COMPARE(f.dialoge.meldungen.size(), 1);
        QCOMPARE(f.dialoge.meldungen[0].text, Ablehnungstext());
        // Compared as a whole list, so a repeated reading or an attempt to set the old value by
        // command would fail.
        QCOMPARE(w.gesendet(), rahmen);
        QCOMPARE(box->currentIndex(), vorher);
        QCOMPARE(G.Adresse(1), QStringLiteral("00"));
        QCOMPARE(G.Baudrate, QStringLiteral("19200"));
        // The open port itself has to be back at the old rate, not just the setting in G.
        QCOMPARE(Comm(1).einstellungen(), QStringLiteral("19200,e,8,1"));
        QTRY_VERIFY(w.p->isEnabled() && Kind(w.p, QStringLiteral("BSchließen"))->isEnabled());
    }

    void einheitWechseln() {
        // A type 70 to °F: "fh1", and the ranges come back in °F.
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("70"), QStringLiteral("00"), 19200);
        Fenster w(f);
        QVERIFY(w.gefüllt());
        QVERIFY(w.sichtbar(QStringLiteral("FCF(1)")));
        // Read before the switch, because the field is overwritten with the °F value afterwards.
        const QString grundC = Kind<QLineEdit>(w.p, QStringLiteral("GrundBis(1)"))->text();
        w.markieren();
        Kind<QRadioButton>(w.p, QStringLiteral("OFC(1)"))->click();
        QTRY_VERIFY(g.fahrenheit);
        QVERIFY(w.gesendet().contains(QStringLiteral("fh1")));
        QCOMPARE(G.Fahrenheit(1), 2);
        // Whole-number arithmetic that multiplies before it divides: an end of 1600 °C gives 1600
        // * 9 / 5 + 32 = 2912.
        QCOMPARE(Kind<QLineEdit>(w.p, QStringLiteral("GrundBis(1)"))->text().toInt(), grundC.toInt() * 9 / 5 + 32);
    }

    void schaltkontakt() {
        SimFixture f;
        f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("75"), QStringLiteral("00"), 19200);
        Fenster w(f);
        QVERIFY(w.gefüllt());
        auto* feld = Kind<QLineEdit>(w.p, QStringLiteral("RSchalt(1)"));
        // Outside the limits: one message, and the field goes back to its former 250.
        Eingeben(feld, QStringLiteral("9999"));
        QTRY_COMPARE(f.dialoge.meldungen.size(), 1);
        QVERIFY(f.dialoge.meldungen[0].text.startsWith(QStringLiteral("Value must be between")));
        QCOMPARE(feld->text(), QStringLiteral("250"));
        w.markieren();
        Eingeben(feld, QStringLiteral("300"));
        Kind(w.p, QStringLiteral("BEinmal"))->setFocus();
        // 300 is 0x012C, sent as four hexadecimal digits.
        QTRY_VERIFY(w.gesendet().contains(QStringLiteral("sl012C")));
    }

    // The hysteresis limits come from a reply of exactly four characters;
    // any other length is a failed read, whose limits are empty.
    void hystereseGrenzen_data() {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<bool>("gesendet");
        QTest::addColumn<QString>("unten");  // the limits the refusal names
        QTest::addColumn<QString>("oben");
        // The reply holds two hexadecimal bytes, lower limit first: 0A is 10 and 1E is 30. So 20
        // is inside and 40 is not.
        QTest::newRow("inside") << QByteArray("0A1E") << "20" << true << "" << "";
        QTest::newRow("outside") << QByteArray("0A1E") << "40" << false << " 10" << " 30";
        // 20 would be inside the limits of the first four characters, so the refusal shows that a
        // reply of the wrong length is dropped as a whole.
        QTest::newRow("five characters") << QByteArray("0A1E5") << "20" << false << "" << "";
        QTest::newRow("two characters") << QByteArray("0A") << "20" << false << "" << "";
    }
    void hystereseGrenzen() {
        QFETCH(QByteArray, antwort);
        QFETCH(QString, getippt);
        QFETCH(bool, gesendet);
        QFETCH(QString, unten);
        QFETCH(QString, oben);
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("75"), QStringLiteral("00"), 19200);
        Fenster w(f);
        QVERIFY(w.gefüllt());
        // Replaced after the filling, so the window starts with proper values and meets this reply
        // when the typed value is checked.
        g.festeAntworten.insert(QStringLiteral("hl?"), antwort);
        auto* feld = Kind<QLineEdit>(w.p, QStringLiteral("RHyst(1)"));
        const QString vorher = feld->text();
        w.markieren();
        Eingeben(feld, getippt);
        if (gesendet) {
            // 20 goes out as the hexadecimal byte 14.
            QTRY_VERIFY2(w.gesendet().contains(QStringLiteral("hl14")), qPrintable(w.gesendet().join(u' ')));
            QVERIFY(f.dialoge.meldungen.isEmpty());
        } else {
            QTRY_COMPARE(f.dialoge.meldungen.size(), 1);
            // The limits are padded to three places in the valid case and empty after a failed
            // read, so the expected text is built by the same function with these strings.
            QCOMPARE(f.dialoge.meldungen[0].text, SchaltbereichMeldung(unten, oben));
            QCOMPARE(feld->text(), vorher);
            // The limits were asked for, and no command to set the value followed.
            QCOMPARE(w.gesendet(), QStringList{QStringLiteral("hl?")});
        }
    }

    void grenzkontakte() {
        // Type 07: the frame replaces the device frames, shows the points
        // and refuses a point outside the device's limits.
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("07"), QStringLiteral("00"), 19200);
        Fenster w(f);
        QVERIFY(w.gefüllt());
        Kind<QPushButton>(w.p, QStringLiteral("BSchalt(1)"))->click();
        QVERIFY(w.sichtbar(QStringLiteral("FTausch")));
        QVERIFY(!w.sichtbar(QStringLiteral("Frame(1)")));
        QCOMPARE(Kind<QGroupBox>(w.p, QStringLiteral("FTausch"))->title(), QStringLiteral("Limit switches"));
        auto* ts1 = Kind<QLineEdit>(w.p, QStringLiteral("TS1"));
        QCOMPARE(ts1->text(), QString::number(g.schaltpunkt1));
        ts1->setText(QStringLiteral("9000"));
        // The point is refused, so the frame must stay open with its fields for another try.
        Kind<QPushButton>(w.p, QStringLiteral("BSensorOK"))->click();
        QCOMPARE(f.dialoge.meldungen.size(), 1);
        QVERIFY2(f.dialoge.meldungen[0].text.startsWith(QStringLiteral("s1 = ")), qPrintable(f.dialoge.meldungen[0].text));
        QVERIFY(w.sichtbar(QStringLiteral("FTausch")));
        // A valid point closes the frame, brings the device frame back and reaches the device.
        ts1->setText(QStringLiteral("900"));
        Kind<QPushButton>(w.p, QStringLiteral("BSensorOK"))->click();
        QVERIFY(!w.sichtbar(QStringLiteral("FTausch")));
        QVERIFY(w.sichtbar(QStringLiteral("Frame(1)")));
        QCOMPARE(g.schaltpunkt1, 900);
    }

    void sensorkopfTauschen() {
        SimFixture f;
        f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("75"), QStringLiteral("00"), 19200);
        Fenster w(f);
        QVERIFY(w.gefüllt());
        Kind<QPushButton>(w.p, QStringLiteral("BTausch"))->click();
        QVERIFY(w.sichtbar(QStringLiteral("FTausch")));
        // The close button is hidden while the exchange is open and has to come back after OK.
        QVERIFY(!w.sichtbar(QStringLiteral("BSchließen")));
        auto* ts1 = Kind<QLineEdit>(w.p, QStringLiteral("TS1"));
        QCOMPARE(ts1->text().size(), 4);
        w.markieren();
        // Fewer than 4 characters: nothing is sent.
        ts1->setText(QStringLiteral("12"));
        Kind<QPushButton>(w.p, QStringLiteral("BSensorOK"))->click();
        QVERIFY(w.gesendet().isEmpty());
        ts1->setText(QStringLiteral("1234"));
        Kind<QLineEdit>(w.p, QStringLiteral("TS2"))->setText(QStringLiteral("5678"));
        Kind<QPushButton>(w.p, QStringLiteral("BSensorOK"))->click();
        // The two fields are joined in order to eight characters behind the command.
        QVERIFY(w.gesendet().contains(QStringLiteral("se12345678")));
        QVERIFY(w.sichtbar(QStringLiteral("BSchließen")));
        QVERIFY(!w.sichtbar(QStringLiteral("FTausch")));
    }

    void fremdeParameterdateiWirdAbgewiesen() {
        // A file of another type: the message, and nothing is sent.
        SimFixture f;
        f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        // The open dialog is to list the fixture's own directory, where the file is written next.
        G.Pfad = f.datei(QString());
        // The file names type 75 while the device is a 52; the rest of it is never to reach the
        // device.
        f.schreiben(QStringLiteral("fremd.pyr"), "STYP=75\r\nST=000000\r\nGRUNDVON=250\r\nGRUNDBIS=1600\r\nREMI=50\r\n");
        Fenster w(f);
        QVERIFY(w.gefüllt());
        w.markieren();
        // The click returns with the dialog still open, so it can be looked up and worked on in
        // the next lines.
        Kind<QPushButton>(w.p, QStringLiteral("BÖffnen"))->click();
        QWidget* dialog = ÖffnenDialog();
        QVERIFY(dialog);
        auto* liste = Kind<QListWidget>(dialog, QStringLiteral("Datei1"));
        liste->setCurrentItem(liste->findItems(QStringLiteral("fremd.pyr"), Qt::MatchFixedString).value(0));
        Kind<QPushButton>(dialog, QStringLiteral("BOK"))->click();
        QTRY_COMPARE(f.dialoge.meldungen.size(), 1);
        QCOMPARE(f.dialoge.meldungen[0].text, QStringLiteral("Device type does not match"));
        // The status is read once, and no parameter from the file follows.
        QCOMPARE(w.gesendet(), QStringList{QStringLiteral("st")});
    }

    void druckenAufWeiss() {
        // The window goes to the printer on white, without its Print and
        // Close buttons, and both come back afterwards.
        SimFixture f;
        f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        Fenster w(f);
        QVERIFY(w.gefüllt());
        w.p->resize(1000, 700);
        const QString pdf = f.datei(QStringLiteral("pyro.pdf"));
        // Answers the printer choice with a PDF file and counts in gefragt how often it was asked.
        PdfDruckwahl wahl(pdf);
        Kind<QPushButton>(w.p, QStringLiteral("BDrucken"))->click();
        QCOMPARE(wahl.gefragt, 1);
        QVERIFY(!wahl.seitenwahlAngeboten);
        QVERIFY(w.sichtbar(QStringLiteral("BDrucken")) && w.sichtbar(QStringLiteral("BSchließen")));
        QProcess umwandeln;
        // Turns the page into one small picture at 40 dots per inch, so that its pixels can be
        // counted. With -singlefile the tool writes seite.png without a page number in the name.
        umwandeln.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                                                     QStringLiteral("-singlefile"), pdf, f.datei(QStringLiteral("seite"))});
        QVERIFY2(umwandeln.waitForFinished(30000) && umwandeln.exitCode() == 0, "pdftoppm (poppler-utils) is needed");
        const QImage seite(f.datei(QStringLiteral("seite.png")));
        QVERIFY(!seite.isNull());
        // Grey window background would fill most of the picture; white leaves
        // only the controls' own grey.
        const QColor grau = w.p->palette().color(QPalette::Window);
        int dunkel = 0, grauePunkte = 0;
        for (int y = 0; y < seite.height(); ++y)
            for (int x = 0; x < seite.width(); ++x) {
                const QRgb p = seite.pixel(x, y);
                if (qGray(p) < 128) ++dunkel;
                if (std::abs(qGray(p) - qGray(grau.rgb())) <= 2) ++grauePunkte;
            }
        // Guards against an empty page, which would pass the check for grey as well. Grey within 2
        // levels of the window colour may cover up to a tenth of the page.
        QVERIFY(dunkel > 100);
        QVERIFY2(grauePunkte < seite.width() * seite.height() / 10, qPrintable(QString::number(grauePunkte)));

        // Ctrl+P prints as the button does, wherever the focus is.
        w.p->activateWindow();
        // The shortcut needs the window to be active, and the click then puts the focus into a
        // text field, the place where the key could most easily be swallowed.
        QVERIFY(QTest::qWaitFor([&w] { return w.p->isActiveWindow(); }));
        QTest::mouseClick(Kind<QWidget>(w.p, QStringLiteral("REmi(1)")), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(wahl.gefragt, 2);
    }

    void ablehnungStelltZurueck() {
        // A device that refuses: the list goes back, and the user is told.
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        Fenster w(f);
        QVERIFY(w.gefüllt());
        // Set after the filling, since the device refuses from here on.
        g.störung.nein = true;
        auto* t90 = Kind<QComboBox>(w.p, QStringLiteral("Rt90(1)"));
        const int vorher = t90->currentIndex();
        Wählen(t90, vorher == 1 ? 2 : 1);
        QCOMPARE(t90->currentIndex(), vorher);
        QCOMPARE(f.dialoge.meldungen.size(), 1);
        QVERIFY(f.dialoge.meldungen[0].text.startsWith(QStringLiteral("Parameter cannot be changed remotely")));
        // The refusal must not stay behind in the shared status, where the next command could
        // mistake it for its own.
        QCOMPARE(G.Antwortstatus, 0);
    }

    void zweiteAktivierungSendetNichts() {
        SimFixture f;
        f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        Fenster w(f);
        QVERIFY(w.gefüllt());
        w.markieren();
        w.p->hide();
        w.p->show();
        // Lets the event loop run, so that a filling wrongly started by the second show would have
        // time to send.
        QTest::qWait(50);
        QVERIFY(w.gesendet().isEmpty());
    }

    void sucheAbbrechen() {
        // Nobody answers: the search runs until Cancel, then the window goes
        // without a message and nothing is stored.
        SimFixture f;
        QString gezeigt;
        Pyro* fenster = nullptr;
        int versuche = 0;
        // Called for the frames on the line. It counts the search's ms requests and acts once, at
        // the fifth: it reads the text shown at that moment and clicks Cancel from within the
        // search.
        f.anlage.leitung(1).protokoll = [&](const QByteArray& rahmen, const QByteArray&) {
            if (!rahmen.endsWith("ms") || ++versuche != 5 || !fenster) return;
            gezeigt = Kind<QLabel>(fenster, QStringLiteral("Test"))->text();
            QVERIFY(Kind(fenster, QStringLiteral("BTestweg"))->isVisible());
            Kind<QPushButton>(fenster, QStringLiteral("BTestweg"))->click();
        };
        G.AnzahlGeräte = QStringLiteral("1");
        TabellenInit();
        auto* p = new Pyro;
        QPointer<Pyro> wache(p);
        // Set before show(), because the search begins there and the callback ignores frames as
        // long as the pointer is null.
        fenster = p;
        p->show();
        QTRY_VERIFY(!p->isVisible());
        // Switches the callback off, so that it cannot reach into the window once it is gone.
        fenster = nullptr;
        // The rate and the address being tried, a blank between them.
        QVERIFY2(QRegularExpression(QStringLiteral("^115200 \\d\\d$")).match(gezeigt).hasMatch(), qPrintable(gezeigt));
        // Goes through the guard, which is null if the window has already deleted itself; deleting
        // null does nothing.
        delete wache.data();
        QVERIFY(f.dialoge.meldungen.isEmpty());
        // value_or(true) makes an unset flag fail too: the window must have set it to false
        // itself.
        QVERIFY(!G.PyroOffen.value_or(true));
        QCOMPARE(G.Adresse(1), QStringLiteral("00"));
        // Shows that the search did run, since the checks above would also pass if nothing had
        // been tried.
        QVERIFY(!f.anlage.leitung(1).rahmen.isEmpty());
    }

    void schliessenSendetLk0UndSchreibtMaterial() {
        SimFixture f;
        f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("07"), QStringLiteral("00"), 19200);
        f.schreiben(QStringLiteral("mat.txt"), "95=Stahl\r\n");
        Fenster w(f);
        QVERIFY(w.gefüllt());
        // Sent while filling; its counterpart lk0 has to follow on closing.
        QVERIFY(w.gesendet().contains(QStringLiteral("lk1")));
        auto* box = Kind<QComboBox>(w.p, QStringLiteral("MatBox(1)"));
        // The list has one entry more than the file, so one line gives 2 and the material typed
        // below gives 3.
        QCOMPARE(box->count(), 2);
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("90=Kupfer"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(box->count(), 3);
        // The list of slot 2 is kept the same, although this window has one device.
        QCOMPARE(Kind<QComboBox>(w.p, QStringLiteral("MatBox(2)"))->count(), 3);
        w.markieren();
        Kind<QPushButton>(w.p, QStringLiteral("BSchließen"))->click();
        // Moves the test's clock so that the delayed part of closing can run.
        f.uhr.vorstellen(200);
        QTRY_VERIFY(!w.wache || !w.p->isVisible());
        QVERIFY(w.gesendet().contains(QStringLiteral("lk0")));
        // The new material is appended behind the old one, with the same line ends.
        QCOMPARE(f.lesen(QStringLiteral("mat.txt")), QByteArray("95=Stahl\r\n90=Kupfer\r\n"));
    }

    void zuGrosseMaterialdateiBleibtGanz() {
        // More entries than the window edits: it says so, offers no list,
        // and closing leaves the file as it was.
        SimFixture f;
        f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        QByteArray viele;
        // From 0 up to and including 10000, which makes 10001 lines. The numbers in front run from
        // 20 to 99 and repeat.
        for (int i = 0; i <= 10000; ++i) viele += QByteArray::number(20 + i % 80) + "=Stoff " + QByteArray::number(i) + "\r\n";
        f.schreiben(QStringLiteral("mat.txt"), viele);
        Fenster w(f);
        QVERIFY(w.gefüllt());
        QCOMPARE(f.dialoge.meldungen.size(), 1);
        QVERIFY(f.dialoge.meldungen[0].text.contains(QStringLiteral("mat.txt")));
        QCOMPARE(f.dialoge.meldungen[0].symbol, Symbol::Warnung);
        auto* box = Kind<QComboBox>(w.p, QStringLiteral("MatBox(1)"));
        QVERIFY(box->isVisible());
        QVERIFY(!box->isEnabled());
        // Just the one entry that does not come from the file; none of the 10001 is offered.
        QCOMPARE(box->count(), 1);
        Kind<QPushButton>(w.p, QStringLiteral("BSchließen"))->click();
        f.uhr.vorstellen(200);
        QTRY_VERIFY(!w.wache || !w.p->isVisible());
        QCOMPARE(f.dialoge.meldungen.size(), 1);
        // Compared byte for byte: writing back the nearly empty list on closing would destroy the
        // user's file.
        QCOMPARE(f.lesen(QStringLiteral("mat.txt")), viele);
    }
};

// Supplies main() with a QApplication, which the widgets need. The include after it brings in the
// meta-object code, because a class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(TstPyro)
#include "tst_pyro.moc"

/*
 * Drives the Video window against a simulated camera line and checks both what the window shows
 * and which frames it sends. Each test builds its own Aufbau, which prepares the device, the ports
 * and the global settings, opens the window and then notes how many frames have been recorded.
 * Later queries for sent frames start from that mark, so the traffic of opening does not count.
 * Tests act through the widgets and step the simulated clock by hand wherever the window polls or
 * delays something.
 */
#include <QtTest>

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "core/base/Global.h"
#include "support/Bedienung.h"
#include "support/SimFixture.h"
#include "windows/tools/Video.h"

namespace {

// A camera device (type 52) on line 1; the window opened for slot `slot`.
struct Aufbau : Bedienung {
    // The order matters. `vorher` runs after the defaults, so it can replace them, but before the
    // ports open and the window reads the camera. AktGerät and Adresse(1) are set after it, so
    // values a hook gives those two are overwritten. The mark is taken last, once opening has
    // produced its frames.
    explicit Aufbau(int overlayBits, const std::function<void(SimDevice&)>& vorher = {}, int slot = 1) {
        g = &f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        g->status = QStringLiteral("002000");
        g->overlay = overlayBits;
        g->video.text = "ABC";
        if (vorher) vorher(*g);
        f.portsÖffnen();
        G.AktGerät = slot;
        G.Adresse(1) = QStringLiteral("00");
        bedienen(&fenster);
        marke = f.anlage.leitung(1).rahmen.size();
    }
    QList<QByteArray> gesendet(const QByteArray& befehl) { return Befehle(f.anlage.leitung(1).rahmen, marke, befehl); }
    void übernehmen() { klick("BÜber"); }

    // Declared before `fenster`, so the simulation exists before the window is built and is
    // destroyed after it.
    SimFixture f;
    // Not owned: points at the device that lives inside `f`.
    SimDevice* g = nullptr;
    Video fenster;
    qsizetype marke = 0;
};

constexpr int Alles = 0x07;   // user text, time, date; automatic brightness

}  // namespace

class TstVideo : public QObject {
    Q_OBJECT
private slots:
    void laden() {
        // The leading blanks stored in the device must not show up in the box.
        Aufbau a(Alles, [](SimDevice& g) { g.video.text = "  ABC"; });
        QCOMPARE(a.c<QLineEdit>("TUser")->text(), QStringLiteral("ABC"));
        QVERIFY(a.c<QLineEdit>("TUser")->isEnabled());
        QVERIFY(a.c<QRadioButton>("OUser(0)")->isChecked());
        QVERIFY(a.c("FDatum")->isVisible() && a.c("FZeit")->isVisible());
        QVERIFY(a.c("FHell")->isVisible());
        QVERIFY(!a.c("VHell")->isVisible());
        // Nothing has been edited yet, so Apply stays disabled until the first change.
        QVERIFY(!a.c("BÜber")->isEnabled());
        // The camera clock appears within a second.
        a.f.uhr.vorstellen(1000);
        QCOMPARE(a.c<QLineEdit>("TTag")->text(), QStringLiteral("01"));
        QCOMPARE(a.c<QLineEdit>("TMonat")->text(), QStringLiteral("01"));
        QCOMPARE(a.c<QLineEdit>("TJahr")->text(), QStringLiteral("26"));
        QCOMPARE(a.c<QLineEdit>("TStunde")->text(), QStringLiteral("12"));
        QVERIFY(a.f.dialoge.meldungen.isEmpty());
    }

    void ohneDatumZeitHelligkeit() {
        // Compared with Alles, bits 0x02 and 0x04 are clear and 0x08 is set, which has to hide
        // time, date and brightness.
        Aufbau a(0x01 | 0x08);
        QVERIFY(!a.c("FDatum")->isVisible() && !a.c("FZeit")->isVisible());
        QVERIFY(!a.c("FHell")->isVisible() && !a.c("LHell")->isVisible());
        a.f.uhr.vorstellen(3000);
        // Three seconds would show the polling that fills the clock boxes; with both groups
        // hidden, neither command may be sent.
        QVERIFY(a.gesendet("oj").isEmpty() && a.gesendet("ot").isEmpty());
    }

    // Accented letters travel in the camera's codes.
    void textGroesse() {
        Aufbau a(Alles);
        a.tippen("TUser", QStringLiteral("Größe"));
        QVERIFY(a.c("BÜber")->isEnabled());
        a.übernehmen();
        // Address 00, command ox, then one byte for each of the five letters: 47, 72 and 65 are
        // plain ASCII G, r and e, while ö travels as 9B and ß as 95.
        QCOMPARE(a.gesendet("ox"), QList<QByteArray>{QByteArray("00ox") + QByteArray::fromHex("47729B9565")});
        QCOMPARE(a.g->video.text, QByteArray::fromHex("47729B9565"));
        QVERIFY(!a.c("BÜber")->isEnabled());
        // Read back, the text shows as typed.
        Video wieder;
        // A second window that is only loaded, not shown, has to turn the camera's codes back into
        // letters.
        wieder.laden();
        QCOMPARE(wieder.findChild<QLineEdit*>(QStringLiteral("TUser"))->text(), QStringLiteral("Größe"));
    }

    void datum_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("monat");
        QTest::addColumn<QString>("jahr");
        QTest::addColumn<bool>("gesendet");
        // 2024 is a leap year and 2023 is not, so the same day and month pass in one row and fail
        // in the next.
        QTest::newRow("29.02.24") << "29" << "02" << "24" << true;
        QTest::newRow("29.02.23") << "29" << "02" << "23" << false;
        QTest::newRow("31.04.") << "31" << "04" << "26" << false;
        QTest::newRow("7.3.26 padded") << "7" << "3" << "26" << true;
    }
    void datum() {
        QFETCH(QString, tag);
        QFETCH(QString, monat);
        QFETCH(QString, jahr);
        QFETCH(bool, gesendet);
        Aufbau a(Alles);
        a.tippen("TTag", tag);
        a.tippen("TMonat", monat);
        a.tippen("TJahr", jahr);
        a.tippen("TStunde", QStringLiteral("08"));   // a time change in the same apply
        a.übernehmen();
        // The time goes out exactly once in every row, even when the date beside it is refused.
        QCOMPARE(a.gesendet("ot").size(), 1);
        // Day and month are padded to two digits but the year is taken as typed: 7, 3 and 26 give
        // 00oj070326.
        const QByteArray oj = "00oj" + tag.rightJustified(2, u'0').toLatin1() + monat.rightJustified(2, u'0').toLatin1() + jahr.toLatin1();
        if (gesendet) {
            QCOMPARE(a.gesendet("oj"), QList<QByteArray>{oj});
            QCOMPARE(a.f.dialoge.piepser, 0);
            return;
        }
        QVERIFY(a.gesendet("oj").isEmpty());
        QCOMPARE(a.f.dialoge.piepser, 1);
        // The focus may return only after further events, so this waits for it instead of checking
        // once.
        QTRY_COMPARE(a.fokus(), QStringLiteral("TTag"));
        // OK does not throw the entry away: the window stays with the day to
        // mend, and says so.
        QVERIFY(a.f.dialoge.meldungen.isEmpty());
        a.klick("BOK");
        QVERIFY(a.fenster.isVisible());
        QCOMPARE(a.f.dialoge.meldungen.size(), 1);
        QVERIFY(a.f.dialoge.meldungen[0].text.contains(QStringLiteral("does not exist in month")));
        QTRY_COMPARE(a.fokus(), QStringLiteral("TTag"));
        // Day 28 exists in every month, so this one correction mends both refused rows.
        a.tippen("TTag", QStringLiteral("28"));
        a.klick("BOK");
        QVERIFY(!a.fenster.isVisible());
        // Still one date frame in total: the refused attempts sent none.
        QCOMPARE(a.gesendet("oj").size(), 1);
    }

    // Leaving a box checks it; only digits are taken, without a beep.
    void uhrfelder() {
        Aufbau a(Alles);
        // The x is dropped while typing, leaving 24, which is too large for an hour but is only
        // objected to when the box is left.
        a.tippen("TStunde", QStringLiteral("2x4"));
        QCOMPARE(a.c<QLineEdit>("TStunde")->text(), QStringLiteral("24"));
        QCOMPARE(a.f.dialoge.piepser, 0);
        a.c<QLineEdit>("TMinute")->setFocus();
        // Lets the focus change and the jump back to the refused box run before the checks.
        QApplication::processEvents();
        QCOMPARE(a.f.dialoge.piepser, 1);
        QCOMPARE(a.fokus(), QStringLiteral("TStunde"));
        // Enter moves on: hour, minute, second, Apply.
        a.tippen("TStunde", QStringLiteral("9"));
        QTest::keyClick(a.c("TStunde"), Qt::Key_Return);
        QCOMPARE(a.fokus(), QStringLiteral("TMinute"));
        QCOMPARE(a.c<QLineEdit>("TStunde")->text(), QStringLiteral("09"));
        QTest::keyClick(a.c("TMinute"), Qt::Key_Return);
        QTest::keyClick(a.c("TSekunde"), Qt::Key_Return);
        QCOMPARE(a.fokus(), QStringLiteral("BÜber"));
        // While a box is being edited the clock display stops.
        const auto vorher = a.gesendet("ot").size();
        a.c<QLineEdit>("TStunde")->setFocus();
        a.f.uhr.vorstellen(3000);
        // The count is compared with the one taken before the focus moved, so earlier time frames
        // do not disturb the result.
        QCOMPARE(a.gesendet("ot").size(), vorher);
    }

    void seriennummer() {
        Aufbau a(Alles);
        a.option("OUser(1)");
        QCOMPARE(a.c<QLineEdit>("TUser")->text(), QStringLiteral("Nr. XXXX"));
        QVERIFY(!a.c("TUser")->isEnabled());
        // Choosing the option acts at once, without Apply: a single blank goes out as the text and
        // overlay bit 0x01 is cleared.
        QCOMPARE(a.gesendet("ox"), QList<QByteArray>{"00ox "});
        QCOMPARE(a.g->overlay & 0x01, 0);
        // And back: the device's text is sent again and shown.
        a.option("OUser(0)");
        QCOMPARE(a.c<QLineEdit>("TUser")->text(), QStringLiteral("ABC"));
        QCOMPARE(a.gesendet("ox").last(), QByteArray("00oxABC"));
        QCOMPARE(a.fokus(), QStringLiteral("TUser"));
    }

    // Manual brightness: "ogFF", the camera's restart, the level read; a
    // level of 5 is sent as 05 and previewed as the grey 05 05 05.
    void helligkeit() {
        Aufbau a(Alles);
        a.option("OHell(1)");
        QCOMPARE(a.gesendet("og").first(), QByteArray("00ogFF"));
        QVERIFY(!a.gesendet("ve").isEmpty());
        auto* v = a.c<QScrollBar>("VHell");
        QVERIFY(v->isVisible());
        // The scroll bar holds the level negated, so level 5 is value -5.
        QCOMPARE(-v->value(), a.g->helligkeit);
        v->setValue(-5);
        v->setValue(-7);   // dropped: the first change is still waiting
        a.f.uhr.vorstellen(150);
        // Both values were set before the clock moved; after 150 ms the last frame carries 7,
        // padded to 07, and the preview uses that number for red, green and blue.
        QCOMPARE(a.gesendet("og").last(), QByteArray("00og07"));
        QCOMPARE(a.g->helligkeit, 7);
        QCOMPARE(a.c("PVideo")->palette().color(QPalette::Window), QColor(7, 7, 7));
        v->setValue(-5);
        a.f.uhr.vorstellen(150);
        QCOMPARE(a.gesendet("og").last(), QByteArray("00og05"));
        QCOMPARE(a.c("PVideo")->palette().color(QPalette::Window), QColor(5, 5, 5));
        a.option("OHell(0)");
        // Returning to automatic sends level 00, hides the scroll bar and puts the preview back to
        // its neutral grey.
        QCOMPARE(a.gesendet("og").last(), QByteArray("00og00"));
        QVERIFY(!v->isVisible());
        QCOMPARE(a.c("PVideo")->palette().color(QPalette::Window), QColor(240, 240, 240));
        QVERIFY(a.f.dialoge.meldungen.isEmpty());
    }

    // A camera whose state cannot be read: nothing is switched or written.
    void zustandUnlesbar() {
        // Muted in the hook, so the camera is already silent on "os" when the window first reads
        // it.
        Aufbau a(Alles, [](SimDevice& g) { g.störung.stummFür = {QStringLiteral("os")}; });
        a.f.uhr.vorstellen(2000);
        for (const char* b : {"ox", "og", "oj", "ot"}) {
            // Address and command alone make four characters, as in 00ox. Anything longer would
            // carry data and so write to the camera.
            for (const QByteArray& r : a.gesendet(b)) QVERIFY2(r.size() <= 4, r.constData());
        }
        QCOMPARE(a.g->video.text, QByteArray("ABC"));
        QCOMPARE(a.g->overlay, Alles);
        QVERIFY(!a.c("TUser")->isEnabled());
        QVERIFY(!a.c("OUser(1)")->isEnabled());
        QCOMPARE(a.f.dialoge.meldungen.size(), 1);
    }

    // A camera that never answers "ve" after the switch: the wait ends with
    // the communication message, once.
    void kameraAntwortetNicht() {
        Aufbau a(Alles);
        // Muted only after opening, so loading succeeds and just the wait after the switch runs
        // into silence.
        a.g->störung.stummFür = {QStringLiteral("ve")};
        a.option("OHell(1)");
        QCOMPARE(a.f.dialoge.meldungen.size(), 1);
        QCOMPARE(a.f.dialoge.meldungen[0].text, G.KommFehlerText);
        // The window must be usable again once the wait has been given up.
        QVERIFY(a.fenster.isEnabled());
        a.f.uhr.vorstellen(3000);
        QCOMPARE(a.f.dialoge.meldungen.size(), 1);
    }

    // Enter on a button presses it: Apply sends, OK closes; Esc and the close
    // box close without sending what waits.
    void wegeHinaus_data() {
        QTest::addColumn<int>("weg");
        QTest::addColumn<bool>("gesendet");
        // The numbers select the branch in wegeHinaus; `gesendet` says whether the edited text
        // must reach the camera.
        QTest::newRow("OK clicked") << 0 << true;
        QTest::newRow("Enter on OK") << 1 << true;
        QTest::newRow("Esc") << 2 << false;
        QTest::newRow("close box") << 3 << false;
    }
    void wegeHinaus() {
        QFETCH(int, weg);
        QFETCH(bool, gesendet);
        Aufbau a(Alles);
        a.tippen("TUser", QStringLiteral("Pfanne 2"));
        QWidget* ok = a.c("BOK");
        // The keys are sent to the OK button, so Esc has to close the window from there too.
        ok->setFocus();
        if (weg == 0) a.klick("BOK");
        else if (weg == 1) QTest::keyClick(ok, Qt::Key_Return);
        else if (weg == 2) QTest::keyClick(ok, Qt::Key_Escape);
        else a.fenster.close();
        QVERIFY(!a.fenster.isVisible());
        QCOMPARE(a.gesendet("ox").contains("00oxPfanne 2"), gesendet);
    }

    void enterAufUebernehmen() {
        Aufbau a(Alles);
        a.tippen("TUser", QStringLiteral("Abstich"));
        QTest::keyClick(a.c("TUser"), Qt::Key_Return);
        // Enter in the text box only moves on to Apply; the second Enter, on the button, sends the
        // text.
        QCOMPARE(a.fokus(), QStringLiteral("BÜber"));
        QTest::keyClick(a.c("BÜber"), Qt::Key_Return);
        QCOMPARE(a.gesendet("ox"), QList<QByteArray>{"00oxAbstich"});
        QVERIFY(a.fenster.isVisible());
    }

    // With both devices on one port, slot 2's frames go out on port 1.
    void zweitesGeraetAmGleichenPort() {
        Aufbau a(Alles, [](SimDevice& g) {
            g.adresse = QStringLiteral("01");
            G.ComPort(1) = G.ComPort(2) = QStringLiteral("COM1:");
            G.Adresse(2) = QStringLiteral("01");
        }, 2);
        a.tippen("TUser", QStringLiteral("Pfanne"));
        a.übernehmen();
        QCOMPARE(a.gesendet("ox"), QList<QByteArray>{"01oxPfanne"});
        QCOMPARE(a.g->video.text, QByteArray("Pfanne"));
    }
};

// The Q_OBJECT class is defined in this .cpp file, so the moc output has to be included after it.
QTEST_MAIN(TstVideo)
#include "tst_video.moc"

/*
 * Tests the measuring window Mess1 through its named controls, in two ways. The short tests build
 * a window without a running cycle, put values into the global G and the window's Messzustand, act
 * on the controls, and then compare the texts, G and the command strings waiting for the device.
 * The longer ones let the window run against a simulated line until it has closed and deleted
 * itself, which a QPointer turning null shows. Timer callbacks play the user there, because the
 * test function itself is waiting in the event loop. G is shared by all of these tests, so each
 * one sets the fields it depends on before it builds its window.
 */
#include <QtTest>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include "core/base/Global.h"
#include "core/base/WorkDir.h"
#include "core/files/Messdatei.h"
#include "core/base/Clock.h"
#include "support/Bedienung.h"
#include "windows/common/WidgetDialogs.h"
#include "core/base/Zeitgeber.h"
#include "windows/measure/ColourBar.h"
#include "windows/measure/Mess1.h"
#include "support/Eingabe.h"
#include "support/Fenstertest.h"
#include "support/RecordingDisplay.h"
#include "support/SimFixture.h"

namespace {

// A colour-bar window as it is after the start-up, without a running cycle.
struct Fenster {
    // Fills G first, then builds the window, then fills its measuring state, and only then reports
    // each slot as prepared and the whole as started. Both slots get their settings in G even with
    // one device; the measuring state is filled for the devices in use alone. The resulting
    // defaults, range 600 to 1400, markers 800 and 1200, emissivity 95 and ratio 1.000, are what
    // the tests below expect as the old texts.
    explicit Fenster(const QString& typ = QStringLiteral("52"), int geräte = 1) {
        G.AnzahlGeräte = QString::number(geräte);
        G.Sprache = 1;
        for (int i = 1; i <= 2; ++i) {
            G.GeräteTyp(i) = typ;
            G.BereichAnfang(i) = QStringLiteral("600");
            G.BereichEnde(i) = QStringLiteral("1400");
            G.Adresse(i) = QStringLiteral("0%1").arg(i);
        }
        fenster = new Mess1(nullptr, false);
        Messzustand& z = fenster->messung().z;
        for (int i = 1; i <= geräte; ++i) {
            z.Grenze_u(i) = 800;
            z.Grenze_o(i) = 1200;
            z.Markenhöhe(i) = 3;
            z.EmiText(i) = QStringLiteral("95");
            z.RKText(i) = QStringLiteral("1.000");
            // Of the types used in these tests, only 06 gets the channel choice and the frames for
            // the warning and switch-off levels, so tests of those controls have to ask for that
            // type.
            z.KanalSichtbar(i) = typ == u"06";
            z.MetallOption(i) = typ == u"06";
            z.PilotSichtbar(i) = true;
            z.FAbSichtbar(i) = z.FWarnSichtbar(i) = typ == u"06";
            z.WarnVorhanden(i) = true;
            // The limits, texts and visibility flags must be in place before this call: it stands
            // in for the start-up's report that the slot is ready for display.
            fenster->slotVorbereitet(i);
        }
        fenster->gestartet();
        // With Erstlauf still set the window ignores clicks on the pilot light, so the flag is
        // cleared as if one cycle had passed.
        z.Erstlauf = false;
        fenster->resize(1200, 800);
        fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenster));
    }
    ~Fenster() { delete fenster; }
    // Finds a control by its object name, such as "REmi(1)" for slot 1, and by its type; T may be
    // a base class such as QWidget. A wrong name or type ends the program through qFatal, so
    // callers use the result without testing it for null.
    template <typename T>
    T* c(const QString& name) {
        T* w = fenster->findChild<T*>(name);
        if (!w) qFatal("no control %s", qPrintable(name));
        return w;
    }
    // The command text waiting to be sent to the slot's device for one kind of change. It is empty
    // as long as no valid entry of that kind was made. Without a running cycle nothing takes it
    // away, so a test can read it after the entry.
    QString änderung(int slot, Änderung art) { return fenster->messung().z.Änderungen(slot)[size_t(art)]; }
    Mess1* fenster;
};

}  // namespace

class TstMess1 : public QObject {
    Q_OBJECT
private slots:
    void einGeraetZeigtKeinenZweiten() {
        // The environment is declared before the window in each of these tests, so it is destroyed
        // after it. It supplies the recorded messages, the beep count and the clock that the tests
        // look at.
        TestEnv env;
        Fenster f;
        QVERIFY(f.c<QLabel>(QStringLiteral("Digi(1)"))->isVisible());
        // The controls of the second slot do exist, otherwise c() would end the program; with one
        // device they are merely hidden.
        QVERIFY(!f.c<QLabel>(QStringLiteral("Digi(2)"))->isVisible());
        QVERIFY(!f.c<QWidget>(QStringLiteral("Picture1(2)"))->isVisible());
        QVERIFY(!f.c<QToolButton>(QStringLiteral("PL(2)"))->isVisible());
        QCOMPARE(f.c<QLabel>(QStringLiteral("LHOnGr(1)"))->text(), QStringLiteral("1400"));
        QCOMPARE(f.c<QLineEdit>(QStringLiteral("RGrenz_o(1)"))->text(), QStringLiteral("1200"));
    }

    void emissivitaet() {
        TestEnv env;
        Fenster f;
        auto* emi = f.c<QLineEdit>(QStringLiteral("REmi(1)"));
        Eingeben(emi, QStringLiteral("100"));
        QCOMPARE(emi->text(), QStringLiteral("100"));
        // The command is the address, "em" and two digits. 100 does not fit into two digits and
        // goes out as "00", so the entry 100 at address 01 gives "01em00".
        QCOMPARE(f.änderung(1, Änderung::Emissivität), QStringLiteral("01em00\r"));
        QVERIFY(!G.Abbruch);
        QVERIFY(env.dialoge.meldungen.isEmpty());

        // 10 lies below the minimum of 20. The refusal must leave three things as they were: the
        // box shows 100 again, it gets the focus back, and the command from the valid entry still
        // waits.
        Eingeben(emi, QStringLiteral("10"));
        QCOMPARE(env.dialoge.meldungen.size(), 1);
        QCOMPARE(env.dialoge.meldungen[0].text, QStringLiteral("Value must be between 20 and 100!"));
        QCOMPARE(emi->text(), QStringLiteral("100"));  // the text from before the entry
        QTRY_VERIFY(emi->hasFocus());
        QCOMPARE(f.änderung(1, Änderung::Emissivität), QStringLiteral("01em00\r"));
        // Other keys than digits, comma and point are refused with a beep.
        const int piepser = env.dialoge.piepser;
        QTest::keyClick(emi, Qt::Key_A);
        QCOMPARE(env.dialoge.piepser, piepser + 1);
        QVERIFY(!emi->text().contains(u'a'));
    }

    // With EmiZehntel set the box takes one decimal and the command carries four digits in tenths:
    // "95,5" becomes 95.5 in the box and 0955 in "01em0955". The comma is accepted and shown as a
    // point.
    void emissivitaetInZehnteln() {
        TestEnv env;
        Fenster f(QStringLiteral("06"));
        f.fenster->messung().z.EmiZehntel(1) = true;
        f.fenster->messung().z.EmiMin(1) = QStringLiteral("05");
        Eingeben(f.c<QLineEdit>(QStringLiteral("REmi(1)")), QStringLiteral("95,5"));
        QCOMPARE(f.c<QLineEdit>(QStringLiteral("REmi(1)"))->text(), QStringLiteral("95.5"));
        QCOMPARE(f.änderung(1, Änderung::Emissivität), QStringLiteral("01em0955\r"));
    }

    void verhaeltnisUndKanal() {
        TestEnv env;
        Fenster f(QStringLiteral("06"));
        // Quotient mode shows the ratio box instead of the emissivity.
        f.c<QRadioButton>(QStringLiteral("QOpt(2)"))->click();
        // The number in the control's name is not always the number sent: QOpt(2) sends "ka2", but
        // QOpt(5) further down sends "ka0".
        QCOMPARE(f.änderung(1, Änderung::Kanal), QStringLiteral("01ka2\r"));
        QCOMPARE(G.Kanalmodus(1), 2);
        auto* rk = f.c<QLineEdit>(QStringLiteral("RK(1)"));
        QVERIFY(rk->isVisible());
        QVERIFY(!f.c<QLineEdit>(QStringLiteral("REmi(1)"))->isVisible());
        QVERIFY(f.c<QWidget>(QStringLiteral("FWarn(1)"))->isVisible());
        // For this type the ratio is sent in thousandths: the entry 1 is written out as 1.000 and
        // goes out as "ev1000".
        Eingeben(rk, QStringLiteral("1"));
        QCOMPARE(rk->text(), QStringLiteral("1.000"));
        QCOMPARE(f.änderung(1, Änderung::Verhältnis), QStringLiteral("01ev1000\r"));
        // 1.3 is above the upper limit of 1.200, so a message appears and the command waiting from
        // the entry before is kept.
        Eingeben(rk, QStringLiteral("1,3"));
        QCOMPARE(env.dialoge.meldungen.value(0).text, QStringLiteral("Value must be between 0.800 and 1.200 !"));
        QCOMPARE(f.änderung(1, Änderung::Verhältnis), QStringLiteral("01ev1000\r"));

        // In this mode the warning frame disappears while the switch-off frame stays, so the two
        // frames do not follow one common flag.
        f.c<QRadioButton>(QStringLiteral("QOpt(5)"))->click();
        QCOMPARE(f.änderung(1, Änderung::Kanal), QStringLiteral("01ka0\r"));
        QVERIFY(!f.c<QWidget>(QStringLiteral("FWarn(1)"))->isVisible());
        QVERIFY(f.c<QWidget>(QStringLiteral("FAb(1)"))->isVisible());
    }

    // Type 57 uses the same box RK for a value with two decimals and another command: "0,85" is
    // shown as 0.85 and sent as three digits in hundredths, "01ru085", where type 06 sends "ev"
    // with thousandths.
    void russfaktorTyp57() {
        TestEnv env;
        Fenster f(QStringLiteral("57"));
        G.Kanalmodus(1) = 2;
        // The mode was written straight into G, without a click, so the window has to be told to
        // take it over before the box is used.
        f.fenster->statusGelesen(1);
        auto* rk = f.c<QLineEdit>(QStringLiteral("RK(1)"));
        Eingeben(rk, QStringLiteral("0,85"));
        QCOMPARE(rk->text(), QStringLiteral("0.85"));
        QCOMPARE(f.änderung(1, Änderung::Verhältnis), QStringLiteral("01ru085\r"));
    }

    void stufen() {
        TestEnv env;
        Fenster f(QStringLiteral("06"));
        // The warning level is shown in quotient mode, so the mode is chosen before anything is
        // typed into its box.
        f.c<QRadioButton>(QStringLiteral("QOpt(2)"))->click();
        auto* warn = f.c<QLineEdit>(QStringLiteral("RWarn(1)"));
        // A warning level of 0 is valid and means off: the box fills it up to two digits, the
        // label LOff appears and "dw00" is still sent to the device.
        Eingeben(warn, QStringLiteral("0"));
        QCOMPARE(warn->text(), QStringLiteral("00"));
        QVERIFY(f.c<QLabel>(QStringLiteral("LOff(1)"))->isVisible());
        QCOMPARE(f.änderung(1, Änderung::Warnung), QStringLiteral("01dw00\r"));
        Eingeben(warn, QStringLiteral("40"));
        QCOMPARE(f.fenster->messung().z.Warnschwelle(1), 40);
        auto* ab = f.c<QLineEdit>(QStringLiteral("RAb(1)"));
        // The switch-off level must lie between 2 and 50. Both sides are tried, 1 and 60, before
        // 25 is accepted. The warning level is 40 at that moment, so a switch-off level below it
        // is allowed.
        Eingeben(ab, QStringLiteral("1"));
        QCOMPARE(env.dialoge.meldungen.value(0).text, QStringLiteral("Value must be between 02 and 50!"));
        QTRY_VERIFY(ab->hasFocus());  // it keeps the focus until the value is right
        Eingeben(ab, QStringLiteral("60"));
        QCOMPARE(env.dialoge.meldungen.value(1).text, QStringLiteral("Value must be between 02 and 50!"));
        Eingeben(ab, QStringLiteral("25"));
        QCOMPARE(f.änderung(1, Änderung::Abschaltung), QStringLiteral("01aw25\r"));
        QCOMPARE(f.fenster->messung().z.Abschaltschwelle(1), 25);
    }

    // A marker box takes four characters, a level box two; what is typed
    // beyond them is dropped.
    void feldlaengen_data() {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("steht");
        QTest::newRow("lower marker") << "RGrenz_u(1)" << "-12345" << "-123";
        QTest::newRow("upper marker") << "RGrenz_o(1)" << "123456" << "1234";
        QTest::newRow("warning level") << "RWarn(1)" << "1234" << "12";
        QTest::newRow("switch-off level") << "RAb(1)" << "1234" << "12";
    }
    // Types like a user, key by key, since setText would not show what the box does with surplus
    // keys. The minus sign counts as one of the four characters: "-12345" leaves "-123".
    void feldlaengen() {
        QFETCH(QString, feld);
        QFETCH(QString, getippt);
        QFETCH(QString, steht);
        TestEnv env;
        Fenster f(QStringLiteral("06"));
        f.c<QRadioButton>(QStringLiteral("QOpt(2)"))->click();
        auto* box = f.c<QLineEdit>(feld);
        Anklicken(box);
        // Tippen is given no target, so the box must have the focus before the first key is sent.
        QTRY_COMPARE(QApplication::focusWidget(), box);
        // The old text is selected so that the first key replaces it; otherwise it would take up
        // the places that are being counted.
        box->selectAll();
        Tippen(getippt);
        QCOMPARE(box->text(), steht);
    }

    void markenGetippt() {
        TestEnv env;
        Fenster f;
        auto* oben = f.c<QLineEdit>(QStringLiteral("RGrenz_o(1)"));
        // 1500 is beyond the range's end of 1400. Unlike the emissivity, a marker out of range
        // gives only a beep and no message, and the box returns to 1200.
        Eingeben(oben, QStringLiteral("1500"));
        QCOMPARE(env.dialoge.piepser, 1);
        QCOMPARE(oben->text(), QStringLiteral("1200"));
        // 1000 lies inside the range and above the lower marker at 800. The accepted value must
        // arrive in the measuring state, in G as text, and in the flag that marks the limit as
        // changed.
        Eingeben(oben, QStringLiteral("1000"));
        QCOMPARE(f.fenster->messung().z.Grenze_o(1), 1000);
        QCOMPARE(G.BalkenOben(1), QStringLiteral("1000"));
        QVERIFY(f.fenster->messung().z.GrenzeGeändert_o(1));
        // The box moved to the marker's height: above the bar's middle.
        auto* balken = f.c<ColourBar>(QStringLiteral("Picture1(1)"));
        // zeileFür counts rows from the top of the bar, while the box's geometry is relative to
        // its parent, so the bar's own y is added. Two pixels of difference are allowed for
        // rounding.
        QVERIFY(std::abs(oben->geometry().center().y() - (balken->y() + balken->zeileFür(1000))) <= 2);
    }

    void markeGezogen() {
        TestEnv env;
        Fenster f;
        auto* balken = f.c<ColourBar>(QStringLiteral("Picture1(1)"));
        // Row of 801, next to the lower marker at 800 and far from the upper one at 1200, in the
        // left part of the bar, so that the press takes hold of the lower marker.
        const QPoint unten(balken->width() / 4, balken->zeileFür(801));
        QTest::mousePress(balken, Qt::LeftButton, {}, unten);
        // A move event names no button as its cause but lists the left one as held down, which is
        // what makes it a drag. Its height 0 is the top edge of the bar.
        QMouseEvent ziehen(QEvent::MouseMove, QPointF(balken->width() / 4, 0), balken->mapToGlobal(QPointF(balken->width() / 4, 0)),
                           Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(balken, &ziehen);
        // Released 40 pixels above the bar, which is past the value 1400. The lower marker started
        // below the upper one at 1200 and is not stopped by it on the way.
        QTest::mouseRelease(balken, Qt::LeftButton, {}, QPoint(balken->width() / 4, -40));
        // Dragged above the range's end, the marker stops there.
        QCOMPARE(f.fenster->messung().z.Grenze_u(1), 1400);
        QCOMPARE(G.BalkenUnten(1), QStringLiteral("1400"));
        QCOMPARE(f.c<QLineEdit>(QStringLiteral("RGrenz_u(1)"))->text(), QStringLiteral("1400"));
    }

    void pilotlicht() {
        TestEnv env;
        Fenster f;
        auto* pl = f.c<QToolButton>(QStringLiteral("PL(1)"));
        f.fenster->messung().z.Erstlauf = true;
        QTest::mouseClick(pl, Qt::LeftButton);
        QVERIFY(f.änderung(1, Änderung::Pilotlicht).isEmpty());  // ignored before the first cycle
        f.fenster->messung().z.Erstlauf = false;
        QTest::mouseClick(pl, Qt::LeftButton);
        QCOMPARE(f.änderung(1, Änderung::Pilotlicht), QStringLiteral("01la1\r"));
        QVERIFY(f.fenster->messung().z.PilotAn(1));
    }

    // The pilot-light timer runs 35 s from the first click; a second click
    // meanwhile does not start it again. When it fires, every slot is
    // switched off with "la0", also one that was never on.
    void pilotlichtZeitgeber_data() {
        QTest::addColumn<bool>("zweiterKlick");
        QTest::newRow("one light") << false;
        QTest::newRow("second light 20 s later") << true;
    }
    // The clock is moved by hand, without real waiting. The first light goes on at 0 s, the
    // second, if clicked, at 20 s. At 34 s the first must still be on, at 35.5 s both must be off.
    // The second light has then burned only 15.5 s, since its click did not extend the time.
    void pilotlichtZeitgeber() {
        QFETCH(bool, zweiterKlick);
        TestEnv env;
        Fenster f(QStringLiteral("52"), 2);
        Messzustand& z = f.fenster->messung().z;
        QTest::mouseClick(f.c<QToolButton>(QStringLiteral("PL(1)")), Qt::LeftButton);
        env.uhr.vorstellen(20000);
        if (zweiterKlick) {
            QTest::mouseClick(f.c<QToolButton>(QStringLiteral("PL(2)")), Qt::LeftButton);
            QCOMPARE(f.änderung(2, Änderung::Pilotlicht), QStringLiteral("02la1\r"));
        }
        env.uhr.vorstellen(14000);
        QVERIFY(z.PilotAn(1));
        env.uhr.vorstellen(1500);
        QVERIFY(!z.PilotAn(1));
        QVERIFY(!z.PilotAn(2));
        QCOMPARE(f.änderung(1, Änderung::Pilotlicht), QStringLiteral("01la0\r"));
        // In the row with one click slot 2 was never switched on, yet the command to switch it off
        // is expected for it as well.
        QCOMPARE(f.änderung(2, Änderung::Pilotlicht), QStringLiteral("02la0\r"));
    }

    void anzeige() {
        TestEnv env;
        Fenster f;
        Messzustand& z = f.fenster->messung().z;
        // A reading of 8000 is not shown as a temperature: the digits and the window title say
        // PILT instead, and no unit is added.
        z.Temperatur(1) = 8000;
        G.Einheit(1) = QStringLiteral("°C");
        f.fenster->anzeigen();
        QCOMPARE(f.c<QLabel>(QStringLiteral("Digi(1)"))->text(), QStringLiteral("PILT"));
        QCOMPARE(f.fenster->windowTitle(), QStringLiteral("PILT"));
        z.Temperatur(1) = 1034.5f;
        // The count is set directly, without any records being taken; anzeigen derives both the
        // grouped number and the file size from it.
        G.AnzahlWerte = 100000;
        f.fenster->anzeigen();
        QCOMPARE(f.c<QLabel>(QStringLiteral("Digi(1)"))->text(), QStringLiteral("1034.5°C"));
        QCOMPARE(f.c<QLabel>(QStringLiteral("RWerte"))->text(), QStringLiteral("100,000"));
        QCOMPARE(f.c<QLabel>(QStringLiteral("RDatei"))->text(), QStringLiteral("1.05 MB"));
    }

    // Tmin and Tmax in tenths for the types that measure in tenths, in whole
    // degrees for the others; Tint as the device gives it; numbers alone.
    void extremeUndInnen_data() {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("tmin");
        QTest::addColumn<QString>("tmax");
        QTest::newRow("52 tenths") << "52" << "812.3" << "1034.5";
        QTest::newRow("70 tenths") << "70" << "812.3" << "1034.5";
        QTest::newRow("07 whole") << "07" << "812" << "1035";
        QTest::newRow("06 whole") << "06" << "812" << "1035";
    }
    // 812.34 gives 812.3 or 812, and 1034.5 gives 1034.5 or 1035, so a half is rounded up in whole
    // degrees. A unit is set on purpose, to show that it does not get into these three labels.
    void extremeUndInnen() {
        QFETCH(QString, typ);
        QFETCH(QString, tmin);
        QFETCH(QString, tmax);
        TestEnv env;
        Fenster f(typ);
        Messzustand& z = f.fenster->messung().z;
        G.Einheit(1) = QStringLiteral("°C");
        z.AnzeigeMin(1) = 812.34f;
        z.AnzeigeMax(1) = 1034.5f;
        z.Tint(1) = QStringLiteral("25");
        z.TintSichtbar(1) = true;
        f.fenster->anzeigen();
        f.fenster->statusGelesen(1);
        QCOMPARE(f.c<QLabel>(QStringLiteral("LMin(1)"))->text(), tmin);
        QCOMPARE(f.c<QLabel>(QStringLiteral("LMax(1)"))->text(), tmax);
        QCOMPARE(f.c<QLabel>(QStringLiteral("Lint(1)"))->text(), QStringLiteral("25"));
    }

    void escBeendetSuche() {
        SimFixture f;
        f.anlage.leitung(1);  // nobody answers: the search starts
        G.Erkennen = true;
        auto* fenster = new Mess1(nullptr);
        // The window deletes itself when the measurement ends. The guarded pointer then becomes
        // null, which serves both as the end condition of the wait and as protection for the
        // callback.
        QPointer<Mess1> wache(fenster);
        // Esc where a user presses it: into the window, which a click makes the active one.
        Zeitgeber::einmal(800, nullptr, [&] {
            if (!wache) return;
            Anklicken(fenster->findChild<QWidget*>(QStringLiteral("Logo")));
            // The key goes to the control that has the focus, or to the window itself if there is
            // none, since keyClick needs a widget.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : fenster, Qt::Key_Escape);
        });
        fenster->show();
        QTRY_VERIFY_WITH_TIMEOUT(!wache, 10000);
        QVERIFY(!G.SucheLäuft);
        QVERIFY(f.dialoge.meldungen.isEmpty());  // ended by the user: no message
    }

    void abgelehnteAenderung() {
        TestEnv env;
        Fenster f;
        auto* emi = f.c<QLineEdit>(QStringLiteral("REmi(1)"));
        Eingeben(emi, QStringLiteral("50"));
        // Called here in place of the cycle, which would report that the device did not accept the
        // change. The box must go back from 50 to 95, the value before the entry.
        f.fenster->änderungAbgelehnt(1, Änderung::Emissivität);
        QCOMPARE(emi->text(), QStringLiteral("95"));
        QCOMPARE(env.dialoge.meldungen.value(0).text,
                 QStringLiteral("Parameter cannot be changed remotely (offline mode)\ror lies out of the allowed range"));
        // The focus goes there once the window has its activation back from the box.
        QTRY_VERIFY(f.c<QPushButton>(QStringLiteral("BBeenden"))->hasFocus());
    }

    void kanalOptionFaerbtNurQuotient() {
        // A click recolours only the ratio indicator; the others follow the
        // device's reply at the next status pass.
        TestEnv env;
        Fenster f(QStringLiteral("06"));
        G.Kanalmodus(1) = 2;
        f.fenster->statusGelesen(1);
        // An indicator counts as lit when its style sheet holds the red colour; the tests below
        // look at three of them together.
        auto rot = [&](const char* name) { return f.c<QLabel>(QLatin1String(name))->styleSheet().contains(QStringLiteral("#ff0000")); };
        QVERIFY(rot("L1(1)") && rot("LQ(1)") && !rot("LM(1)"));
        f.c<QRadioButton>(QStringLiteral("QOpt(1)"))->click();
        QVERIFY(rot("L1(1)") && !rot("LQ(1)") && !rot("LM(1)"));
        f.c<QRadioButton>(QStringLiteral("QOpt(5)"))->click();
        QVERIFY(rot("L1(1)") && !rot("LQ(1)") && !rot("LM(1)"));
        QCOMPARE(f.änderung(1, Änderung::Kanal), QStringLiteral("01ka0\r"));
        // Only now does LM light up and L1 go out: the click on QOpt(5) queued "ka0" but left
        // those two alone until the mode in G changed and statusGelesen ran.
        G.Kanalmodus(1) = 0;  // the device's reply
        f.fenster->statusGelesen(1);
        QVERIFY(!rot("L1(1)") && !rot("LQ(1)") && rot("LM(1)"));
    }

    void escImFeldUndDaneben() {
        // Esc in a box that is being edited gives its old text back; Esc
        // elsewhere ends the measurement.
        TestEnv env;
        Fenster f;
        auto* emi = f.c<QLineEdit>(QStringLiteral("REmi(1)"));
        Anklicken(emi);
        emi->selectAll();
        Tippen(QStringLiteral("50"));
        // No Enter was pressed, so the 50 was never accepted: the old text returns, no command
        // waits and the measurement goes on.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(emi->text(), QStringLiteral("95"));
        QVERIFY(!G.Stopp);
        QVERIFY(f.änderung(1, Änderung::Emissivität).isEmpty());
        // The same for a marker box, which starts at 1200.
        auto* warn = f.c<QLineEdit>(QStringLiteral("RGrenz_o(1)"));
        Anklicken(warn);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        Tippen(QStringLiteral("9"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(warn->text(), QStringLiteral("1200"));
        QVERIFY(!G.Stopp);
        // With the focus on a button no text is being edited, and the same key now sets G.Stopp.
        f.c<QPushButton>(QStringLiteral("BBeenden"))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(G.Stopp);
    }

    void sucheZeigtRateUndAdresse() {
        TestEnv env;
        G.Sprache = 1;
        Fenster f;
        Suchstand stand;
        stand.baud = QStringLiteral("38400");
        stand.adresse = QStringLiteral("63");
        // The count of attempts is filled in too, to show that it does not appear in the label.
        stand.versuch = 142;
        stand.versuche = 272;
        f.fenster->sucheZeigen(stand);
        auto* test = f.c<QLabel>(QStringLiteral("Test"));
        QVERIFY(test->isVisible());
        // The rate and the address being tried, a blank between them.
        QCOMPARE(test->text(), QStringLiteral("38400 63"));
        // An empty state tells the window that the search is over, and the label is hidden again.
        f.fenster->sucheZeigen(Suchstand{});
        QVERIFY(!test->isVisible());
    }

    void endeNichtWaehrendDerErkennung() {
        // While the devices are identified the end button is disabled, and Esc
        // and the close box do not end the measurement either.
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        G.Intervall = QStringLiteral("00:00.05");
        G.Erkennen = true;
        auto* fenster = new Mess1(nullptr);
        QPointer<Mess1> wache(fenster);
        bool versucht = false;
        // The line calls this for its frames. The first one ending in "pa" is taken as the moment
        // of identification, and the three ways to end the measurement are tried from inside it.
        // The flag is set before the key and the close, so that a frame arriving meanwhile does
        // not start them again.
        f.anlage.leitung(1).protokoll = [&](const QByteArray& rahmen, const QByteArray&) {
            if (versucht || !rahmen.endsWith("pa") || !wache) return;
            versucht = true;
            QVERIFY(!fenster->findChild<QPushButton*>(QStringLiteral("BBeenden"))->isEnabled());
            QTest::keyClick(fenster, Qt::Key_Escape);
            fenster->close();
        };
        Zeitgeber schritt;
        QObject::connect(&schritt, &Zeitgeber::timeout, [&] {
            // The end button works again once the window measures; three readings show that
            // neither Esc nor the close stopped it.
            if (wache && G.AnzahlWerte >= 3) QTest::mouseClick(fenster->findChild<QPushButton*>(QStringLiteral("BBeenden")), Qt::LeftButton);
        });
        schritt.start(20);
        fenster->show();
        QTRY_VERIFY_WITH_TIMEOUT(!wache, 20000);
        QVERIFY(versucht);
        QVERIFY(G.AnzahlWerte >= 3);  // it measured all the same
        Q_UNUSED(g);
    }

    void meldungHaeltMessungNichtAuf() {
        // A range message shown while measuring: the readings keep their
        // interval while it is open.
        SimFixture f;
        WidgetDialogs fenster;
        // The fixture's dialogs only record a message. For this test a real message box must open,
        // so that the timer below can find it among the top-level windows.
        dialogsSetzen(&fenster);
        f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        G.Sprache = 1;
        // Minutes, seconds and hundredths: "00:00.20" is a reading every 200 ms, the figure the
        // check of the records at the end relies on.
        G.Intervall = QStringLiteral("00:00.20");
        G.Erkennen = true;
        auto* mess = new Mess1(nullptr);
        QPointer<Mess1> wache(mess);
        // Should a message ever wait for the user again, it is closed after a
        // while, so the test ends and tells.
        QTimer notbremse;
        QObject::connect(&notbremse, &QTimer::timeout, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<QMessageBox*>(w) && w->isVisible()) w->close();
        });
        notbremse.start(3000);
        // beiMeldung is the number of readings when the bad value was typed, -1 until then;
        // mitMeldung is how many came while the box was open.
        qint64 beiMeldung = -1, mitMeldung = 0;
        Zeitgeber schritt;
        QObject::connect(&schritt, &Zeitgeber::timeout, [&] {
            if (!wache) return;
            QMessageBox* box = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) box = b;
            // Three steps, one branch each: after three readings type 150, which is above the
            // limit of 100; while the box is open count the readings and close it after ten; when
            // it has gone press the end button.
            if (beiMeldung < 0 && G.AnzahlWerte >= 3) {
                beiMeldung = G.AnzahlWerte;
                Eingeben(mess->findChild<QLineEdit*>(QStringLiteral("REmi(1)")), QStringLiteral("150"));
            } else if (box) {
                mitMeldung = G.AnzahlWerte - beiMeldung;
                if (mitMeldung >= 10) box->close();
            } else if (beiMeldung >= 0) {
                QTest::mouseClick(mess->findChild<QPushButton*>(QStringLiteral("BBeenden")), Qt::LeftButton);
            }
        });
        schritt.start(50);
        mess->show();
        QTRY_VERIFY_WITH_TIMEOUT(!wache, 30000);
        // The fixture's dialogs are put back before the local ones reach the end of their life
        // with this function.
        dialogsSetzen(&f.dialoge);
        QVERIFY2(mitMeldung >= 10, "no reading while the message was open");
        Messdatei d;
        QVERIFY(d.öffnen(f.datei(workdir::StandardDatei)));
        // Starts with the second record, as each is compared with the one before it. At an
        // interval of 200 ms the distance may be 5 ms short or 30 ms long; a pause caused by the
        // message would show up as a larger gap.
        for (qint64 n = 2; n <= d.vorhanden(); ++n) {
            const qint32 abstand = d.wert(1, 1, n)->zeitMs - d.wert(1, 1, n - 1)->zeitMs;
            QVERIFY2(abstand >= 195 && abstand <= 230, qPrintable(QStringLiteral("record %1: %2 ms").arg(n).arg(abstand)));
        }
    }

    void messungMitFenster() {
        // The whole road: start-up, an entry sent by the cycle, the end.
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        G.Intervall = QStringLiteral("00:00.05");
        G.Erkennen = true;
        QWidget haupt;
        // The main window is disabled as it would be during a measurement; the check at the end
        // expects that Mess1 has enabled its parent again.
        haupt.setEnabled(false);
        auto* fenster = new Mess1(&haupt);
        QPointer<Mess1> wache(fenster);
        Zeitgeber schritt;
        int phase = 0;
        QObject::connect(&schritt, &Zeitgeber::timeout, [&] {
            if (!wache) return;
            if (phase == 0 && G.AnzahlWerte >= 2) {
                Eingeben(fenster->findChild<QLineEdit*>(QStringLiteral("REmi(1)")), QStringLiteral("80"));
                phase = 1;
            } else if (phase == 1 && g.emissivität == 800) {
                phase = 2;
                QTest::mouseClick(fenster->findChild<QPushButton*>(QStringLiteral("BBeenden")), Qt::LeftButton);
            }
        });
        schritt.start(20);
        fenster->show();
        QTRY_VERIFY_WITH_TIMEOUT(!wache, 20000);
        QCOMPARE(phase, 2);
        QCOMPARE(g.emissivität, 800);
        QVERIFY(haupt.isEnabled());
        QCOMPARE(G.Emissionsgrad(1), QStringLiteral("0.8"));
        QVERIFY(f.dialoge.meldungen.isEmpty());
        QVERIFY(!G.BalkenErkannt);
    }

    // The emissivity typed as a user types it into a measuring window that is
    // not active: a click into the box (the focus comes with the window's
    // activation), a value, Enter. The change reaches the device, the cycle
    // keeps its interval, the header keeps minimum and maximum of the
    // records, the locked device is unlocked at the end, and the next
    // measurement starts as the first did.
    void emissivitaetInsInaktiveFenster() {
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("02"), QStringLiteral("00"), 19200);
        // Changing temperatures give a minimum and a maximum that differ, so the comparison with
        // the file header can tell them apart.
        QVERIFY(g.quelle.lesen(QStringLiteral("ramp:850:950:20")));
        G.Intervall = QStringLiteral("00:01.00");
        G.Erkennen = true;
        QWidget haupt;
        haupt.setEnabled(false);
        auto* fenster = new Mess1(&haupt);
        QPointer<Mess1> wache(fenster);
        // The steps on the test's clock, and on the computer's clock as well:
        // readings that keep the test's clock from moving still end the test.
        Zeitgeber schritt;
        QTimer auchEcht;
        int phase = 0;
        double seit = 0;
        qint64 werteSeit = 0;
        // Both timers call this, so the phase decides what is still to be done. It moves on before
        // the typing starts, because a tick that comes in between must not type the value a second
        // time.
        auto weiter = [&] {
            if (!wache) return;
            if (phase == 0 && G.AnzahlWerte >= 2) {
                phase = 1;
                FensterVerlassen();
                Anklicken(fenster->findChild<QLineEdit*>(QStringLiteral("REmi(1)")));
                Tippen(QStringLiteral("80"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                // Time and count are taken after Enter, so the ten seconds measured below begin
                // with the change and not with the start-up.
                seit = uhr().ms();
                // At one reading a second ten are expected in that time. More than 100 means that
                // the interval is no longer kept, and the measurement is ended without waiting for
                // the clock.
                werteSeit = G.AnzahlWerte;
            } else if (phase == 1 && (uhr().ms() - seit >= 10000 || G.AnzahlWerte - werteSeit > 100)) {
                // Ten seconds, or readings that come far quicker than the interval.
                phase = 2;
                QTest::mouseClick(fenster->findChild<QPushButton*>(QStringLiteral("BBeenden")), Qt::LeftButton);
            }
        };
        QObject::connect(&schritt, &Zeitgeber::timeout, weiter);
        QObject::connect(&auchEcht, &QTimer::timeout, weiter);
        schritt.start(100);
        auchEcht.start(5);
        fenster->show();
        QTRY_VERIFY_WITH_TIMEOUT(!wache, 20000);
        QCOMPARE(phase, 2);
        QVERIFY(f.dialoge.meldungen.isEmpty());
        QCOMPARE(g.emissivität, 800);
        QVERIFY(f.anlage.leitung(1).rahmen.contains("00em80"));
        // One reading a second: ten seconds on the clock, ten readings.
        const qint64 werte = G.AnzahlWerte - werteSeit;
        // One reading more or less is allowed, as the start and the end of the ten seconds need
        // not fall on a reading.
        QVERIFY2(werte >= 9 && werte <= 11, qPrintable(QStringLiteral("%1 readings in 10 s").arg(werte)));
        Messdatei d;
        QVERIFY(d.öffnen(f.datei(workdir::StandardDatei)));
        // Start values far outside the ramp, so that the first record replaces both of them.
        float tiefst = 1e9f, höchst = -1e9f;
        for (qint64 n = 1; n <= d.vorhanden(); ++n) {
            const float t = d.wert(1, 1, n)->temperatur;
            tiefst = std::min(tiefst, t);
            höchst = std::max(höchst, t);
        }
        // The header holds the extremes as padded text, so they are trimmed and converted before
        // the comparison; QCOMPARE allows floats a tiny rounding difference.
        QCOMPARE(d.kopf(1).tiefst.trimmed().toFloat(), tiefst);
        QCOMPARE(d.kopf(1).höchst.trimmed().toFloat(), höchst);
        const QList<QByteArray>& rahmen = f.anlage.leitung(1).rahmen;
        QVERIFY(rahmen.size() >= 2);
        QVERIFY(rahmen.contains("00lk0"));
        QVERIFY(rahmen.contains("00la0"));
        QVERIFY(!G.Abbruch);
        QVERIFY(!G.Stopp);

        // The next measurement: its start-up finds the device as the first did.
        G.Erkennen = true;
        auto* zweites = new Mess1(&haupt);
        QPointer<Mess1> wache2(zweites);
        // The phase starts again at 0 for the second window, and from here on only the test's
        // clock drives the steps.
        phase = 0;
        auchEcht.stop();
        // The timer keeps running and just changes its receiver, so the steps of the first window
        // are detached before the new ones are connected.
        QObject::disconnect(&schritt, nullptr, nullptr, nullptr);
        QObject::connect(&schritt, &Zeitgeber::timeout, [&] {
            if (!wache2) return;
            // Its file starts empty; after three readings it ends.
            if (phase == 0 && G.AnzahlWerte < 3) phase = 1;
            if (phase == 1 && G.AnzahlWerte >= 3) {
                phase = 2;
                QTest::mouseClick(zweites->findChild<QPushButton*>(QStringLiteral("BBeenden")), Qt::LeftButton);
            }
        });
        zweites->show();
        QTRY_VERIFY_WITH_TIMEOUT(!wache2, 20000);
        QCOMPARE(phase, 2);
        QVERIFY(f.dialoge.meldungen.isEmpty());
    }
};

// Supplies main with a QApplication, which widgets need, and runs the private slots as tests. The
// moc file is included after it because a class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_MAIN(TstMess1)
#include "tst_mess1.moc"

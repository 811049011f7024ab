// The parameter window as a device sees it: the exact frames of the filling,
// parameter files from the device to the disk and back byte for byte,
// refusals and silences, and the window locked while the device restarts.

#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/base/Global.h"
#include "core/base/Windows1252.h"
#include "core/base/Zeitgeber.h"
#include "sim/Options.h"
#include "support/Eingabe.h"
#include "support/Fenstertest.h"
#include "windows/params/PyroFenster.h"

namespace {

// A fault as pyrosim's --fault takes it, for the device.
void Stören(SimDevice& g, const QString& text) {
    int weg = -1;
    if (!StörungLesen(text, g.störung, weg)) qFatal("no fault %s", qPrintable(text));
}

// Leaves the field the way a user does: the focus goes elsewhere.
void Verlassen(Pyro* p) { Kind(p, QStringLiteral("BEinmal"))->setFocus(); }

}  // namespace

class TstPyroGeraet : public QObject {
    Q_OBJECT
private slots:
    void init() { G.Sprache = 1; }

    // What the filling sends, frame by frame, without the address: the two
    // CRs of the port reset and the probe, a CR, the identification (with
    // the name of a device that names itself), then what each type reads.
    void fuellungsrahmen_data() {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QStringList>("rahmen");
        const QStringList anfang{"", "", "ms", "", "ms", "pa", "mb", "ve"};
        QTest::newRow("52") << "52" << anfang + QStringList{"me", "la0", "sn", "st", "fh0", "st"};
        const QStringList pv700{"me", "sl", "hl", "mi", "ut", "sn", "st", "fh0", "st", "em?", "em", "em"};
        QTest::newRow("75") << "75" << anfang + pv700;
        QTest::newRow("76") << "76" << anfang + QStringList{"na"} + pv700;
        QTest::newRow("80") << "80" << anfang + QStringList{"me", "pa", "sp", "bn", "sn", "st", "fh0", "st"};
    }
    void fuellungsrahmen() {
        QFETCH(QString, typ);
        QFETCH(QStringList, rahmen);
        SimFixture f;
        f.anlage.leitung(1).gerätHinzufügen(typ, QStringLiteral("00"), 19200);
        Fenster w(f);
        QVERIFY(w.gefüllt());
        QCOMPARE(w.gesendet(), rahmen);
    }

    // A device that falls silent somewhere in the filling: the window ends
    // or is filled, and the hourglass never stays behind.
    void stummWaehrendDerFuellung_data() {
        QTest::addColumn<int>("rahmen");
        for (int n : {5, 7, 10, 13, 16, 18}) QTest::addRow("after %d frames", n) << n;
    }
    void stummWaehrendDerFuellung() {
        QFETCH(int, rahmen);
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("75"), QStringLiteral("00"), 19200);
        Stören(g, QStringLiteral("silent-after:%1").arg(rahmen));
        Fenster w(f);
        QVERIFY(QTest::qWaitFor([&] { return !w.wache || !w.p->isVisible() || !w.p->füllt(); }, 30000));
        QVERIFY(!f.dialoge.busy);
    }

    // Saved from a device, the device changed, loaded back: the file's lines
    // go to the device through the window.
    void parameterdateiHinUndZurueck_data() {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("stoerung");    // pyrosim's --fault, none, or "cr-only:st" for a CR alone to "st"
        QTest::addColumn<QString>("status");      // pyrosim's --status, or none
        QTest::addColumn<QString>("feld");        // a field typed before saving
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QString>("zeile");       // a line the file must hold
        QTest::addColumn<QString>("befehl");      // what loading it sends
        QTest::newRow("52") << "52" << "" << "" << "REmi(1)" << "90" << "REMI= 90" << "em90";
        QTest::newRow("75") << "75" << "" << "" << "RSchalt(1)" << "300" << "RSCHALT=300" << "sl012C";
        QTest::newRow("80") << "80" << "" << "" << "RSP1(1)" << "900" << "RSP1=900" << "s12328";
        // Every device is asked its status on saving and on loading: one of
        // a type without a status query may stay silent and saves an empty
        // one, and its file loads; one that answers saves what it answered.
        QTest::newRow("01 without status") << "01" << "no-status" << "" << "REmi(1)" << "90" << "ST=" << "em90";
        QTest::newRow("01 empty status") << "01" << "cr-only:st" << "" << "REmi(1)" << "90" << "ST=" << "em90";
        QTest::newRow("01 with status") << "01" << "" << "800000" << "REmi(1)" << "90" << "ST=800000" << "em90";
        // The pouring stream's settings travel too.
        QTest::newRow("06 pouring stream") << "06" << "" << "000004" << "REmi(1)" << "90" << "TQ=40" << "tq40";
    }
    void parameterdateiHinUndZurueck() {
        QFETCH(QString, typ);
        QFETCH(QString, stoerung);
        QFETCH(QString, status);
        QFETCH(QString, feld);
        QFETCH(QString, wert);
        QFETCH(QString, zeile);
        QFETCH(QString, befehl);
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(typ, QStringLiteral("00"), 19200);
        if (stoerung == u"cr-only:st") g.festeAntworten.insert(QStringLiteral("st"), QByteArray());
        else if (!stoerung.isEmpty()) Stören(g, stoerung);
        if (!status.isEmpty()) g.status = status;
        G.Pfad = f.datei(QString());
        {
            Fenster w(f);
            QVERIFY(w.gefüllt());
            Eingeben(Kind<QLineEdit>(w.p, feld), wert);
            Verlassen(w.p);
            w.markieren();
            Speichern(w.p, QStringLiteral("probe"));
            QVERIFY2(w.gesendet().contains(u"st"), qPrintable(w.gesendet().join(u' ')));
        }
        const QByteArray datei = f.lesen(QStringLiteral("probe.pyr"));
        QVERIFY2(datei.startsWith("STYP=" + typ.toLatin1() + "\r\n"), datei.constData());
        QVERIFY2(datei.contains("\n" + zeile.toLatin1() + "\r\n"), datei.constData());
        g.emissivität = 700;
        g.schaltkontakt = 250;
        g.sollwert1 = 10000;
        g.gießstrahl.startProzent = 60;
        Fenster w(f);
        QVERIFY(w.gefüllt());
        w.markieren();
        QVERIFY(Laden(w.p, QStringLiteral("probe.pyr")));
        QTRY_VERIFY2(w.gesendet().contains(befehl), qPrintable(w.gesendet().join(u' ')));
        QCOMPARE(w.gesendet().value(0), QStringLiteral("st"));
        QTRY_VERIFY(!ÖffnenDialog());
        QVERIFY2(f.dialoge.meldungen.isEmpty(), qPrintable(f.dialoge.meldungen.value(0).text));
        QVERIFY(Kind(w.p, QStringLiteral("BSchließen"))->isEnabled());
    }

    // A direct command that times out while the parameters are saved ends
    // that save with the communication message, and nothing after it: the
    // next entry is sent, accepted and shown, and the next file holds what
    // the device holds.
    void nachZeitablaufBeimSpeichern() {
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        g.status = QStringLiteral("802000");
        g.störung.stummFür = {QStringLiteral("os")};
        G.Pfad = f.datei(QString());
        Fenster w(f);
        QVERIFY(w.gefüllt());
        Speichern(w.p, QStringLiteral("erster"));
        QTRY_COMPARE(f.dialoge.meldungen.size(), 1);
        QCOMPARE(f.dialoge.meldungen[0].text, G.KommFehlerText);
        QVERIFY(w.wache);
        // The save is over, and with it its Stopp: the waits of what follows run.
        QVERIFY(!G.Stopp);

        auto* emi = Kind<QLineEdit>(w.p, QStringLiteral("REmi(1)"));
        w.markieren();
        Anklicken(emi);
        Tippen(QStringLiteral("80"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(g.emissivität, 800);
        QVERIFY(w.gesendet().contains(QStringLiteral("em80")));
        QCOMPARE(emi->text(), QStringLiteral(" 80"));
        QCOMPARE(f.dialoge.meldungen.size(), 1);  // no refusal

        g.störung.stummFür.clear();
        Speichern(w.p, QStringLiteral("zweiter"));
        QTRY_VERIFY(!f.lesen(QStringLiteral("zweiter.pyr")).isEmpty());
        const QByteArray datei = f.lesen(QStringLiteral("zweiter.pyr"));
        QVERIFY2(datei.contains("\nREMI= 80\r\n"), datei.constData());
        QCOMPARE(f.dialoge.meldungen.size(), 1);
    }

    void overlaytextBytegenau() {
        // The camera's codes for ä, é, ñ (9A, 88, 84), a Latin-1 é (E9) and
        // the byte 9A again: device → file → device, unchanged.
        const QByteArray text("\x9A\x88\x84" "A\xE9\x9A", 6);
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        g.status = QStringLiteral("002000");
        g.video.text = text;
        G.Pfad = f.datei(QString());
        {
            Fenster w(f);
            QVERIFY(w.gefüllt());
            QVERIFY(w.sichtbar(QStringLiteral("TV(1)")));
            Speichern(w.p, QStringLiteral("kamera"));
        }
        // As the camera gives it, with the blanks that fill its 12 places.
        QVERIFY2(f.lesen(QStringLiteral("kamera.pyr")).contains("\r\nOX=" + text + "      \r\n"),
                 f.lesen(QStringLiteral("kamera.pyr")).toHex().constData());
        g.video.text = "anders";
        Fenster w(f);
        QVERIFY(w.gefüllt());
        QVERIFY(Laden(w.p, QStringLiteral("kamera.pyr")));
        QTRY_COMPARE(g.video.text, text);
    }

    void bereichAusDateiOhneSpannenpruefung() {
        // A file's sub-range goes as it stands, even a span below 51, and the
        // window's buttons are free again afterwards.
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        G.Pfad = f.datei(QString());
        f.schreiben(QStringLiteral("eng.pyr"), "STYP=52\r\nST=000000\r\nGRUNDVON=250\r\nGRUNDBIS=1600\r\n"
                                             "TEILVON=1000\r\nTEILBIS=1020\r\n");
        Fenster w(f);
        QVERIFY(w.gefüllt());
        w.markieren();
        QVERIFY(Laden(w.p, QStringLiteral("eng.pyr")));
        QTRY_VERIFY(!ÖffnenDialog());
        QVERIFY2(w.gesendet().contains(QStringLiteral("m103E803FC")), qPrintable(w.gesendet().join(u' ')));
        QCOMPARE(g.bereichVon, 1000.0);
        QVERIFY(f.dialoge.meldungen.isEmpty());
        for (const char* knopf : {"BSchließen", "BÖffnen", "BSpeichern", "BEinmal"})
            QVERIFY2(Kind(w.p, QString::fromUtf8(knopf))->isEnabled(), knopf);
    }

    // A close request while a file is applied is refused, as while the
    // hourglass shows: every line of the file still reaches the device, and
    // the window closes afterwards.
    void schliessenWaehrendDateiVerweigert_data() {
        QTest::addColumn<QString>("wie");
        QTest::newRow("close box") << "close";
        QTest::newRow("close button") << "BSchließen";
    }
    void schliessenWaehrendDateiVerweigert() {
        QFETCH(QString, wie);
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        G.Pfad = f.datei(QString());
        f.schreiben(QStringLiteral("zwei.pyr"), "STYP=52\r\nST=000000\r\nGRUNDVON=250\r\nGRUNDBIS=1600\r\n"
                                              "REMI=80\r\nRT90=2\r\nTEILVON=900\r\nTEILBIS=1300\r\n");
        Fenster w(f);
        QVERIFY(w.gefüllt());
        w.markieren();
        bool versucht = false;
        QTimer::singleShot(0, w.p, [&] {
            versucht = ÖffnenDialog() != nullptr;
            if (wie == u"close") w.p->close();
            else QTest::mouseClick(Kind<QPushButton>(w.p, QStringLiteral("BSchließen")), Qt::LeftButton);
        });
        QVERIFY(Laden(w.p, QStringLiteral("zwei.pyr")));
        QTRY_VERIFY(!ÖffnenDialog());
        QVERIFY(versucht);
        QVERIFY(w.wache && w.p->isVisible());
        QVERIFY2(w.gesendet().contains(QStringLiteral("em80")) && w.gesendet().contains(QStringLiteral("ez2")),
                 qPrintable(w.gesendet().join(u' ')));
        QCOMPARE(g.bereichBis, 1300.0);
        QVERIFY(!w.gesendet().contains(QStringLiteral("lk0")));
        w.p->close();
        QTRY_VERIFY(!w.wache || !w.p->isVisible());
    }

    // An option the device refuses goes back, with the refusal message; a
    // click on the option already selected sends nothing.
    void optionenMitAblehnung_data() {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("bleibt");
        QTest::newRow("minimum storage") << "75" << "OMin(1)" << "OMax(1)";
        QTest::newRow("manual ambient") << "75" << "Oman(1)" << "Oauto(1)";
        QTest::newRow("ratio mode") << "06" << "QOpt(2)" << "QOpt(1)";
    }
    void optionenMitAblehnung() {
        QFETCH(QString, typ);
        QFETCH(QString, option);
        QFETCH(QString, bleibt);
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(typ, QStringLiteral("00"), 19200);
        Fenster w(f);
        QVERIFY(w.gefüllt());
        QVERIFY(Kind<QRadioButton>(w.p, bleibt)->isChecked());
        w.markieren();
        QTest::mouseClick(Kind<QRadioButton>(w.p, bleibt), Qt::LeftButton, {}, QPoint(6, 6));
        QVERIFY2(w.gesendet().isEmpty(), qPrintable(w.gesendet().join(u' ')));
        g.störung.nein = true;
        QTest::mouseClick(Kind<QRadioButton>(w.p, option), Qt::LeftButton, {}, QPoint(6, 6));
        QCOMPARE(w.gesendet().size(), 1);
        QVERIFY(Kind<QRadioButton>(w.p, bleibt)->isChecked());
        QCOMPARE(f.dialoge.meldungen.size(), 1);
        QVERIFY(f.dialoge.meldungen[0].text.startsWith(QStringLiteral("Parameter cannot be changed remotely")));
        // Taken by the device, a second click on it sends nothing more.
        g.störung.nein = false;
        QTest::mouseClick(Kind<QRadioButton>(w.p, option), Qt::LeftButton, {}, QPoint(6, 6));
        QCOMPARE(w.gesendet().size(), 2);
        QVERIFY(Kind<QRadioButton>(w.p, option)->isChecked());
        QTest::mouseClick(Kind<QRadioButton>(w.p, option), Qt::LeftButton, {}, QPoint(6, 6));
        QCOMPARE(w.gesendet().size(), 2);
    }

    // The switch-off level: only a time-out is a refusal, and the field gets
    // its old value back (the transaction has said why, and the window
    // closes, as after other time-outs); a "no" is taken.
    void abschaltschwelle_data() {
        QTest::addColumn<QString>("stoerung");
        QTest::addColumn<bool>("abgelehnt");
        QTest::newRow("time-out") << "silent-for:aw" << true;
        QTest::newRow("no") << "refuse" << false;
    }
    void abschaltschwelle() {
        QFETCH(QString, stoerung);
        QFETCH(bool, abgelehnt);
        SimFixture f;
        G.KommFehlerText = QStringLiteral("no communication");
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("06"), QStringLiteral("00"), 19200);
        Fenster w(f);
        QVERIFY(w.gefüllt());
        Stören(g, stoerung);
        auto* rab = Kind<QLineEdit>(w.p, QStringLiteral("RAb(1)"));
        const QString vorher = rab->text();
        Eingeben(rab, QStringLiteral("7"));
        QTRY_COMPARE(f.dialoge.meldungen.size(), abgelehnt ? 1 : 0);
        QCOMPARE(rab->text().trimmed(), abgelehnt ? vorher.trimmed() : QStringLiteral("7"));
        if (abgelehnt) {
            QCOMPARE(f.dialoge.meldungen[0].text, G.KommFehlerText);
            QTRY_VERIFY(!w.p->isVisible());
        }
    }

    // Every unit label follows the unit, at the filling and after a change.
    void einheitenBeschriftung_data() {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QStringList>("beschriftungen");
        QTest::newRow("75") << "75" << QStringList{"Label4(1)", "Label5(1)", "GRSchalt(1)", "GRHyst(1)"};
        QTest::newRow("80") << "80" << QStringList{"Label4(1)", "GRSP1(3)", "GRSP2(3)", "GRHyst(3)"};
    }
    void einheitenBeschriftung() {
        QFETCH(QString, typ);
        QFETCH(QStringList, beschriftungen);
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(typ, QStringLiteral("00"), 19200);
        Fenster w(f);
        QVERIFY(w.gefüllt());
        for (const QString& b : beschriftungen) QCOMPARE(Kind<QLabel>(w.p, b)->text(), QStringLiteral("°C"));
        QTest::mouseClick(Kind<QRadioButton>(w.p, QStringLiteral("OFC(1)")), Qt::LeftButton, {}, QPoint(6, 6));
        QTRY_VERIFY(g.fahrenheit);
        QTRY_VERIFY(Kind(w.p, QStringLiteral("BSchließen"))->isEnabled());
        for (const QString& b : beschriftungen) QCOMPARE(Kind<QLabel>(w.p, b)->text(), QStringLiteral("°F"));
        // A plain RD 8000 has no Ymax: neither its field nor its labels show.
        if (typ == u"80")
            for (const char* n : {"RYx(1)", "LYx(3)", "LProz(3)"}) QVERIFY2(!w.sichtbar(QString::fromUtf8(n)), n);
    }

    // A type 51 keeps its unit in word 00: read, bit 1000 set over the
    // device's other bits, written back behind the guard byte, restart. A
    // word that cannot be read is never written.
    void einheitImKonfigurationswort_data() {
        QTest::addColumn<bool>("lesbar");
        QTest::newRow("word read") << true;
        QTest::newRow("read fails") << false;
    }
    void einheitImKonfigurationswort() {
        QFETCH(bool, lesbar);
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("51"), QStringLiteral("00"), 19200);
        g.konfigWort = 0x0845;
        Fenster w(f);
        QVERIFY(w.gefüllt());
        if (!lesbar) g.störung.stummFür << QStringLiteral("e\x1B");
        w.markieren();
        QTest::mouseClick(Kind<QRadioButton>(w.p, QStringLiteral("OFC(1)")), Qt::LeftButton, {}, QPoint(6, 6));
        QTRY_VERIFY(Kind(w.p, QStringLiteral("BSchließen"))->isEnabled());
        const QStringList r = w.gesendet();
        QVERIFY2(r.contains(QStringLiteral("e\x1Br00")), qPrintable(r.join(u' ')));
        QCOMPARE(r.contains(QStringLiteral("e\x1Bw001845")), lesbar);
        QCOMPARE(r.contains(QStringLiteral("re")), lesbar);
        QCOMPARE(g.konfigWort, 0x0845);
        QCOMPARE(g.fahrenheit, lesbar);
        QCOMPARE(G.Fahrenheit(1), lesbar ? 2 : 0);
        QCOMPARE(Kind<QRadioButton>(w.p, QStringLiteral("OFC(1)"))->isChecked(), lesbar);
        QCOMPARE(Kind<QLabel>(w.p, QStringLiteral("Label4(1)"))->text(), lesbar ? QStringLiteral("°F") : QStringLiteral("°C"));
        if (!lesbar) {
            QCOMPARE(f.dialoge.meldungen.size(), 1);
            QCOMPARE(f.dialoge.meldungen[0].text, G.KommFehlerText);
        }
    }

    // While the device restarts (after a new address, a new unit), no
    // button of the window can be used.
    void gesperrtWaehrendNeustart_data() {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<bool>("adresse");
        QTest::newRow("new address") << "52" << true;
        QTest::newRow("unit in word 00") << "51" << false;
    }
    void gesperrtWaehrendNeustart() {
        QFETCH(QString, typ);
        QFETCH(bool, adresse);
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(typ, QStringLiteral("00"), 19200);
        Fenster w(f);
        QVERIFY(w.gefüllt());
        // Nearly all of the restart wait.
        g.neustartMs = adresse ? 1000 : 500;
        int stichproben = 0;
        QStringList frei;
        // A look every 20 ms on the test's clock.
        Zeitgeber blick;
        blick.setInterval(20);
        QObject::connect(&blick, &Zeitgeber::timeout, [&] {
            if (!g.startetNeu()) return;
            ++stichproben;
            for (const char* n : {"BSchließen", "BEinmal", "BÖffnen", "BSpeichern"}) {
                QWidget* k = Kind(w.p, QString::fromUtf8(n));
                if (k->isEnabled() && w.p->isEnabled()) frei << QString::fromUtf8(n);
            }
        });
        blick.start();
        if (adresse) {
            auto* radr = Kind<QComboBox>(w.p, QStringLiteral("Radr(1)"));
            Wählen(radr, 5);
        } else {
            QTest::mouseClick(Kind<QRadioButton>(w.p, QStringLiteral("OFC(1)")), Qt::LeftButton, {}, QPoint(6, 6));
        }
        QTRY_VERIFY(Kind(w.p, QStringLiteral("BSchließen"))->isEnabled() && w.p->isEnabled());
        blick.stop();
        QVERIFY(stichproben > 0);
        QVERIFY2(frei.isEmpty(), qPrintable(frei.join(u' ')));
        if (adresse) QCOMPARE(G.Adresse(1), QStringLiteral("05"));
    }

    // The keys each field takes, typed where a user types: other keys beep
    // and are dropped, digits of other scripts among them.
    void tastenDerFelder_data() {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("steht");
        QTest::addColumn<int>("piepser");
        QTest::newRow("whole percent") << "52" << "REmi(1)" << "9.,5-" << "95" << 3;
        QTest::newRow("tenths") << "06" << "REmi(1)" << "9,5-" << "9,5" << 1;
        QTest::newRow("Arabic-Indic digit") << "52" << "REmi(1)" << QStringLiteral("9\u0663") << "9" << 1;
        QTest::newRow("ratio") << "06" << "RK(1)" << "1,e-" << "1," << 2;
        QTest::newRow("switch-off level") << "06" << "RAb(1)" << "-5." << "-5" << 1;
        QTest::newRow("set point 1") << "80" << "RSP1(1)" << "-9.5," << "-95" << 2;
        QTest::newRow("set point 2") << "80" << "RSP2(1)" << "12.5" << "125" << 1;
        QTest::newRow("set point hysteresis") << "80" << "RHy(1)" << "5.-5" << "55" << 2;
        QTest::newRow("Ymax") << "80" << "RYx(1)" << "9.-5" << "95" << 2;
    }
    void tastenDerFelder() {
        QFETCH(QString, typ);
        QFETCH(QString, feld);
        QFETCH(QString, getippt);
        QFETCH(QString, steht);
        QFETCH(int, piepser);
        SimFixture f;
        // A type 80 as the RD 8000-C, which shows Ymax too.
        f.anlage.leitung(1).gerätHinzufügen(typ, QStringLiteral("00"), 19200).modellC = typ == u"80";
        Fenster w(f);
        QVERIFY(w.gefüllt());
        auto* box = Kind<QLineEdit>(w.p, feld);
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), box);
        box->selectAll();
        const int vorher = f.dialoge.piepser;
        Tippen(getippt);
        QCOMPARE(box->text(), steht);
        QCOMPARE(f.dialoge.piepser - vorher, piepser);
    }

    // A material typed where a user types: a click into the box, the keys,
    // Enter. It is added to both lists, chosen, its emissivity sent; Close
    // writes it. Delete on a whole selected entry takes it out again.
    void materialEintippen() {
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        f.schreiben(QStringLiteral("mat.txt"), "95=Stahl\r\n");
        Fenster w(f);
        QVERIFY(w.gefüllt());
        auto* box = Kind<QComboBox>(w.p, QStringLiteral("MatBox(1)"));
        w.markieren();
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("90=Steel 1.4301"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->currentText(), QStringLiteral("90=Steel 1.4301"));
        QCOMPARE(Kind<QComboBox>(w.p, QStringLiteral("MatBox(2)"))->count(), 3);
        QTRY_VERIFY2(w.gesendet().contains(QStringLiteral("em90")), qPrintable(w.gesendet().join(u' ')));
        QCOMPARE(g.emissivität, 900);
        QCOMPARE(Kind<QLineEdit>(w.p, QStringLiteral("REmi(1)"))->text().trimmed(), QStringLiteral("90"));

        // Delete on the whole entry takes it out of both lists.
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        box->lineEdit()->selectAll();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QCOMPARE(box->count(), 2);
        QCOMPARE(Kind<QComboBox>(w.p, QStringLiteral("MatBox(2)"))->count(), 2);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("80=Ofen °C"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(g.emissivität, 800);

        // Choosing the other entry with the mouse sends its emissivity too.
        box->showPopup();
        QTRY_VERIFY(box->view()->isVisible());
        const QRect zeile = box->view()->visualRect(box->model()->index(1, 0));
        QTest::mouseClick(box->view()->viewport(), Qt::LeftButton, {}, zeile.center());
        QTRY_COMPARE(g.emissivität, 950);
        QTest::mouseClick(Kind<QPushButton>(w.p, QStringLiteral("BSchließen")), Qt::LeftButton);
        f.uhr.vorstellen(200);
        QTRY_VERIFY(!w.wache || !w.p->isVisible());
        QCOMPARE(f.lesen(QStringLiteral("mat.txt")), QByteArray("95=Stahl\r\n80=Ofen \xB0" "C\r\n"));
    }
};

QTEST_MAIN(TstPyroGeraet)
#include "tst_pyrogeraet.moc"

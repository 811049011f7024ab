/*
 * Drives windows of the program into chosen states and has Aufnehmen save a picture of each and
 * check it for emptiness and clipped text. A test builds its environment or simulated devices
 * first, then sets the shared globals in G, then constructs the window, shows it, waits until it
 * is exposed and fills it before the picture. Tests that follow the language of the run take it
 * from Galeriesprache(), while some set German themselves. A failed check inside Aufnehmen marks
 * the test as failed but returns only from Aufnehmen, so the test carries on with its next step.
 */
#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QProcess>
#include <QGroupBox>

#include <cmath>

#include "Gallery.h"
#include "core/base/Global.h"
#include "core/base/Signale.h"
#include "windows/main/Haupt.h"
#include "windows/common/Hilfefenster.h"
#include "windows/common/JaNein.h"
#include "core/base/Language.h"
#include "windows/main/Titel.h"
#include "core/link/Tables.h"
#include "core/base/WorkDir.h"
#include "windows/files/Oeffnen.h"
#include "windows/files/Speichern.h"
#include "windows/link/Schnitt.h"
#include "windows/link/Schnitttest.h"
#include "windows/files/Ascii.h"
#include "windows/files/Nach.h"
#include "windows/files/Nummer.h"
#include "windows/files/Schirm.h"
#include "windows/files/NachBild.h"
#include "windows/files/NachGrafik.h"
#include "windows/measure/Grenzen.h"
#include "windows/net/Netz.h"
#include "core/net/Netzeinstellungen.h"
#include "windows/measure/Kurve.h"
#include "windows/measure/KurvenBild.h"
#include "windows/measure/Mess1.h"
#include "windows/params/Pyro.h"
#include "windows/params/ParOeffnen.h"
#include "windows/params/ParSpeichern.h"
#include "windows/tools/Calc.h"
#include "windows/tools/Giessstrahl.h"
#include "windows/tools/Regler.h"
#include "windows/tools/Video.h"
#include "support/Eingabe.h"
#include "support/OldFileBuilder.h"
#include "support/AntwortDateiwahl.h"
#include "support/PdfDruckwahl.h"
#include "support/Q12Builder.h"
#include "support/SimFixture.h"

namespace {

// A device of the type and status on line 1 with its port open, in slot 1 of
// a tool window.
SimDevice& Werkzeuggerät(SimFixture& f, const char* typ, const char* status) {
    G.Sprache = Galeriesprache();
    // The device is handed back by reference so the caller can go on changing it before the tool
    // window exists: giessstrahl switches gießstrahl.an on, video sets the overlay text. It lives
    // in the fixture's simulated line, so the reference must not outlive f.
    SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QString::fromLatin1(typ), QStringLiteral("00"), 19200);
    g.status = QString::fromLatin1(status);
    // The ports are opened only once the device is on the line with its status.
    f.portsÖffnen();
    G.AktGerät = 1;
    return g;
}

}  // namespace

// Tests with a _data function run once for each row, with a fresh fixture each time. Picture names
// have to differ between rows and tests, because a second picture of the same name overwrites the
// first.
class TstGallery : public QObject {
    Q_OBJECT
private slots:
    // The three pictures build on one another in a single window: one device, the switch to two,
    // then the interval entry on top of the two-device state. Moving a step changes what the later
    // pictures show.
    void hauptfenster() {
        TestEnv env;
        env.schreiben(workdir::KonfigDatei, KonfigText(StandardKonfigZeilen()));
        Haupt haupt;
        // An empty callback stands in for ending the program, so the test process lives on for the
        // remaining tests.
        haupt.ProgrammEnde = [] {};
        haupt.laden({.kalibrieren = false, .titelZeigen = false});
        haupt.resize(1024, 700);
        haupt.show();
        QVERIFY(QTest::qWaitForWindowExposed(&haupt));
        Aufnehmen(&haupt, QStringLiteral("main-one-device"));
        haupt.anzahlUmschalten();
        Aufnehmen(&haupt, QStringLiteral("main-two-devices"));
        haupt.optionenMenü(1);
        Aufnehmen(&haupt, QStringLiteral("main-interval-entry"));
    }

    // The language choice is switched on before the window is shown, so the first picture already
    // has it.
    void titel() {
        TestEnv env;
        Titel fenster;
        fenster.resize(1024, 700);
        fenster.sprachwahlZeigen(true);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        Aufnehmen(&fenster, QStringLiteral("title-language-choice"));
    }

    void schnittstellen() {
        SimFixture f;
        // leitung() is called for its effect alone, as its result is dropped. Number 3 is left out
        // on purpose, giving the simulated lines a gap between 2 and 4.
        for (int k : {1, 2, 4}) f.anlage.leitung(k);
        for (const char* anzahl : {"1", "2"}) {
            // Both the device count and slot 2's port and address are in G before the window is
            // built. A new Schnitt is made for each count, so nothing carries over from the first
            // picture.
            G.AnzahlGeräte = QString::fromLatin1(anzahl);
            G.ComPort(2) = QStringLiteral("COM2:");
            G.Adresse(2) = QStringLiteral("05");
            Schnitt fenster;
            fenster.show();
            QVERIFY(QTest::qWaitForWindowExposed(&fenster));
            // The ending is added for the plural: "1" gives interface-settings-1-device, "2" gives
            // interface-settings-2-devices.
            Aufnehmen(&fenster, QStringLiteral("interface-settings-%1-device%2").arg(anzahl, anzahl[0] == '1' ? "" : "s"));
        }
    }

    // Shows the save window with two saved files, a standard file and a pouring-stream file in the
    // folder, and a new name half entered. The typed name melt-0413 differs from both existing
    // names, melt-0412 and furnace-b.
    void speichernMitGiessstrahl() {
        TestEnv env;
        G.Sprache = Galeriesprache();
        G.Pfad = env.datei(QString());
        env.schreiben(workdir::StandardDatei, QByteArray(99, ' '));
        env.schreiben(QStringLiteral("melt-0412.q12"), "x");
        env.schreiben(QStringLiteral("furnace-b.q12"), "x");
        env.schreiben(workdir::GiessDatei, "x");
        QFile gs(env.datei(workdir::GiessDatei));
        // setFileTime needs an open file. Append opens it for writing without emptying it, whereas
        // plain WriteOnly would cut the content just written.
        gs.open(QIODevice::Append);
        // The two files are written one after the other and could get different times. Copying the
        // time makes the pouring-stream file exactly as old as the standard file.
        gs.setFileTime(QFileInfo(env.datei(workdir::StandardDatei)).lastModified(), QFileDevice::FileModificationTime);
        gs.close();
        Speichern fenster;
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        auto* eingabe = fenster.findChild<QLineEdit*>(QStringLiteral("Eingabe"));
        QTest::keyClicks(eingabe, QStringLiteral("melt-0413"));
        Aufnehmen(&fenster, QStringLiteral("save-pouring-stream"));
    }

    // Catches the open window in the middle of converting an old file. öffnen() runs the whole
    // conversion before it returns, so the picture has to be taken from a timer that fires while
    // the conversion lets events through.
    void oeffnenBeimUmwandeln() {
        TestEnv env;
        G.Sprache = Galeriesprache();
        G.Pfad = env.datei(QString());
        OldFileBuilder b(1);
        b.gerät(1, QStringLiteral("01"), QStringLiteral("0.90"), QStringLiteral("1 s"), QStringLiteral("OFF"),
                QStringLiteral("C"), 0, 0, 100);
        // A hundred readings, 900 to 999, each with its second number one higher than the last,
        // from 36000 to 36099.
        for (int n = 0; n < 100; ++n) b.wert('1', 900 + n, 36000 + n);
        env.schreiben(QStringLiteral("1998-melt.q10"), b.bytes());
        env.schreiben(QStringLiteral("1999-test.q10"), b.bytes());
        Oeffnen fenster;
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        fenster.findChild<QComboBox*>(QStringLiteral("Combo1"))->setCurrentIndex(1);
        auto* liste = fenster.findChild<QListWidget*>(QStringLiteral("Datei1"));
        liste->setCurrentRow(0);
        auto* prozent = fenster.findChild<QLabel*>(QStringLiteral("LProzent"));
        bool aufgenommen = false;
        // The timer is declared after everything its lambda captures by reference, so it is
        // destroyed first and cannot fire into dead variables.
        QTimer beobachter;
        connect(&beobachter, &QTimer::timeout, [&] {
            // The exact text is compared, so the picture shows the same progress in every run. It
            // needs the conversion to process events while the label reads 37%; if that step were
            // passed over, the QVERIFY after öffnen() fails.
            if (!aufgenommen && prozent->isVisible() && prozent->text() == u"37%") {
                // Set before the picture is taken: Aufnehmen processes events itself, which fires
                // this timer again while the label still says 37%, and without the flag the lambda
                // would enter itself over and over.
                aufgenommen = true;
                Aufnehmen(&fenster, QStringLiteral("open-converting"));
            }
        });
        // An interval of 0 fires on each pass of the event loop, so no progress step that
        // processes events is missed.
        beobachter.start(0);
        QVERIFY(fenster.öffnen());
        QVERIFY(aufgenommen);
    }

    // The parameter window, filled from the simulated devices.
    void pyro_data() {
        QTest::addColumn<QStringList>("typen");
        QTest::addColumn<QString>("name");
        QTest::newRow("52") << QStringList{"52"} << "parameters-type-52";
        // Two devices share one line here and are told apart by address alone: type 52 gets 01,
        // type 07 gets 02.
        QTest::newRow("pair") << QStringList{"52", "07"} << "parameters-two-devices-one-port";
        QTest::newRow("06") << QStringList{"06"} << "parameters-type-06-ratio";
        QTest::newRow("75") << QStringList{"75"} << "parameters-type-75";
        QTest::newRow("80") << QStringList{"80"} << "parameters-type-80-rd8000c";
    }
    void pyro() {
        QFETCH(QStringList, typen);
        QFETCH(QString, name);
        SimFixture f;
        G.Sprache = Galeriesprache();
        G.AnzahlGeräte = QString::number(typen.size());
        // Slot 2 gets the port of slot 1, which the pair row needs. In the rows with one device
        // AnzahlGeräte is 1 and no second device is added.
        G.ComPort(2) = G.ComPort(1);
        f.schreiben(QStringLiteral("mat.txt"), "95=Steel, oxidised\r\n80=Copper, oxidised\r\n");
        for (int i = 0; i < typen.size(); ++i) {
            G.Adresse(i + 1) = QStringLiteral("0%1").arg(i + 1);
            // The address goes both to G and to the simulated device, and the two must agree or
            // the device would not answer the window's requests.
            SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(typen[i], G.Adresse(i + 1), 19200);
            g.modellC = true;
            // Only the second device has its pilot light on, so the pair picture shows both
            // states.
            g.pilot = i == 1;
        }
        TabellenInit();
        Pyro fenster;
        fenster.resize(1280, 860);
        fenster.show();
        // Both conditions are needed: the window must have reported itself active and must no
        // longer be filling its fields. PyroAktiviert is an optional, and an unset value counts as
        // not yet active. The wait ends after 20 seconds at the latest.
        QVERIFY(QTest::qWaitFor([&] { return G.PyroAktiviert.value_or(false) && !fenster.füllt(); }, 20000));
        // A message raised while reading the devices would mean the window did not fill normally,
        // so the test stops before taking the picture.
        QVERIFY(f.dialoge.meldungen.isEmpty());
        QTest::qWait(30);
        Aufnehmen(&fenster, name);
    }

    // The frame that replaces the device frames: limit switches of a type 07,
    // the new sensor head of a type 75.
    void pyroTausch() {
        // Each type gets its own fixture and window, because the exchanged frame replaces the
        // device frames and would still be there for the second type.
        for (const char* typ : {"07", "75"}) {
            SimFixture f;
            G.Sprache = Galeriesprache();
            G.AnzahlGeräte = QStringLiteral("1");
            f.anlage.leitung(1).gerätHinzufügen(QString::fromLatin1(typ), QStringLiteral("00"), 19200);
            TabellenInit();
            Pyro fenster;
            fenster.resize(1280, 860);
            fenster.show();
            QVERIFY(QTest::qWaitFor([&] { return G.PyroAktiviert.value_or(false) && !fenster.füllt(); }, 20000));
            // Wrapping the pointer in a QByteArray compares the characters; comparing the bare
            // pointer with a literal would compare addresses.
            const bool grenzen = QByteArray(typ) == "07";
            // The button to press depends on the type: BSchalt(1) opens the limit switches of type
            // 07, BTausch the sensor head of type 75.
            fenster.findChild<QPushButton*>(grenzen ? QStringLiteral("BSchalt(1)") : QStringLiteral("BTausch"))->click();
            QTest::qWait(30);
            Aufnehmen(&fenster, grenzen ? QStringLiteral("parameters-limit-switches") : QStringLiteral("parameters-sensor-head"));
        }
    }

    void farbbalken_data() {
        QTest::addColumn<int>("geräte");
        QTest::newRow("one device") << 1;
        QTest::newRow("two devices ratio") << 2;
    }
    // Fills the colour bar window by hand instead of measuring: the test writes the measuring
    // state itself and then calls the same window methods that take over prepared slots, the start
    // and a read status.
    void farbbalken() {
        QFETCH(int, geräte);
        TestEnv env;
        G.Sprache = Galeriesprache();
        G.AnzahlGeräte = QString::number(geräte);
        // Index 0 is only a filler, as slots count from 1. With one device both slots are type 52;
        // with two, slot 1 is 52 and slot 2 is 06.
        const char* typen[] = {"", "52", "06"};
        for (int i = 1; i <= 2; ++i) {
            G.GeräteTyp(i) = QString::fromLatin1(geräte == 1 ? "52" : typen[i]);
            G.BereichAnfang(i) = QStringLiteral("600");
            G.BereichEnde(i) = QStringLiteral("1400");
            G.Adresse(i) = QStringLiteral("0%1").arg(i + 2);
            G.Einheit(i) = QStringLiteral("°C");
        }
        G.AnzahlWerte = 12840;
        Mess1 fenster(nullptr, false);
        // A reference into the window's own state, so the values written below are what the window
        // draws, with no copying back.
        Messzustand& z = fenster.messung().z;
        for (int i = 1; i <= geräte; ++i) {
            // Only type 06 is treated as a ratio device. Its second channel, metal option, signal,
            // warning and switch-off fields become visible, while a type 52 keeps them hidden; the
            // pair picture therefore shows both layouts side by side.
            const bool quotient = G.GeräteTyp(i) == u"06";
            G.Kanalmodus(i) = quotient ? 2 : 1;
            z.Grenze_u(i) = 1000;
            z.Grenze_o(i) = 1150;
            z.Markenhöhe(i) = 3;
            z.EmiText(i) = QStringLiteral("95");
            z.RKText(i) = QStringLiteral("1.020");
            z.KanalSichtbar(i) = z.MetallOption(i) = z.SignalSichtbar(i) = quotient;
            z.PilotSichtbar(i) = true;
            z.FAbSichtbar(i) = z.FWarnSichtbar(i) = quotient;
            z.WarnVorhanden(i) = quotient;
            z.RWarnText(i) = QStringLiteral("40");
            z.RAbText(i) = QStringLiteral("20");
            z.Abschaltschwelle(i) = 20;
            z.Signal(i) = 48.5f;
            z.Tint(i) = QStringLiteral("31");
            // Against the limits 1000 and 1150, slot 1 at 1086.4 lies between them and slot 2 at
            // 1187.2 lies above, so the pair picture covers both cases.
            z.Temperatur(i) = i == 1 ? 1086.4f : 1187.2f;
            z.AnzeigeMin(i) = 1021.0f;
            z.AnzeigeMax(i) = 1193.0f;
            z.PilotAn(i) = i == 2;
            // Called once the slot's fields are complete, since the window prepares its controls
            // for the slot from this state.
            fenster.slotVorbereitet(i);
        }
        fenster.gestartet();
        z.Erstlauf = false;
        fenster.resize(1280, 800);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        // The status and then the values are put on the screen only after the window is exposed at
        // its final size.
        for (int i = 1; i <= geräte; ++i) fenster.statusGelesen(i);
        fenster.anzeigen();
        Aufnehmen(&fenster, geräte == 1 ? QStringLiteral("colour-bars-one-device") : QStringLiteral("colour-bars-two-devices-ratio"));
    }

    void kurve_data() {
        QTest::addColumn<int>("geräte");
        QTest::newRow("one device") << 1;
        QTest::newRow("two devices") << 2;
    }
    // The trend after more than a graph's width of readings: the shift at the
    // right edge has happened. One device with controller output, video
    // brightness, threshold line and zone; two devices each on its own scale.
    void kurve() {
        QFETCH(int, geräte);
        TestEnv env;
        G.Sprache = Galeriesprache();
        G.AnzahlGeräte = QString::number(geräte);
        G.Intervall = QStringLiteral("00:01.00");
        const char* typen[] = {"", "52", "06"};
        for (int i = 1; i <= 2; ++i) {
            G.GeräteTyp(i) = QString::fromLatin1(geräte == 1 ? "52" : typen[i]);
            G.BereichAnfang(i) = QStringLiteral("600");
            G.BereichEnde(i) = QStringLiteral("1400");
            G.Adresse(i) = QStringLiteral("0%1").arg(i + 2);
            G.Einheit(i) = QStringLiteral("°C");
            // The scales enclose all values the loop below makes. Slot 1 swings by at most 180 +
            // 15 around 1050, so 855 to 1245 within 800 to 1300; slot 2 by 60 around 1020, so 960
            // to 1080 within 900 to 1200.
            G.GrafikUnten(i) = i == 1 ? QStringLiteral("0800") : QStringLiteral("0900");
            G.GrafikOben(i) = i == 1 ? QStringLiteral("1300") : QStringLiteral("1200");
        }
        // The threshold line belongs to the one-device picture only; 1000 lies inside the range of
        // the curve, so the curve crosses it.
        if (geräte == 1) {
            G.SchwellOption = G.SchwellModus = 1;
            G.Schwelle = 1000;
            G.SchwellText = QStringLiteral("1000");
        }
        G.AnzahlWerte = 4210;
        Kurve fenster(nullptr, false);
        Messzustand& z = fenster.messung().z;
        for (int i = 1; i <= geräte; ++i) {
            const bool quotient = G.GeräteTyp(i) == u"06";
            G.Kanalmodus(i) = quotient ? 2 : 1;
            z.Modellname(i) = quotient ? QStringLiteral("ratio 06") : QStringLiteral("single 52");
            z.KanalSichtbar(i) = z.MetallOption(i) = quotient;
            z.PilotSichtbar(i) = true;
            z.PilotAn(i) = i == 2;
            z.Temperatur(i) = i == 1 ? 1086.4f : 1021.7f;
            fenster.slotVorbereitet(i);
        }
        // Controller output and brightness are shown for slot 1 only when it is the sole device.
        z.StellgradAnzeige(1) = z.HelligkeitSichtbar(1) = geräte == 1;
        z.Helligkeit(1) = 90;
        fenster.resize(1280, 800);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        fenster.gestartet();
        if (geräte == 1) {
            // The zone is entered through the dialog as a user would do it, and before any reading
            // arrives. The picture is taken while the dialog is open; OK then applies 1050 to 1150
            // for the trend picture further down.
            QTest::mouseClick(fenster.findChild<QPushButton*>(QStringLiteral("BBereich")), Qt::LeftButton);
            fenster.findChild<QRadioButton*>(QStringLiteral("OBereich(1)"))->click();
            auto* von = fenster.findChild<QLineEdit*>(QStringLiteral("TBereichVon"));
            auto* bis = fenster.findChild<QLineEdit*>(QStringLiteral("TBereichBis"));
            von->setText(QStringLiteral("1050"));
            bis->setText(QStringLiteral("1150"));
            Aufnehmen(&fenster, QStringLiteral("trend-zone-dialog"));
            QTest::mouseClick(fenster.findChild<QPushButton*>(QStringLiteral("BBereichOK")), Qt::LeftButton);
        }
        KurvenBild* b = fenster.bild();
        // Three and a half thirds of the graph are fed, half a third more than its width, which
        // forces the shift. If drittel() were 300, that makes 900 + 150 = 1050 readings. It is
        // asked after showing, when the window has its final size.
        const int punkte = 3 * b->drittel() + b->drittel() / 2;
        for (int n = 0; n < punkte; ++n) {
            // One pass is one measuring cycle. The test clock moves on by 1000 ms, matching the
            // interval 00:01.00, without any real waiting.
            env.uhr.vorstellen(1000);
            // The order within a cycle matters: begin it, hand over one reading for each device,
            // then finish the step once. Finishing inside the inner loop would advance the graph
            // twice per cycle with two devices.
            fenster.zyklusBeginn();
            for (int i = 1; i <= geräte; ++i) {
                Ablesung a;
                a.slot = i;
                a.temperatur = float(i == 1 ? 1050 + 180 * std::sin(n / 40.0) + 15 * std::sin(n / 3.0)
                                            : 1020 + 60 * std::cos(n / 55.0));
                a.code = false;
                // The output stays between 5 and 95, clear of both ends of a percentage scale.
                // With two devices the field is left unset.
                if (geräte == 1) a.stellgrad = float(50 + 45 * std::sin(n / 40.0 + 1.2));
                fenster.messwert(a);
            }
            b->schrittFertig();
        }
        fenster.anzeigen();
        Aufnehmen(&fenster, geräte == 1 ? QStringLiteral("trend-one-device") : QStringLiteral("trend-two-devices"));
        // The threshold dialog is photographed last, so that it lies over the finished curve and
        // does not cover the trend picture.
        if (geräte == 1) {
            QTest::mouseClick(fenster.findChild<QPushButton*>(QStringLiteral("BSchwell")), Qt::LeftButton);
            Aufnehmen(&fenster, QStringLiteral("trend-threshold-dialog"));
        }
    }

    // Two devices are set so that the window offers graph limits for both slots.
    void grenzen() {
        TestEnv env;
        G.Sprache = Galeriesprache();
        G.AnzahlGeräte = QStringLiteral("2");
        Grenzen fenster;
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        Aufnehmen(&fenster, QStringLiteral("graph-limits"));
    }

    void netz() {
        TestEnv env;
        G.Sprache = Galeriesprache();
        Netzeinstellungen e;
        e.mqtt = true;
        e.url = QStringLiteral("mqtts://furnace@broker.plant/works/hall2");
        e.station = QStringLiteral("furnace3");
        e.sparkplug = true;
        e.sparkplugUrl = QStringLiteral("mqtt://broker1.plant,broker2.plant");
        e.gruppe = QStringLiteral("works");
        e.primärHost = QStringLiteral("scada");
        e.web = true;
        e.webAdresse = QStringLiteral("0.0.0.0:8080");
        // The settings are stored before the window is built, so it can load them as it would
        // after a restart. MQTT, Sparkplug and the web page are all switched on to show every
        // group filled.
        NetzeinstellungenSchreiben(e);
        Netz fenster;
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        Aufnehmen(&fenster, QStringLiteral("network"));
    }

    // The evaluation graph of two devices over midnight: the whole, a zoomed
    // part with the cursor, and the printed page (at 1x only).
    void nach() {
        TestEnv env;
        G.Sprache = Galeriesprache();
        // A fixed date keeps the picture the same from run to run.
        const QDate tag(2026, 3, 14);
        Q12Builder b(2, QDateTime(tag, QTime(22, 30)), QDateTime(tag.addDays(1), QTime(1, 50)));
        b.gerät(1, 1243.9f, 861.2f).gerät(2, 1101.5f, 1012.0f);
        // One reading a second from 22:30:00, 12001 in all. The last, n = 12000, falls on 01:50:00
        // of the next day, which is the end time given to the builder.
        for (int n = 0; n <= 12000; ++n) {
            // Seconds since the first midnight: 22:30 is 81000, so n = 5400 gives 86400. The
            // division below then yields day 1 and the remainder 0, which is how the file passes
            // midnight.
            const int s = 22 * 3600 + 1800 + n;
            const double a = 1050 + 160 * std::sin(n / 900.0) + 25 * std::sin(n / 37.0);
            const double c = 1055 + 40 * std::cos(n / 1400.0) + 5 * std::sin(n / 11.0);
            // Readings 5201 to 5399 of device 1 are -1000 instead of a temperature, a stretch of
            // 199 seconds from 23:56:41 that ends just before midnight. Device 2 runs on through
            // it.
            b.schritt(s / 86400, (s % 86400) * 1000, {float(n > 5200 && n < 5400 ? -1000 : a), float(c)});
        }
        env.schreiben(workdir::StandardDatei, b.bytes());
        signale().statusPfadSetzen(QStringLiteral("furnace-3.q12"));
        Nach fenster;
        fenster.resize(1280, 800);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        QTest::qWait(30);
        Aufnehmen(&fenster, QStringLiteral("graph-whole"));
        NachGrafik* graf = fenster.bild()->graf;
        QTest::mouseClick(fenster.findChild<QPushButton*>(QStringLiteral("BZoom")), Qt::LeftButton);
        // The button stays pressed for the next picture, because the rectangle exists only while
        // it is being dragged. The release at the same point then carries out the zoom.
        QTest::mousePress(graf, Qt::LeftButton, {}, QPoint(300, 120));
        QTest::mouseMove(graf, QPoint(560, 420));
        Aufnehmen(&fenster, QStringLiteral("graph-zoom-rectangle"));
        QTest::mouseRelease(graf, Qt::LeftButton, {}, QPoint(560, 420));
        // A further move without a button puts the cursor into the zoomed graph.
        QTest::mouseMove(graf, QPoint(420, 300));
        Aufnehmen(&fenster, QStringLiteral("graph-zoomed-cursor"));
        // The statistics of the zoomed part, the time above 1200 asked.
        QTest::mouseClick(fenster.findChild<QPushButton*>(QStringLiteral("BStatistik")), Qt::LeftButton);
        // Device 1 can reach 1050 + 160 + 25 = 1235, device 2 only 1055 + 40 + 5 = 1100, so only
        // device 1 can spend any time above 1200.
        Eingeben(fenster.findChild<QLineEdit*>(QStringLiteral("TSchwelle")), QStringLiteral("1200"));
        Aufnehmen(&fenster, QStringLiteral("graph-statistics"));
        // The view as a picture: comment and size before the file.
        QTest::mouseClick(fenster.findChild<QPushButton*>(QStringLiteral("BBild")), Qt::LeftButton);
        Tippen(QStringLiteral("Furnace 3, melt 0412"));
        Aufnehmen(&fenster, QStringLiteral("graph-save-picture"));
        // The saved picture is kept once, from the English run at normal density. In the other
        // runs the entry is cancelled, so the window reaches the next step without it in either
        // case.
        if (fenster.devicePixelRatioF() == 1 && Galeriesprache() == 1) {
            // Must exist before the click, as it answers the file choice with this path; the
            // picture is then loaded from the same path.
            AntwortDateiwahl wahl(env.datei(QStringLiteral("graph.png")));
            QTest::mouseClick(fenster.findChild<QPushButton*>(QStringLiteral("BBildSpeichern")), Qt::LeftButton);
            BildAblegen(QImage(env.datei(QStringLiteral("graph.png"))), QStringLiteral("graph-saved-picture"));
        } else {
            QTest::mouseClick(fenster.findChild<QPushButton*>(QStringLiteral("BBildAbbrechen")), Qt::LeftButton);
        }
        QTest::mouseClick(fenster.findChild<QPushButton*>(QStringLiteral("BStatistik")), Qt::LeftButton);
        if (fenster.devicePixelRatioF() > 1) return;
        PdfDruckwahl wahl(env.datei(QStringLiteral("graph.pdf")), QPageLayout::Landscape);
        QTest::mouseClick(fenster.findChild<QPushButton*>(QStringLiteral("BDrucken")), Qt::LeftButton);
        QTest::keyClicks(fenster.findChild<QLineEdit*>(QStringLiteral("TKommentar")), QStringLiteral("Furnace 3, melt 0412"));
        Aufnehmen(&fenster, QStringLiteral("graph-print-comment"));
        // Return confirms the comment and prints. The PDF is read straight afterwards, so printing
        // has to be finished when keyClick returns.
        QTest::keyClick(fenster.findChild<QLineEdit*>(QStringLiteral("TKommentar")), Qt::Key_Return);
        QProcess umwandeln;
        // pdftoppm turns the page into pixels at 60 dpi. With -singlefile it writes seite.png
        // without a page number in the name, which is the name read below.
        umwandeln.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                                     env.datei(QStringLiteral("graph.pdf")), env.datei(QStringLiteral("seite"))});
        // waitForFinished is also false when the program could not be started, and the exit code
        // is looked at only after it has ended.
        QVERIFY(umwandeln.waitForFinished(30000) && umwandeln.exitCode() == 0);
        BildAblegen(QImage(env.datei(QStringLiteral("seite.png"))), QStringLiteral("graph-printed-page"));
    }

    // The table: the device choice, the table of device 2 on the screen, the
    // row choice before printing and the first printed page (at 1x only).
    void tabelle() {
        TestEnv env;
        G.Sprache = Galeriesprache();
        const QDate tag(2026, 3, 14);
        Q12Builder b(2, QDateTime(tag, QTime(9, 15)), QDateTime(tag, QTime(10, 48, 19)));
        b.gerät(1, 1243.9f, 861.2f, 'C', 3).gerät(2, 1101.5f, 1012.0f, 'C', 12);
        // One reading a second from 09:15:00; the last, n = 5599, is second 38899 of the day,
        // 10:48:19, the end time given to the builder.
        for (int n = 0; n < 5600; ++n) {
            const int s = 9 * 3600 + 900 + n;
            // Every 700 readings, at n = 300, 1000 and so on up to 5200, device 1 gets 8888 in
            // place of a temperature, eight times in all, far outside the 861.2 to 1243.9 given
            // for it.
            const float a = n % 700 == 300 ? 8888.0f : float(1050 + 160 * std::sin(n / 900.0));
            b.schritt({Datensatz{0, a, s * 1000 + 250, 950}, Datensatz{0, float(1055 + 40 * std::cos(n / 1400.0)), s * 1000 + 250, 3050}});
        }
        env.schreiben(workdir::StandardDatei, b.bytes());
        signale().statusPfadSetzen(QStringLiteral("furnace-3.q12"));
        {
            // The block closes the choice window before the table is built.
            Nummer wahl(nullptr, true);
            wahl.show();
            QVERIFY(QTest::qWaitForWindowExposed(&wahl));
            Aufnehmen(&wahl, QStringLiteral("table-device-choice"));
        }
        G.AusgabeGerät = QStringLiteral("2");
        G.AufDrucker = false;
        {
            Schirm schirm;
            // Clears a maximised or full-screen state first, so the following resize takes effect
            // and the picture has a fixed size.
            schirm.setWindowState(Qt::WindowNoState);
            schirm.resize(1000, 700);
            schirm.show();
            QVERIFY(QTest::qWaitForWindowExposed(&schirm));
            QTest::qWait(30);
            Aufnehmen(&schirm, QStringLiteral("table-screen"));
        }
        // Leaves before anything is printed on a dense screen, as the printed page does not depend
        // on the screen and needs only one picture.
        if (QGuiApplication::primaryScreen()->devicePixelRatio() > 1) return;
        G.AusgabeGerät = QStringLiteral("1");
        G.AufDrucker = true;
        // In place before the table window is shown, because with AufDrucker set the window starts
        // the printing by itself.
        PdfDruckwahl wahl(env.datei(QStringLiteral("tabelle.pdf")));
        Schirm schirm;
        schirm.setWindowState(Qt::WindowNoState);
        schirm.resize(1000, 700);
        schirm.show();
        // The row choice appears some time after show(), so the test waits for it rather than
        // checking once.
        QTRY_VERIFY(schirm.findChild<QWidget*>(QStringLiteral("PAuswahl"))->isVisible());
        Aufnehmen(&schirm, QStringLiteral("table-print-rows"));
        schirm.findChild<QPushButton*>(QStringLiteral("BAuswahlOK"))->click();
        // The window hides when the printing is done, and only then is the PDF complete enough to
        // convert.
        QTRY_VERIFY(!schirm.isVisible());
        QProcess umwandeln;
        umwandeln.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"), QStringLiteral("-f"),
                                                     QStringLiteral("1"), QStringLiteral("-singlefile"), env.datei(QStringLiteral("tabelle.pdf")),
                                                     env.datei(QStringLiteral("seite"))});
        QVERIFY(umwandeln.waitForFinished(30000) && umwandeln.exitCode() == 0);
        BildAblegen(QImage(env.datei(QStringLiteral("seite.png"))), QStringLiteral("table-printed-page"));
    }

    // The text export window while it writes.
    void textexport() {
        TestEnv env;
        G.Sprache = Galeriesprache();
        G.Pfad = env.datei(QString());
        const QDate tag(2026, 3, 14);
        Q12Builder b(1, QDateTime(tag, QTime(9, 0)), QDateTime(tag, QTime(23, 0)));
        b.gerät(1, 1300, 900);
        // Four readings a second from 09:00, as 32400000 ms is nine hours. The last lies at
        // 82399750 ms, 22:53:19.75, before the end at 23:00. The large number makes the export
        // long enough to be caught at work.
        for (int n = 0; n < 200000; ++n) b.schritt(0, 32400000 + 250 * n, {float(1100 + 200 * std::sin(n / 5000.0))});
        env.schreiben(workdir::StandardDatei, b.bytes());
        env.schreiben(QStringLiteral("melt-0411.txt"), "earlier export");
        Ascii fenster;
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        fenster.findChild<QLineEdit*>(QStringLiteral("Eingabe"))->setText(QStringLiteral("melt0412.txt"));
        bool aufgenommen = false;
        QTimer wecker;
        QObject::connect(&wecker, &QTimer::timeout, &fenster, [&] {
            auto* prozent = fenster.findChild<QLabel*>(QStringLiteral("LProzent"));
            // Takes the first progress of 30 percent or more, so a skipped number does no harm.
            // text() returns a copy, so removing the percent sign leaves the label as it is.
            if (aufgenommen || !prozent->isVisible() || prozent->text().remove(u'%').toInt() < 30) return;
            // Set first for the same reason as in oeffnenBeimUmwandeln: Aufnehmen processes events
            // and would bring this timer back in here.
            aufgenommen = true;
            Aufnehmen(&fenster, QStringLiteral("export-progress"));
        });
        wecker.start(0);
        // Returns when the export is finished; the timer works during this call, and the check
        // after it fails if no picture was taken.
        fenster.exportieren();
        QVERIFY(aufgenommen);
    }

    // Both parameter-file dialogs in a folder that holds two files.
    void parameterdateien() {
        TestEnv env;
        G.Sprache = Galeriesprache();
        G.Pfad = env.datei(QString());
        env.schreiben(QStringLiteral("furnace-b.pyr"), "STYP=52\r\nST=000000\r\nGRUNDVON=600\r\nGRUNDBIS=1600\r\n");
        env.schreiben(QStringLiteral("ladle-07.pyr"), "STYP=75\r\nST=000000\r\nGRUNDVON=350\r\nGRUNDBIS=2000\r\n");
        {
            // The callback supplies the content to be saved. Nothing is saved here, so empty bytes
            // will do.
            ParSpeichern dialog([] { return QByteArray(); });
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("Eingabe")), QStringLiteral("furnace-c"));
            Aufnehmen(&dialog, QStringLiteral("parameter-file-save"));
        }
        // The callback would receive the chosen parameters; the dialog is only photographed, so it
        // ignores them.
        ParOeffnen dialog([](const Parameterdatei&) {});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.findChild<QListWidget*>(QStringLiteral("Datei1"))->setCurrentRow(1);
        Aufnehmen(&dialog, QStringLiteral("parameter-file-open"));
    }

    // The IR calculator with an optic entered and a far-side spot computed.
    void calc() {
        TestEnv env;
        G.Sprache = Galeriesprache();
        Calc fenster;
        fenster.resize(1280, 800);
        fenster.show();
        // Waits for the active window and not merely an exposed one, since the entries below need
        // the keyboard focus.
        QVERIFY(QTest::qWaitForWindowActive(&fenster));
        Eingeben(fenster.findChild<QLineEdit*>(QStringLiteral("D")), QStringLiteral("20"));
        Eingeben(fenster.findChild<QLineEdit*>(QStringLiteral("A")), QStringLiteral("1000"));
        Eingeben(fenster.findChild<QLineEdit*>(QStringLiteral("M")), QStringLiteral("2"));
        Eingeben(fenster.findChild<QLineEdit*>(QStringLiteral("A1")), QStringLiteral("2000"));
        // The expected value follows from the four entries: (20 + 2) * 2000 / 1000 - 20 = 24.
        // Checking it first makes sure that the picture shows a finished calculation.
        QCOMPARE(fenster.findChild<QLineEdit*>(QStringLiteral("M1"))->text(), QStringLiteral("24"));
        Aufnehmen(&fenster, QStringLiteral("ir-calculator"));
    }

    // The interface test after a single send and a 100-fold run.
    void schnitttest() {
        SimFixture f;
        G.Sprache = Galeriesprache();
        // Each answer is delayed a little, so the test has response times other than zero to show.
        f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200).störung.verzögerung = 10;
        f.portsÖffnen();
        Schnitttest fenster;
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        QTest::mouseClick(fenster.findChild<QPushButton*>(QStringLiteral("BSenden")), Qt::LeftButton);
        QTest::mouseClick(fenster.findChild<QPushButton*>(QStringLiteral("B100")), Qt::LeftButton);
        // The run ends before mouseClick returns, so the count can be read at once. It is 100 and
        // not 101: the single send before it is not included.
        QCOMPARE(fenster.findChild<QLabel*>(QStringLiteral("LCount"))->text(), QStringLiteral("100"));
        Aufnehmen(&fenster, QStringLiteral("interface-test"));
    }

    // The pouring-stream window of a type 06 with the mode on.
    void giessstrahl() {
        SimFixture f;
        // The mode is switched on in the device before the window reads it.
        Werkzeuggerät(f, "06", "800004").gießstrahl.an = true;
        Giessstrahl fenster;
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        fenster.lesen();
        // The measuring panel must be visible after lesen(); otherwise the picture would show the
        // window with the mode off.
        QVERIFY(fenster.findChild<QWidget*>(QStringLiteral("PMess"))->isVisible());
        Aufnehmen(&fenster, QStringLiteral("pouring-stream"));
    }

    // The video overlay with date, time and manual brightness.
    void video() {
        SimFixture f;
        SimDevice& g = Werkzeuggerät(f, "52", "002000");
        // The hex escape has to stay at the end of the literal: a following hex digit would be
        // taken as part of it.
        g.video.text = "Ladle 3 \x9D";
        Video fenster;
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        // The overlay settings are read first, then the clock. Both calls are made directly, so
        // the picture does not depend on when the window would do so itself.
        fenster.laden();
        fenster.uhrLesen();
        QVERIFY(fenster.findChild<QWidget*>(QStringLiteral("VHell"))->isVisible());
        Aufnehmen(&fenster, QStringLiteral("video-overlay"));
    }

    // The controller polling, after a few seconds of heating.
    void regler() {
        SimFixture f;
        Werkzeuggerät(f, "52", "004000");
        G.BereichAnfang(1) = QStringLiteral("600");
        G.BereichEnde(1) = QStringLiteral("1400");
        Regler fenster;
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        QApplication::processEvents();
        // Moves the test clock three seconds on, so the simulated heating progresses without a
        // real wait.
        f.uhr.vorstellen(3000);
        auto* soll = fenster.findChild<QLineEdit*>(QStringLiteral("TSoll"));
        // The entry gets the focus before the typing; 1050 lies within the range of 600 to 1400
        // set above.
        soll->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(soll, QStringLiteral("1050"));
        // A filled temperature label proves that at least one poll was answered before the
        // picture.
        QVERIFY(!fenster.findChild<QLabel*>(QStringLiteral("LTemp"))->text().isEmpty());
        Aufnehmen(&fenster, QStringLiteral("controller"));
    }

    // Shows the search for a device without any device or port: a made-up progress, attempt 86 of
    // 272, is handed straight to the window.
    void sucheInWorten() {
        TestEnv env;
        G.Sprache = Galeriesprache();
        G.AnzahlGeräte = QStringLiteral("1");
        Mess1 fenster(nullptr, false);
        fenster.resize(1280, 800);
        Suchstand stand;
        stand.baud = QStringLiteral("38400");
        stand.adresse = QStringLiteral("17");
        stand.versuch = 86;
        stand.versuche = 272;
        fenster.sucheZeigen(stand);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        Aufnehmen(&fenster, QStringLiteral("colour-bars-searching"));
    }

    void hilfe() {
        TestEnv env;
        G.Sprache = Galeriesprache();
        Hilfefenster* fenster = Hilfefenster::zeigen(QStringLiteral("mess1"));
        QVERIFY(QTest::qWaitForWindowExposed(fenster));
        Aufnehmen(fenster, QStringLiteral("help-colour-bars"));
        G.Sprache = 0;
        // The second topic goes into the window already open; the result is not needed, and the
        // picture is taken through the first pointer. The language is set to German just before,
        // whatever language the gallery runs in.
        Hilfefenster::zeigen(QStringLiteral("Schnitt"));
        Aufnehmen(fenster, QStringLiteral("help-interface-settings-german"));
        fenster->close();
    }

    void jaNein() {
        TestEnv env;
        // The question is given in German, so the language is fixed to German as well and the
        // buttons match it in every run.
        G.Sprache = 0;
        SpracheSetzen();
        JaNein fenster(QStringLiteral("Wollen Sie wirklich beenden ohne zu speichern?"), true);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        Aufnehmen(&fenster, QStringLiteral("yes-no"));
    }
};

// These tests need widgets, so the main function has to create a QApplication, which
// QTEST_GUILESS_MAIN would not.
QTEST_MAIN(TstGallery)
#include "tst_gallery.moc"

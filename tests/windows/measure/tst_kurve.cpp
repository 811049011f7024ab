#include <QtTest>

#include <QClipboard>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "core/base/Arith.h"
#include "core/base/Clock.h"
#include "core/base/Config.h"
#include "core/base/Global.h"
#include "core/base/WorkDir.h"
#include "core/base/Zeitgeber.h"
#include "core/files/Messdatei.h"
#include "core/measure/Kurvenlogik.h"
#include "core/measure/Messpuffer.h"
#include "support/Eingabe.h"
#include "support/Fenstertest.h"
#include "support/SimFixture.h"
#include "windows/measure/Grenzen.h"
#include "windows/measure/Kurve.h"
#include "windows/measure/KurvenBild.h"
#include "windows/measure/KurvenGrafik.h"
#include "windows/measure/Mess1.h"
#include "core/measure/Messoptionen.h"
#include "windows/common/WidgetDialogs.h"
#include <QMessageBox>

namespace {

// A trend window as it is after the start-up, without a running cycle.
struct Fenster {
    explicit Fenster(int geräte = 1, const QString& intervall = QStringLiteral("00:01.00")) {
        G.AnzahlGeräte = QString::number(geräte);
        G.Sprache = 1;
        G.Intervall = intervall;
        G.GrafikUnten(1) = QStringLiteral("0600");
        G.GrafikOben(1) = QStringLiteral("1400");
        fenster = new Kurve(nullptr, false);
        fenster->resize(1200, 700);
        fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenster));
        fenster->auslegen();
    }
    ~Fenster() { delete fenster; }
    template <typename T>
    T* c(const QString& name) {
        T* w = fenster->findChild<T*>(name);
        if (!w) qFatal("no control %s", qPrintable(name));
        return w;
    }
    Kurve* fenster;
};

}  // namespace

class TstKurve : public QObject {
    Q_OBJECT
private slots:
    void zweiGeraeteOhneSchwelleUndZone() {
        TestEnv env;
        Fenster f(2);
        QVERIFY(!f.c<QPushButton>(QStringLiteral("BSchwell"))->isVisible());
        QVERIFY(!f.c<QPushButton>(QStringLiteral("BBereich"))->isVisible());
        QVERIFY(f.c<QGroupBox>(QStringLiteral("FGerät(2)"))->isVisible());
        QVERIFY(f.c<QLabel>(QStringLiteral("LUnter(2)"))->isVisible());
        Fenster g(1);
        QVERIFY(g.c<QPushButton>(QStringLiteral("BSchwell"))->isVisible());
        QVERIFY(!g.c<QGroupBox>(QStringLiteral("FGerät(2)"))->isVisible());
    }

    void skalaUndZeiten() {
        TestEnv env;
        Fenster f(1, QStringLiteral("00:00.02"));
        // 600 to 1400: ticks every 100 from 700 to 1300, in LY(1) to LY(7).
        QCOMPARE(f.c<QLabel>(QStringLiteral("LY(1)"))->text(), QStringLiteral("700"));
        QCOMPARE(f.c<QLabel>(QStringLiteral("LY(7)"))->text(), QStringLiteral("1300"));
        QVERIFY(!f.c<QLabel>(QStringLiteral("LY(8)"))->isVisible());
        QCOMPARE(f.c<QLabel>(QStringLiteral("LUnter(1)"))->text(), QStringLiteral("600"));
        // At 20 ms a pixel stands for 0.05 s: the first third's end is expected
        // now + 0.05 s × a third of the graph's width.
        const int drittel = f.fenster->bild()->drittel();
        const QTime erwartet = env.uhr.jetzt().time().addSecs(qint64(std::llround(0.05 * drittel)));
        QCOMPARE(f.c<QLabel>(QStringLiteral("LZeit(1)"))->text(), erwartet.toString(QStringLiteral("h:mm:ss")));
    }

    void schwelleUeberDerGrenze() {
        TestEnv env;
        Fenster f;
        QTest::mouseClick(f.c<QPushButton>(QStringLiteral("BSchwell")), Qt::LeftButton);
        QVERIFY(f.c<QGroupBox>(QStringLiteral("FSchwell"))->isVisible());
        QVERIFY(!f.c<QPushButton>(QStringLiteral("BBeenden"))->isEnabled());
        // OK without a value is refused with a beep once an option asks for one.
        f.c<QRadioButton>(QStringLiteral("OSchwell(1)"))->click();
        QTest::mouseClick(f.c<QPushButton>(QStringLiteral("BOK")), Qt::LeftButton);
        QCOMPARE(env.dialoge.piepser, 1);
        QVERIFY(f.c<QGroupBox>(QStringLiteral("FSchwell"))->isVisible());
        // Typed above the graph's upper limit, it becomes that limit.
        Eingeben(f.c<QLineEdit>(QStringLiteral("TSchwell")), QStringLiteral("1600"));
        QCOMPARE(f.c<QLineEdit>(QStringLiteral("TSchwell"))->text(), QStringLiteral("1400"));
        QTest::mouseClick(f.c<QPushButton>(QStringLiteral("BOK")), Qt::LeftButton);
        QCOMPARE(G.Schwelle, 1400);
        QCOMPARE(G.SchwellModus, 1);
        QVERIFY(!f.c<QGroupBox>(QStringLiteral("FSchwell"))->isVisible());
        QVERIFY(f.c<QPushButton>(QStringLiteral("BBeenden"))->isEnabled());
        QVERIFY(!G.SchwellWarten);
        // "below" with a value inside the limits.
        QTest::mouseClick(f.c<QPushButton>(QStringLiteral("BSchwell")), Qt::LeftButton);
        f.c<QRadioButton>(QStringLiteral("OSchwell(2)"))->click();
        Eingeben(f.c<QLineEdit>(QStringLiteral("TSchwell")), QStringLiteral("850"));
        QTest::mouseClick(f.c<QPushButton>(QStringLiteral("BOK")), Qt::LeftButton);
        QCOMPARE(G.SchwellModus, -1);
        QCOMPARE(G.Schwelle, 850);
        QCOMPARE(G.SchwellText, QStringLiteral("850"));
    }

    void schwelleErstMitOk() {
        // What the dialog shows is not what the measurement records by until
        // OK: an option tried and a value half typed filter nothing.
        TestEnv env;
        G.SchwellModus = 0;
        G.SchwellOption = 0;
        G.SchwellText.clear();
        G.Schwelle = 0;
        Fenster f;
        QTest::mouseClick(f.c<QPushButton>(QStringLiteral("BSchwell")), Qt::LeftButton);
        QTest::mouseClick(f.c<QRadioButton>(QStringLiteral("OSchwell(1)")), Qt::LeftButton, {}, QPoint(6, 6));
        QVERIFY(f.c<QLineEdit>(QStringLiteral("TSchwell"))->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(G.SchwellModus, 0);
        QCOMPARE(G.SchwellOption, 0);
        QCOMPARE(G.SchwellText, QString());
        QTest::mouseClick(f.c<QLineEdit>(QStringLiteral("TSchwell")), Qt::LeftButton);
        f.c<QLineEdit>(QStringLiteral("TSchwell"))->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("950"));
        QCOMPARE(G.SchwellModus, 0);
        QTest::mouseClick(f.c<QPushButton>(QStringLiteral("BOK")), Qt::LeftButton);
        QCOMPARE(G.SchwellModus, 1);
        QCOMPARE(G.SchwellOption, 1);
        QCOMPARE(G.Schwelle, 950);
        QCOMPARE(G.SchwellText, QStringLiteral("950"));
        // The boxes take four characters.
        QCOMPARE(f.c<QLineEdit>(QStringLiteral("TSchwell"))->maxLength(), 4);
        QCOMPARE(f.c<QLineEdit>(QStringLiteral("TBereichVon"))->maxLength(), 4);
    }

    void zoneVerkehrtHerum() {
        TestEnv env;
        Fenster f;
        QTest::mouseClick(f.c<QPushButton>(QStringLiteral("BBereich")), Qt::LeftButton);
        auto* von = f.c<QLineEdit>(QStringLiteral("TBereichVon"));
        auto* bis = f.c<QLineEdit>(QStringLiteral("TBereichBis"));
        Eingeben(von, QStringLiteral("900"));
        QVERIFY(bis->hasFocus());  // Enter moves on
        QTest::keyClicks(bis, QStringLiteral("800"));
        QTest::mouseClick(f.c<QPushButton>(QStringLiteral("BBereichOK")), Qt::LeftButton);
        // The end below the start: a beep, and the dialog stays.
        QCOMPARE(env.dialoge.piepser, 1);
        QVERIFY(f.c<QGroupBox>(QStringLiteral("FBereich"))->isVisible());
        bis->selectAll();
        QTest::keyClicks(bis, QStringLiteral("1000"));
        QTest::mouseClick(f.c<QPushButton>(QStringLiteral("BBereichOK")), Qt::LeftButton);
        QVERIFY(!f.c<QGroupBox>(QStringLiteral("FBereich"))->isVisible());
    }

    void kurveVerschiebtAmRand() {
        // Cycles with readings: a point per cycle, and at the right edge the
        // last third moves to the left and drawing goes on from the first.
        // With "above 900" recorded, the redrawn third keeps the values above
        // and leaves out those below.
        TestEnv env;
        G.SchwellOption = 1;
        G.Schwelle = 900;
        G.SchwellText = QStringLiteral("900");
        Fenster f;
        KurvenBild* b = f.fenster->bild();
        const int drittel = b->drittel();
        const int h = b->graf->height();
        // The last third: its first half at 1000, its second half at 800.
        auto wert = [drittel](int x) { return x < 2 * drittel + drittel / 2 ? 1000.0f : 800.0f; };
        for (int n = 0; n < 3 * drittel; ++n) {
            env.uhr.vorstellen(1000);
            b->zyklusBeginn();
            b->punkt(1, wert(b->x()), false);
            b->schrittFertig();
        }
        QCOMPARE(b->x(), 3 * drittel - 1);
        const QString zeit2 = f.c<QLabel>(QStringLiteral("LZeit(2)"))->text();
        QVERIFY(!zeit2.isEmpty());
        env.uhr.vorstellen(1000);
        b->zyklusBeginn();  // the right edge
        QVERIFY2(b->x() >= drittel && b->x() <= drittel + 2, qPrintable(QString::number(b->x())));
        QCOMPARE(f.c<QLabel>(QStringLiteral("LZeit(0)"))->text(), zeit2);
        QCOMPARE(f.c<QLabel>(QStringLiteral("LZeit(2)"))->text(), QString());

        const QImage& bild = b->graf->kurven();
        const qreal dpr = bild.devicePixelRatio();
        auto gezeichnet = [&](int x, float t) {
            const int y = int(KurvenY(t, 600, 1400, h));
            for (int dy = -1; dy <= 1; ++dy)
                if (qAlpha(bild.pixel(int(x * dpr), int((y + dy) * dpr))) > 0) return true;
            return false;
        };
        // The first half of the old last third stands at the left now...
        for (int x : {2, drittel / 4, drittel / 2 - 3}) QVERIFY2(gezeichnet(x, 1000), qPrintable(QString::number(x)));
        // ...its second half, below the threshold, is not drawn.
        for (int x : {drittel / 2 + 3, 3 * drittel / 4, drittel - 4}) QVERIFY2(!gezeichnet(x, 800), qPrintable(QString::number(x)));
        // Nothing of the old first two thirds is left beyond the redrawn part.
        QVERIFY(!gezeichnet(2 * drittel, 1000));
        G.SchwellOption = 0;
        G.SchwellModus = 0;
    }

    void nachNeuemAuslegenNachgezeichnet() {
        // New limits mid-measurement: the readings so far come back in the
        // new scale, from the left edge, and the curve goes on after them.
        TestEnv env;
        Fenster f;
        KurvenBild* b = f.fenster->bild();
        Messpuffer puffer;
        for (int n = 0; n < 50; ++n) {
            Ablesung a;
            a.slot = 1;
            a.temperatur = n < 25 ? 1000.0f : 700.0f;
            a.satz.zeitMs = 36000000 + 1000 * n;
            a.beantwortet = true;
            puffer.anhängen(a);
        }
        G.GrafikUnten(1) = QStringLiteral("0500");
        G.GrafikOben(1) = QStringLiteral("1100");
        f.fenster->auslegen();
        b->nachzeichnen(puffer);
        QCOMPARE(b->x(), 49);
        QCOMPARE(f.c<QLabel>(QStringLiteral("LZeit(0)"))->text(), QStringLiteral("10:00:00"));
        const int h = b->graf->height();
        const QImage& bild = b->graf->kurven();
        const qreal dpr = bild.devicePixelRatio();
        auto gezeichnet = [&](int x, float t) {
            const int y = int(KurvenY(t, 500, 1100, h));
            for (int dy = -1; dy <= 1; ++dy)
                if (qAlpha(bild.pixel(int(x * dpr), int((y + dy) * dpr))) > 0) return true;
            return false;
        };
        QVERIFY(gezeichnet(10, 1000));
        QVERIFY(gezeichnet(40, 700));
        QVERIFY(!gezeichnet(60, 700));
        // The next reading follows at x = 50.
        env.uhr.vorstellen(1000);
        b->zyklusBeginn();
        QCOMPARE(b->x(), 50);
    }

    void kurveImBild() {
        // The curve lies where the scale says, a reading above the upper
        // limit at the graph's top edge, and nothing is drawn outside.
        TestEnv env;
        Fenster f;
        KurvenBild* b = f.fenster->bild();
        const int h = b->graf->height();
        for (float t : {1000.0f, 1000.0f, 1000.0f, 5000.0f, 5000.0f}) {
            env.uhr.vorstellen(1000);
            b->zyklusBeginn();
            b->punkt(1, t, false);
            b->schrittFertig();
        }
        const QImage& bild = b->graf->kurven();
        const qreal dpr = bild.devicePixelRatio();
        const int y1000 = int(KurvenY(1000, 600, 1400, h));
        QVERIFY(qAlpha(bild.pixel(int(1 * dpr), int(y1000 * dpr))) > 0);
        QVERIFY(qAlpha(bild.pixel(int(4 * dpr), 0)) > 0);
        QCOMPARE(bild.size(), b->graf->size() * dpr);
    }

    void grenzenDialog_data() {
        QTest::addColumn<QString>("unten");
        QTest::addColumn<QString>("oben");
        QTest::addColumn<bool>("gespeichert");
        QTest::newRow("0 und 50") << "0" << "50" << true;
        QTest::newRow("0 und 49") << "0" << "49" << false;
        QTest::newRow("-50 und 1000") << "-50" << "1000" << true;
    }
    void grenzenDialog() {
        QFETCH(QString, unten);
        QFETCH(QString, oben);
        QFETCH(bool, gespeichert);
        TestEnv env;
        G.Sprache = 1;
        G.AnzahlGeräte = QStringLiteral("1");
        Grenzen g;
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QVERIFY(!g.findChild<QGroupBox*>(QStringLiteral("Rahmen2"))->isVisible());
        Eingeben(g.findChild<QLineEdit*>(QStringLiteral("Unter1")), unten);
        QVERIFY(g.findChild<QLineEdit*>(QStringLiteral("Ober1"))->hasFocus());
        Eingeben(g.findChild<QLineEdit*>(QStringLiteral("Ober1")), oben);
        if (gespeichert) {
            // Enter in the last box goes on to OK, and Enter there accepts.
            QVERIFY(g.findChild<QPushButton*>(QStringLiteral("BOK"))->hasFocus());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else {
            QTest::mouseClick(g.findChild<QPushButton*>(QStringLiteral("BOK")), Qt::LeftButton);
        }
        QCOMPARE(g.isVisible(), !gespeichert);
        if (gespeichert) {
            QCOMPARE(G.GrafikUnten(1), arith::Vierstellig(unten));
            QVERIFY(env.lesen(workdir::KonfigDatei).contains(arith::Vierstellig(unten).toLatin1()));
        } else {
            QCOMPARE(G.GrafikUnten(1), QStringLiteral("0000"));
            QVERIFY(env.dialoge.meldungen.last().text.contains(QStringLiteral("#1: The second value must be at least 50")));
            // The close box goes all the same, storing nothing.
            g.close();
            QVERIFY(!g.isVisible());
            QCOMPARE(G.GrafikOben(1), QStringLiteral("2000"));
        }
    }

    // A "-" only where a value begins, typed or pasted: what the limits
    // store is what the next start reads back, and the configuration is not
    // rebuilt for it.
    void grenzenNurMitVorzeichenVorn() {
        TestEnv env;
        G.Sprache = 1;
        G.AnzahlGeräte = QStringLiteral("1");
        KonfigSchreiben();
        const QByteArray vorher = env.lesen(workdir::KonfigDatei);
        Grenzen g;
        g.show();
        QVERIFY(QTest::qWaitForWindowActive(&g));
        auto* unten = g.findChild<QLineEdit*>(QStringLiteral("Unter1"));
        Anklicken(unten);
        unten->selectAll();
        const int piepser = env.dialoge.piepser;
        Tippen(QStringLiteral("5-"));
        QCOMPARE(unten->text(), QStringLiteral("5"));
        QCOMPARE(env.dialoge.piepser, piepser + 1);
        // Pasted: the same rule for the whole text.
        QGuiApplication::clipboard()->setText(QStringLiteral("1-2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(unten->text(), QStringLiteral("5"));
        QCOMPARE(env.dialoge.piepser, piepser + 2);
        unten->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("-75"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(unten->text(), QStringLiteral("-75"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        Tippen(QStringLiteral("-"));
        QCOMPARE(unten->text(), QStringLiteral("-75"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::mouseClick(g.findChild<QPushButton*>(QStringLiteral("BOK")), Qt::LeftButton);
        QVERIFY(!g.isVisible());
        QCOMPARE(G.GrafikUnten(1), QStringLiteral("-075"));
        QVERIFY(env.lesen(workdir::KonfigDatei) != vorher);

        // The next start reads it as it stands.
        env.dialoge.meldungen.clear();
        const QByteArray gespeichert = env.lesen(workdir::KonfigDatei);
        KonfigLesen();
        QVERIFY(env.dialoge.meldungen.isEmpty());
        QCOMPARE(G.GrafikUnten(1), QStringLiteral("-075"));
        QCOMPARE(env.lesen(workdir::KonfigDatei), gespeichert);
    }

    void sucheZeigtRateUndAdresse() {
        TestEnv env;
        Fenster f;
        Suchstand stand;
        stand.slot = 1;
        stand.baud = QStringLiteral("9600");
        stand.adresse = QStringLiteral("07");
        f.fenster->sucheZeigen(stand);
        auto* test = f.c<QLabel>(QStringLiteral("Test"));
        QVERIFY(test->isVisible());
        QCOMPARE(test->text(), QStringLiteral("9600 07"));
        f.fenster->sucheZeigen(Suchstand{});
        QVERIFY(!test->isVisible());
    }

    // Two devices, the first light switched on, the second too 20 s later or
    // not at all: 35 s after the first both are off, each with "la0", none
    // toggled back on; the second switching on does not start the 35 s again.
    void pilotlichterGehenNach35sAus_data() {
        QTest::addColumn<bool>("zweites");
        QTest::newRow("one light") << false;
        QTest::newRow("second light 20 s later") << true;
    }
    void pilotlichterGehenNach35sAus() {
        QFETCH(bool, zweites);
        SimFixture f;
        SimDevice& g1 = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        SimDevice& g2 = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("05"), 19200);
        G.AnzahlGeräte = QStringLiteral("2");
        G.ComPort(2) = G.ComPort(1);
        G.Adresse(2) = QStringLiteral("05");
        G.Intervall = QStringLiteral("00:01.00");
        G.Erkennen = true;
        G.Sprache = 1;
        auto* fenster = new Kurve(nullptr);
        QPointer<Kurve> wache(fenster);
        Zeitgeber schritt;
        int phase = 0;
        double an = 0;
        bool zweitesAn = false, ausGewesen = false;
        QObject::connect(&schritt, &Zeitgeber::timeout, [&] {
            if (!wache) return;
            if (phase == 0 && G.AnzahlWerte >= 2) {
                QTest::mouseClick(fenster->findChild<QToolButton*>(QStringLiteral("PL(1)")), Qt::LeftButton);
                phase = 1;
            } else if (phase == 1 && g1.pilot) {
                an = uhr().ms();
                phase = 2;
            } else if (phase == 2 && zweites && !zweitesAn && uhr().ms() - an > 20000) {
                QTest::mouseClick(fenster->findChild<QToolButton*>(QStringLiteral("PL(2)")), Qt::LeftButton);
                zweitesAn = true;
            } else if (phase == 2 && uhr().ms() - an > 37000) {
                ausGewesen = !g1.pilot && !g2.pilot;
                phase = 3;
                QTest::mouseClick(fenster->findChild<QPushButton*>(QStringLiteral("BBeenden")), Qt::LeftButton);
            } else if (phase == 2 && uhr().ms() - an < 33000) {
                QVERIFY(g1.pilot);
                if (zweitesAn && uhr().ms() - an > 22000) QVERIFY(g2.pilot);
            }
        });
        schritt.start(100);
        fenster->resize(1200, 700);
        fenster->show();
        QTRY_VERIFY_WITH_TIMEOUT(!wache, 20000);
        QCOMPARE(phase, 3);
        QCOMPARE(zweitesAn, zweites);
        QVERIFY(ausGewesen);
        int la0 = 0;
        for (const QByteArray& r : f.anlage.leitung(1).rahmen) la0 += r.mid(2) == "la0";
        // Each device once at the start-up probe, once when the timer fired.
        QCOMPARE(la0, 4);
    }

    void kurveMitSimulator() {
        // The whole road: start-up, cycles drawing into the graph, a channel
        // request served between cycles, the end with the end mark.
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("06"), QStringLiteral("00"), 19200);
        G.Intervall = QStringLiteral("00:00.05");
        G.Erkennen = true;
        G.Sprache = 1;
        auto* fenster = new Kurve(nullptr);
        QPointer<Kurve> wache(fenster);
        Zeitgeber schritt;
        int phase = 0;
        QObject::connect(&schritt, &Zeitgeber::timeout, [&] {
            if (!wache) return;
            if (phase == 0 && G.AnzahlWerte >= 5) {
                fenster->findChild<QRadioButton*>(QStringLiteral("QOpt(2)"))->click();
                phase = 1;
            } else if (phase == 1 && g.kanalmodus == 2 && G.AnzahlWerte >= 20) {
                phase = 2;
                QTest::mouseClick(fenster->findChild<QPushButton*>(QStringLiteral("BBeenden")), Qt::LeftButton);
            }
        });
        schritt.start(20);
        fenster->resize(1200, 700);
        fenster->show();
        QTRY_VERIFY_WITH_TIMEOUT(!wache, 20000);
        QCOMPARE(phase, 2);
        QVERIFY(f.dialoge.meldungen.isEmpty());
        const QByteArray inhalt = f.lesen(workdir::StandardDatei);
        QCOMPARE(inhalt.back(), 'E');
        Messdatei d;
        QVERIFY(d.öffnen(f.datei(workdir::StandardDatei)));
        QCOMPARE(d.schaden(), Messdatei::Schaden::Keiner);
        QVERIFY(d.vorhanden() >= 20);
    }

    // A device that falls silent during a measurement, in either window:
    // the failure's message is on the screen once the window has gone, and
    // stays there until it is answered, saying what the file kept.
    void stummesGeraetMeldetWasBleibt_data() {
        QTest::addColumn<bool>("kurve");
        QTest::newRow("trend") << true;
        QTest::newRow("colour bars") << false;
    }
    void stummesGeraetMeldetWasBleibt() {
        QFETCH(bool, kurve);
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        g.störung.stummNach = 60;
        G.Intervall = QStringLiteral("00:00.05");
        G.Erkennen = true;
        G.Sprache = 1;
        // The program's own dialog layer, over a main window that stays.
        QWidget haupt;
        haupt.setObjectName(QStringLiteral("Haupt"));
        WidgetDialogs echte;
        echte.hauptfensterSetzen(&haupt);
        dialogsSetzen(&echte);
        QWidget* fenster = kurve ? static_cast<QWidget*>(new Kurve(&haupt)) : new Mess1(&haupt);
        QPointer<QWidget> wache(fenster);
        fenster->resize(1200, 700);
        fenster->show();
        QTRY_VERIFY_WITH_TIMEOUT(!wache, 20000);
        auto offen = [] {
            QMessageBox* gefunden = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible() && b->objectName() == u"Meldung") gefunden = b;
            return gefunden;
        };
        QTRY_VERIFY(offen());
        // Long after the window went, the message is still there.
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QMessageBox* box = offen();
        QVERIFY(box);
        const QString text = box->text();
        Messdatei d;
        QVERIFY(d.öffnen(f.datei(workdir::StandardDatei)));
        QVERIFY(d.vorhanden() >= 5);
        QVERIFY2(text.startsWith(QStringLiteral("No communication possible:")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("STANDARD.Q12 keeps its %1 readings from ").arg(d.vorhanden())), qPrintable(text));
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        QTRY_VERIFY(!offen());
        dialogsSetzen(&f.dialoge);
    }

    // Options → Reconnect in either window: a device that falls silent is
    // waited for, the window says so, and the measurement goes on into the
    // same file once it answers; no message stops it.
    void wiederverbindenImFenster_data() {
        QTest::addColumn<bool>("kurve");
        QTest::newRow("trend") << true;
        QTest::newRow("colour bars") << false;
    }
    void wiederverbindenImFenster() {
        QFETCH(bool, kurve);
        SimFixture f;
        SimDevice& g = f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        g.störung.stummNach = 60;
        G.Intervall = QStringLiteral("00:00.05");
        G.Erkennen = true;
        G.Sprache = 1;
        WiederverbindenWählen(true);
        QWidget* fenster = kurve ? static_cast<QWidget*>(new Kurve(nullptr)) : new Mess1(nullptr);
        QPointer<QWidget> wache(fenster);
        auto* test = fenster->findChild<QLabel*>(QStringLiteral("Test"));
        QVERIFY(test);
        qint64 vorher = -1;
        bool gewartet = false;
        Zeitgeber schritt;
        QObject::connect(&schritt, &Zeitgeber::timeout, [&] {
            if (!wache) return;
            if (!gewartet && test->isVisible() && test->text().startsWith(QStringLiteral("The line went away"))) {
                // The device is back.
                gewartet = true;
                vorher = G.AnzahlWerte;
                g.störung.stummNach = -1;
            } else if (gewartet && !test->isVisible() && G.AnzahlWerte >= vorher + 10) {
                QTest::mouseClick(fenster->findChild<QPushButton*>(QStringLiteral("BBeenden")), Qt::LeftButton);
            }
        });
        schritt.start(20);
        fenster->resize(1200, 700);
        fenster->show();
        QTRY_VERIFY_WITH_TIMEOUT(!wache, 30000);
        WiederverbindenWählen(false);
        QVERIFY(gewartet);
        Messdatei d;
        QVERIFY(d.öffnen(f.datei(workdir::StandardDatei)));
        QVERIFY(d.vorhanden() >= vorher + 10);
        // Only the failed transaction's own message, nothing that ended it.
        for (const auto& m : f.dialoge.meldungen) QVERIFY2(!m.text.contains(QStringLiteral("has ended")), qPrintable(m.text));
    }
};

QTEST_MAIN(TstKurve)
#include "tst_kurve.moc"

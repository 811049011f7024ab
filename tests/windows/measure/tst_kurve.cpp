#include <QtTest>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/base/Arith.h"
#include "core/base/Clock.h"
#include "core/base/Global.h"
#include "core/base/WorkDir.h"
#include "core/base/Zeitgeber.h"
#include "core/files/Messdatei.h"
#include "core/measure/Kurvenlogik.h"
#include "support/Eingabe.h"
#include "support/SimFixture.h"
#include "windows/measure/Grenzen.h"
#include "windows/measure/Kurve.h"
#include "windows/measure/KurvenBild.h"
#include "windows/measure/KurvenGrafik.h"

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
        QCOMPARE(G.Schwelle, 1400);
        QCOMPARE(G.SchwellModus, 1);
        QTest::mouseClick(f.c<QPushButton>(QStringLiteral("BOK")), Qt::LeftButton);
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
        TestEnv env;
        Fenster f;
        KurvenBild* b = f.fenster->bild();
        const int drittel = b->drittel();
        for (int n = 0; n < 3 * drittel; ++n) {
            env.uhr.vorstellen(1000);
            b->zyklusBeginn();
            b->punkt(1, 1000.0f, false);
        }
        QCOMPARE(b->x(), 3 * drittel - 1);
        env.uhr.vorstellen(1000);
        b->zyklusBeginn();  // the right edge
        QVERIFY2(b->x() >= drittel && b->x() <= drittel + 2, qPrintable(QString::number(b->x())));
        QCOMPARE(f.c<QLabel>(QStringLiteral("LZeit(2)"))->text(), QString());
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
        QTest::mouseClick(g.findChild<QPushButton*>(QStringLiteral("BOK")), Qt::LeftButton);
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
};

QTEST_MAIN(TstKurve)
#include "tst_kurve.moc"

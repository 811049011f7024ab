#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "core/base/Catalogue.h"
#include "core/base/Clock.h"
#include "core/base/Global.h"
#include "core/base/Zeitgeber.h"
#include "support/Bedienung.h"
#include "support/SimFixture.h"
#include "windows/tools/Regler.h"

namespace {

// A type 52 with a controller on line 1 (set range 600 to 1400 °C), the
// window opened for slot 1. Every frame is noted with its moment.
struct Aufbau : Bedienung {
    explicit Aufbau(bool reglerAn, const std::function<void(SimDevice&)>& vorher = {}) {
        g = &f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("52"), QStringLiteral("00"), 19200);
        g->status = QStringLiteral("004000");
        g->reglerAn = reglerAn;
        if (vorher) vorher(*g);
        f.anlage.leitung(1).protokoll = [this](const QByteArray& rahmen, const QByteArray&) {
            zeiten << qMakePair(uhr().ms(), rahmen);
        };
        f.portsÖffnen();
        G.AktGerät = 1;
        G.Adresse(1) = QStringLiteral("00");
        G.BereichAnfang(1) = QStringLiteral("600");
        G.BereichEnde(1) = QStringLiteral("1400");
        bedienen(&fenster);
        marke = zeiten.size();
    }
    QString text(const char* name) { return c<QLabel>(name)->text(); }
    // Frames since the window was up (or since `ab`) whose letters start with befehl.
    QList<QByteArray> gesendet(const QByteArray& befehl, qsizetype ab = -1) {
        QList<QByteArray> rahmen;
        for (const auto& z : zeiten) rahmen << z.second;
        return Befehle(rahmen, ab < 0 ? marke : ab, befehl);
    }

    SimFixture f;
    SimDevice* g = nullptr;
    QList<QPair<double, QByteArray>> zeiten;
    Regler fenster;
    qsizetype marke = 0;
};

}  // namespace

class TstRegler : public QObject {
    Q_OBJECT
private slots:
    // Controller off: only the output choice, and nothing is polled.
    void reglerAus() {
        Aufbau a(false);
        QVERIFY(a.c<QRadioButton>("OEinAus(0)")->isChecked());
        QVERIFY(a.c("FEinAus")->isVisible());
        QVERIFY(!a.c("FPID")->isVisible());
        a.f.uhr.vorstellen(1000);
        QVERIFY(a.gesendet("ms").isEmpty());
        QVERIFY(a.gesendet("Rp").isEmpty());
    }

    // Loading selects the output option, and for an active controller the
    // automatic option, each acting as its click: what the device is sent
    // before the window is ready.
    void ladenWieKlicks_data() {
        QTest::addColumn<bool>("reglerAn");
        QTest::addColumn<QList<QByteArray>>("rahmen");
        QTest::newRow("controller on") << true << QList<QByteArray>{"00Rs", "00Rs1", "00Rp", "00Ys1", "00Ys1", "00Rp"};
        QTest::newRow("controller off") << false << QList<QByteArray>{"00Rs", "00Rs0"};
    }
    void ladenWieKlicks() {
        QFETCH(bool, reglerAn);
        QFETCH(QList<QByteArray>, rahmen);
        Aufbau a(reglerAn);
        QList<QByteArray> beimLaden;
        for (qsizetype k = 0; k < a.marke; ++k) beimLaden << a.zeiten[k].second;
        QCOMPARE(beimLaden, rahmen);
        QCOMPARE(a.c("FPID")->isVisible(), reglerAn);
        if (reglerAn) {
            QVERIFY(a.c("BStop")->isVisible());
            QVERIFY(!a.c("BStart")->isVisible());
            QCOMPARE(a.text("RSoll"), QStringLiteral("1000.0"));
        }
    }

    // Switching to controller output: "Rs1", the parameters, then the poll.
    void einschalten() {
        Aufbau a(false);
        a.option("OEinAus(1)");
        QCOMPARE(a.gesendet("Rs1").size(), 1);
        QVERIFY(a.c("FPID")->isVisible());
        QCOMPARE(a.text("RSoll"), QStringLiteral("1000.0"));
        QCOMPARE(a.text("LCF(0)"), QStringLiteral("°C"));
        QCOMPARE(a.text("RXp"), QStringLiteral("10.0"));
        QCOMPARE(a.text("RTi"), QStringLiteral("10.00"));
        QCOMPARE(a.text("LTiMinSec"), QStringLiteral("s Ti"));
        QCOMPARE(a.text("RY"), QStringLiteral("100.0"));
        a.f.uhr.vorstellen(1000);
        const auto polls = a.gesendet("ms").size();
        QVERIFY2(polls >= 5 && polls <= 7, qPrintable(QString::number(polls)));
        QVERIFY(a.text("LTemp").endsWith(QStringLiteral("°C")));
        QVERIFY(a.text("LStell").endsWith(u'%'));
        // And off again: "Rs0", the frame hidden, the poll stopped.
        a.option("OEinAus(0)");
        QCOMPARE(a.gesendet("Rs0").size(), 1);
        QVERIFY(!a.c("FPID")->isVisible());
        QVERIFY(a.text("LTemp").isEmpty());
        const auto danach = a.gesendet("ms").size();
        a.f.uhr.vorstellen(1000);
        QCOMPARE(a.gesendet("ms").size(), danach);
    }

    // New parameters in the device's formats: set point and Ymax as 16-bit
    // hex of tenths (negative in two's complement), Ti in minutes and seconds.
    void uebernehmen() {
        Aufbau a(true);
        a.tippen("TY", QStringLiteral("-150"));
        a.tippen("TSoll", QStringLiteral("1100"));
        QCOMPARE(a.f.dialoge.piepser, 1);   // -150 is refused on leaving
        QCOMPARE(a.fokus(), QStringLiteral("TY"));
        a.tippen("TY", QStringLiteral("-50"));
        a.tippen("TSoll", QStringLiteral("1100"));
        a.tippen("TXp", QStringLiteral("5,5"));
        a.option("OTiMinSec(1)");
        QCOMPARE(a.fokus(), QStringLiteral("TTiMin"));
        a.tippen("TTiMin", QStringLiteral("2"));
        QTest::keyClick(a.c("TTiMin"), Qt::Key_Return);
        QCOMPARE(a.fokus(), QStringLiteral("TTi"));
        QTest::keyClicks(a.c("TTi"), QStringLiteral("5"));
        a.tippen("TTd", QStringLiteral("8.5"));
        QVERIFY(a.c("BÜbernehmen")->isVisible());
        const qsizetype ab = a.zeiten.size();
        a.klick("BÜbernehmen");
        QCOMPARE(a.gesendet("Yx", ab), QList<QByteArray>{"00YxFE0C"});
        QCOMPARE(a.gesendet("Xs", ab), QList<QByteArray>{"00Xs2AF8"});
        QCOMPARE(a.gesendet("Xp", ab), QList<QByteArray>{"00Xp0037"});
        QCOMPARE(a.gesendet("Ti", ab), QList<QByteArray>{"00Ti02:05"});
        QCOMPARE(a.gesendet("Td", ab), QList<QByteArray>{"00Td08.50"});
        QCOMPARE(a.text("RY"), QStringLiteral("-50.0"));
        QCOMPARE(a.text("RSoll"), QStringLiteral("1100.0"));
        QCOMPARE(a.text("RTi"), QStringLiteral("02:05"));
        QCOMPARE(a.text("LTiMinSec"), QStringLiteral("min:sec Ti"));
        QCOMPARE(a.text("RTd"), QStringLiteral("08.50"));
        QVERIFY(a.c<QLineEdit>("TSoll")->text().isEmpty());
        QVERIFY(!a.c("BÜbernehmen")->isVisible());
        QCOMPARE(a.fokus(), QStringLiteral("BSchließen"));
    }

    // A value out of range that the user clicks away from with Apply: nothing goes out.
    void uebernehmenMitFalschemWert() {
        Aufbau a(true);
        a.tippen("TSoll", QStringLiteral("1500"));
        const qsizetype ab = a.zeiten.size();
        a.klick("BÜbernehmen");
        QVERIFY(a.gesendet("Xs", ab).isEmpty());
        QVERIFY(a.gesendet("Yx", ab).isEmpty());
        QCOMPARE(a.fokus(), QStringLiteral("TSoll"));
        QVERIFY(a.f.dialoge.piepser >= 1);
    }

    // Self-tuning needs the set point 5 % of the range (40 °C) from the actual value.
    void selbstoptimierung_data() {
        QTest::addColumn<QString>("soll");
        QTest::addColumn<bool>("erlaubt");
        QTest::newRow("2 % above") << "1016" << false;
        QTest::newRow("10 % above") << "1080" << true;
    }
    void selbstoptimierung() {
        QFETCH(QString, soll);
        QFETCH(bool, erlaubt);
        Aufbau a(true, [](SimDevice& g) { g.festeAntworten.insert(QStringLiteral("ms"), "10000"); });
        a.tippen("TSoll", soll);
        QVERIFY(a.c("BSelf")->isVisible());
        const qsizetype ab = a.zeiten.size();
        a.klick("BSelf");
        if (!erlaubt) {
            QCOMPARE(a.f.dialoge.meldungen.size(), 1);
            QCOMPARE(a.f.dialoge.meldungen[0].text, T(Tx::ReglerSelbstAbgelehnt));
            QCOMPARE(a.f.dialoge.meldungen[0].titel, QStringLiteral("Self Tune"));
            QVERIFY(a.gesendet("Rt", ab).isEmpty());
            QTRY_COMPARE(a.fokus(), QStringLiteral("TSoll"));
            QVERIFY(a.c<QLineEdit>("TSoll")->text().isEmpty());
            // The focus came back with the window's activation after the
            // message: a new entry all the same, with its range hint.
            QVERIFY(a.c("LBereich")->isVisible());
            QVERIFY(a.text("LBereich").contains(QStringLiteral("1400")));
            return;
        }
        QCOMPARE(a.gesendet("Rt", ab), QList<QByteArray>{"00Rt" + QByteArray::number(qRound(soll.toDouble() * 10), 16).toUpper().rightJustified(4, '0')});
        QVERIFY(a.c("LTuning")->isVisible());
        QVERIFY(a.c("LTuneText")->isVisible());
        const QString xpVorher = a.text("RXp");
        a.f.uhr.vorstellen(2000);
        QVERIFY(a.c("LTuning")->isVisible());   // the device still tunes
        a.f.uhr.vorstellen(3000);
        QVERIFY(!a.c("LTuning")->isVisible());
        QVERIFY(a.text("RXp") != xpVorher);      // the tuned parameters are shown
        QVERIFY(a.f.dialoge.meldungen.isEmpty());
    }

    // Numbers shown and hinted take the decimal sign of the system's locale;
    // the self-tuning button is a picture in the window's language, sharp at 2x.
    void dezimalzeichenUndBild() {
        struct Deutsch {
            Deutsch() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
            ~Deutsch() { QLocale::setDefault(QLocale::c()); }
        } deutsch;
        {
            Aufbau a(true);
            QCOMPARE(a.text("RSoll"), QStringLiteral("1000,0"));
            QCOMPARE(a.text("RTi"), QStringLiteral("10,00"));
            a.f.uhr.vorstellen(500);
            QVERIFY2(a.text("LStell").contains(u','), qPrintable(a.text("LStell")));
            QVERIFY2(a.text("LTemp").contains(u','), qPrintable(a.text("LTemp")));
            a.tippen("TXp", QStringLiteral("5"));
            QVERIFY2(a.text("LBereich").contains(QStringLiteral("0,0 ... 1000,0")), qPrintable(a.text("LBereich")));
            a.tippen("TY", QStringLiteral("5"));
            QVERIFY2(a.text("LBereich").contains(QStringLiteral(" 0,1 ...  100 ")), qPrintable(a.text("LBereich")));
            a.tippen("TSoll", QStringLiteral("1080"));
            auto* self = a.c<QPushButton>("BSelf");
            QVERIFY(self->isVisible());
            QVERIFY(self->text().isEmpty());
            const QIcon bild = self->icon();
            QCOMPARE(bild.pixmap(QSize(126, 40), 2.0).devicePixelRatio(), 2.0);
            QCOMPARE(bild.pixmap(QSize(126, 40), 2.0).size(), QSize(252, 80));
            QCOMPARE(self->toolTip(), QStringLiteral("Self-tuning"));
            // In German the picture carries the German word.
            G.Sprache = 0;
            Regler fenster;
            auto* selbst = fenster.findChild<QPushButton*>(QStringLiteral("BSelf"));
            QCOMPARE(selbst->toolTip(), QStringLiteral("Selbstoptimierung"));
            QVERIFY(selbst->icon().pixmap(QSize(126, 40)).toImage() != bild.pixmap(QSize(126, 40)).toImage());
            G.Sprache = 1;
        }
    }

    // Stop clicked while a poll talks to the device: carried out after the
    // poll, about 70 ms later, never between its frames.
    void stoppWaehrendAbfrage() {
        Aufbau a(true, [](SimDevice& g) { g.störung.verzögerung = 40; });
        double geklickt = 0;
        // Timer1 polls 150 ms after loading; 20 ms into the poll the user clicks.
        Zeitgeber::einmal(170, &a.fenster, [&] {
            geklickt = uhr().ms();
            QTest::mouseClick(a.c<QPushButton>("BStop"), Qt::LeftButton);
        });
        a.f.uhr.vorstellen(1000);
        QVERIFY(geklickt > 0);
        qsizetype stopp = -1;
        for (qsizetype i = a.marke; i < a.zeiten.size(); ++i)
            if (a.zeiten[i].second.mid(2, 2) == "Xs") stopp = i;
        QVERIFY(stopp > 0);
        const double verzug = a.zeiten[stopp].first - geklickt;
        QVERIFY2(verzug >= 70 && verzug < 300, qPrintable(QString::number(verzug)));
        // The poll in progress ended with its "Rs" before the stop began.
        QCOMPARE(a.zeiten[stopp - 1].second.mid(2), QByteArray("Rs"));
        QCOMPARE(a.zeiten[stopp + 1].second.mid(2), QByteArray("Ys0000"));
        QVERIFY(a.c("BStart")->isVisible());
        QVERIFY(!a.c("BStop")->isVisible());
    }

    // Manual output: "Xs" with the device's set point, "Ys0000",
    // then the slider's position goes out after 100 ms and with every poll.
    void handbetrieb() {
        Aufbau a(true, [](SimDevice& g) { g.regler.sollCelsius = 1001.3; });
        const qsizetype ab = a.zeiten.size();
        a.option("OAuto(0)");
        QCOMPARE(a.gesendet("Xs", ab), QList<QByteArray>{"00Xs271D"});
        QVERIFY(a.gesendet("Ys", ab).contains("00Ys0000"));
        QVERIFY(a.c("VY")->isVisible());
        QVERIFY(!a.c("TSoll")->isVisible());
        QVERIFY(!a.c("BStart")->isVisible() && !a.c("BStop")->isVisible());
        const qsizetype ab2 = a.zeiten.size();
        // A click on the bar above the slider raises the output by a step of 10 %.
        auto* vy = a.c<QScrollBar>("VY");
        QTest::mouseClick(vy, Qt::LeftButton, {}, QPoint(vy->width() / 2, 20));
        QCOMPARE(-vy->value(), 10);
        a.f.uhr.vorstellen(120);
        QVERIFY(a.gesendet("Ys", ab2).contains("00Ys0064"));
        vy->setValue(-40);
        a.f.uhr.vorstellen(120);
        QVERIFY(a.gesendet("Ys", ab2).contains("00Ys0190"));
        a.f.uhr.vorstellen(1000);
        QVERIFY(a.gesendet("Ys0190", ab2).size() >= 5);
        QCOMPARE(a.text("LStell"), QStringLiteral("40.0%"));
        // Back to automatic: the entries return with Stop.
        a.option("OAuto(1)");
        QVERIFY(a.c("TSoll")->isVisible());
        QVERIFY(a.c("BStop")->isVisible());
        QVERIFY(!a.c("VY")->isVisible());
    }

    // Closing during a poll waits for it; every way out ends the poll.
    void schliessen_data() {
        QTest::addColumn<int>("weg");   // 0 button, 1 Escape, 2 close box, 3 Enter on the button
        QTest::newRow("Close") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("close box") << 2;
        QTest::newRow("Enter on Close") << 3;
    }
    void schliessen() {
        QFETCH(int, weg);
        Aufbau a(true, [](SimDevice& g) { g.störung.verzögerung = 40; });
        bool sichtbarDanach = false;
        Zeitgeber::einmal(170, &a.fenster, [&] {
            if (weg == 0) QTest::mouseClick(a.c<QPushButton>("BSchließen"), Qt::LeftButton);
            else if (weg == 1) QTest::keyClick(&a.fenster, Qt::Key_Escape);
            else if (weg == 2) a.fenster.close();
            else {
                a.c("BSchließen")->setFocus();
                QTest::keyClick(a.c("BSchließen"), Qt::Key_Return);
            }
            sichtbarDanach = a.fenster.isVisible();
        });
        a.f.uhr.vorstellen(600);
        QVERIFY(sichtbarDanach);   // put off while the poll ran
        QVERIFY(!a.fenster.isVisible());
        QVERIFY(!G.ReglerOffen);
        const auto polls = a.gesendet("ms").size();
        a.f.uhr.vorstellen(1000);
        QCOMPARE(a.gesendet("ms").size(), polls);
    }

    // A device that stops answering: one message, not one per poll.
    void geraetVerstummt() {
        Aufbau a(true);
        a.g->störung.stumm = true;
        a.f.uhr.vorstellen(5000);
        QCOMPARE(a.f.dialoge.meldungen.size(), 1);
        QVERIFY(a.fenster.isVisible());
    }
};

QTEST_MAIN(TstRegler)
#include "tst_regler.moc"

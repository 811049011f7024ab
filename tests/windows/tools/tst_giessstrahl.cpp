#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/base/Global.h"
#include "support/Bedienung.h"
#include "support/SimFixture.h"
#include "windows/common/Controls.h"
#include "windows/tools/Giessstrahl.h"

namespace {

// A type 06 in pouring-stream mode on line 1, its settings answered as given.
struct Aufbau : Bedienung {
    // The order matters: the device and its replies must be in place before the ports open, and
    // slot and address before bedienen brings up the window, which queries the device. Commands
    // listed in stumm get no reply.
    explicit Aufbau(const QMap<QString, QByteArray>& antworten, const QStringList& stumm = {}) {
        g = &f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("06"), QStringLiteral("00"), 19200);
        g->festeAntworten = antworten;
        g->störung.stummFür = stumm;
        f.portsÖffnen();
        G.AktGerät = 1;
        G.Adresse(1) = QStringLiteral("00");
        bedienen(&fenster);
        // Taken last, so the queries sent while loading lie before the mark. A test may move it
        // forward to look only at later frames.
        marke = f.anlage.leitung(1).rahmen.size();
    }
    QList<QByteArray> gesendet() { return Befehle(f.anlage.leitung(1).rahmen, marke, {}); }
    // The value typed, then the field's OK button.
    void ok(const char* feld, const char* knopf, const QString& text) {
        // The text comes first because the OK button appears only once its field has the focus.
        tippen(feld, text);
        klick(knopf);
    }

    // f stands before fenster, so the simulated line exists before the window is built and
    // outlives it.
    SimFixture f;
    SimDevice* g = nullptr;
    Giessstrahl fenster;
    qsizetype marke = 0;
};

// Replies by command. The value of "tq" is a whole number, while "tp", "tn" and "mt" count tenths:
// "05" is shown as 0.5 and "12" as 1.2. Keys with digits are settings, which the device
// acknowledges with "ok".
const QMap<QString, QByteArray> Alle = {{QStringLiteral("to"), "01"}, {QStringLiteral("tp"), "05"},
                                        {QStringLiteral("tn"), "12"}, {QStringLiteral("tq"), "40"},
                                        {QStringLiteral("mt"), "20"}, {QStringLiteral("tq05"), "ok"},
                                        {QStringLiteral("tp04"), "ok"}};

}  // namespace

class TstGiessstrahl : public QObject {
    Q_OBJECT
private slots:
    void laden() {
        Aufbau a(Alle);
        QVERIFY(a.c<QRadioButton>("OGieß(1)")->isChecked());
        QVERIFY(a.c("PGieß")->isVisible());
        QVERIFY(a.c("PMess")->isVisible());
        QCOMPARE(a.c<QLineEdit>("TStart")->text(), QStringLiteral("40"));
        QCOMPARE(a.c<QLineEdit>("TVorlauf")->text(), QStringLiteral("0.5"));
        QCOMPARE(a.c<QLineEdit>("TNachlauf")->text(), QStringLiteral("1.2"));
        QCOMPARE(a.c<QLineEdit>("TMess")->text(), QStringLiteral("2.0"));
        QVERIFY(a.f.dialoge.meldungen.isEmpty());
    }

    // The replies are judged as they come, with their CR: the measuring time
    // needs a character before it, any line shows the after-run time. "mt"
    // unanswered fails silently.
    void antwortlaengen_data() {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QByteArray>("antwort");   // "(silent)": no reply
        QTest::addColumn<bool>("gezeigt");
        QTest::addColumn<QString>("wert");
        // A lone digit still counts as tenths, so "5" is shown as 0.5.
        QTest::newRow("mt one digit") << "mt" << QByteArray("5") << true << "0.5";
        QTest::newRow("mt empty line") << "mt" << QByteArray("") << false << "";
        QTest::newRow("mt silent") << "mt" << QByteArray("(silent)") << false << "";
        QTest::newRow("tn one digit") << "tn" << QByteArray("5") << true << "0.5";
        // An empty line is a reply too: the field stays and shows zero, whereas no reply at all
        // hides it, see nachlaufOhneAntwort.
        QTest::newRow("tn empty line") << "tn" << QByteArray("") << true << "0.0";
    }
    void antwortlaengen() {
        QFETCH(QString, befehl);
        QFETCH(QByteArray, antwort);
        QFETCH(bool, gezeigt);
        QFETCH(QString, wert);
        // A copy, so the change for one row does not reach the other tests.
        QMap<QString, QByteArray> antworten = Alle;
        QStringList stumm;
        // The marker text is never sent as a reply; it puts the command on the silent list
        // instead.
        if (antwort == "(silent)") stumm << befehl;
        else antworten[befehl] = antwort;
        Aufbau a(antworten, stumm);
        const char* feld = befehl == u"mt" ? "TMess" : "TNachlauf";
        // A failed "mt" hides its whole panel PMess, while for "tn" the field and its label are
        // checked one by one.
        QCOMPARE(a.c(befehl == u"mt" ? "PMess" : "TNachlauf")->isVisible(), gezeigt);
        if (befehl == u"tn") QCOMPARE(a.c("LNachlauf")->isVisible(), gezeigt);
        if (gezeigt) QCOMPARE(a.c<QLineEdit>(feld)->text(), wert);
        // One bad reply must not take the other settings with it.
        QVERIFY(a.c("TVorlauf")->isVisible());
        QVERIFY(a.f.dialoge.meldungen.isEmpty());
    }

    // "tn" unanswered: the communication message, and the field hidden.
    void nachlaufOhneAntwort() {
        Aufbau a(Alle, {QStringLiteral("tn")});
        // Exactly one message, although the rest of the settings are still loaded.
        QCOMPARE(a.f.dialoge.meldungen.size(), 1);
        QCOMPARE(a.f.dialoge.meldungen[0].text, G.KommFehlerText);
        QVERIFY(!a.c("TNachlauf")->isVisible());
    }

    void senden_data() {
        QTest::addColumn<QByteArray>("feld");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("rahmen");   // nothing: refused with a beep
        // Tenths go out as two digits without a decimal sign: 0.4 becomes 04, and 9.9 becomes 99,
        // the largest value that fits.
        QTest::newRow("pre-run 0.4") << QByteArray("TVorlauf") << "0.4" << QByteArray("00tp04");
        QTest::newRow("comma typed") << QByteArray("TVorlauf") << "0,4" << QByteArray("00tp04");
        QTest::newRow("pre-run 9.9") << QByteArray("TVorlauf") << "9.9" << QByteArray("00tp99");
        // Ten seconds would be 100 tenths, one digit too many for the frame, so the entry is
        // refused.
        QTest::newRow("pre-run 10") << QByteArray("TVorlauf") << "10" << QByteArray();
        // The start value is sent as it is, not in tenths, and padded to two digits: 5 becomes 05.
        QTest::newRow("start 5") << QByteArray("TStart") << "5" << QByteArray("00tq05");
        QTest::newRow("after-run 2.3") << QByteArray("TNachlauf") << "2.3" << QByteArray("00tn23");
        QTest::newRow("measuring 0") << QByteArray("TMess") << "0" << QByteArray("00mt00");
    }
    void senden() {
        QFETCH(QByteArray, feld);
        QFETCH(QString, text);
        QFETCH(QByteArray, rahmen);
        Aufbau a(Alle);
        const QByteArray knopf = feld == "TStart" ? "BStartOK" : feld == "TVorlauf" ? "BVorOK" : feld == "TMess" ? "BMessOK" : "BNachOK";
        a.ok(feld.constData(), knopf.constData(), text);
        // An empty frame in the row stands for a refusal: nothing is sent, one beep sounds, and
        // the field keeps the focus with its OK button still offered.
        if (rahmen.isEmpty()) {
            QVERIFY(a.gesendet().isEmpty());
            QCOMPARE(a.f.dialoge.piepser, 1);
            QCOMPARE(a.fokus(), QString::fromLatin1(feld));
            QVERIFY(a.c(knopf.constData())->isVisible());
        } else {
            // The whole list is compared, so a setting sent twice would fail as well. Afterwards
            // the button disappears and the focus moves to BSchließen.
            QCOMPARE(a.gesendet(), QList<QByteArray>{rahmen});
            QCOMPARE(a.f.dialoge.piepser, 0);
            QVERIFY(!a.c(knopf.constData())->isVisible());
            QCOMPARE(a.fokus(), QStringLiteral("BSchließen"));
        }
    }

    // Enter acts as the OK button; letters beep and are dropped.
    void tasten() {
        Aufbau a(Alle);
        auto* t = a.c<QLineEdit>("TStart");
        t->setFocus();
        QApplication::processEvents();
        QVERIFY(a.c("BStartOK")->isVisible());
        // The loaded 40 is selected so that the 5 replaces it; the refused x must leave that
        // selection alone.
        t->selectAll();
        QTest::keyClicks(t, QStringLiteral("x5"));
        QCOMPARE(t->text(), QStringLiteral("5"));
        QCOMPARE(a.f.dialoge.piepser, 1);
        QTest::keyClick(t, Qt::Key_Return);
        QCOMPARE(a.gesendet(), QList<QByteArray>{"00tq05"});
    }

    void modus() {
        Aufbau a(Alle);
        a.option("OGieß(0)");
        QVERIFY(!a.c("PGieß")->isVisible());
        // Switching the mode sends one frame at once, without an OK button.
        QCOMPARE(a.gesendet(), QList<QByteArray>{"00to00"});
        a.option("OGieß(1)");
        QVERIFY(a.c("PGieß")->isVisible());
        QCOMPARE(a.gesendet().last(), QByteArray("00to01"));
    }

    // With the mode off the window is only a frame and a button: its title
    // still has room in the title bar, in every language.
    void titelGanz_data() {
        QTest::addColumn<int>("sprache");
        for (int s = 0; s < 5; ++s) QTest::newRow(qPrintable(QString::number(s))) << s;
    }
    void titelGanz() {
        QFETCH(int, sprache);
        // Set up by hand instead of through Aufbau, whose window member is constructed before its
        // constructor body runs. Here the language is set first and the window built afterwards.
        SimFixture f;
        f.anlage.leitung(1).gerätHinzufügen(QStringLiteral("06"), QStringLiteral("00"), 19200).festeAntworten = {
            {QStringLiteral("to"), "00"}, {QStringLiteral("tp"), "05"}, {QStringLiteral("tq"), "40"}};
        f.portsÖffnen();
        G.AktGerät = 1;
        G.Adresse(1) = QStringLiteral("00");
        G.Sprache = sprache;
        Giessstrahl fenster;
        Bedienung b;
        b.bedienen(&fenster);
        // Both buttons are awaited, so the width is measured only after the device's "00" has
        // switched the mode off.
        QTRY_VERIFY(!b.c<QRadioButton>("OGieß(1)")->isChecked() && b.c<QRadioButton>("OGieß(0)")->isChecked());
        QVERIFY(!b.c("PGieß")->isVisible());
        QVERIFY2(fenster.width() >= Titelbreite(fenster.windowTitle()),
                 qPrintable(QStringLiteral("%1: %2 px").arg(fenster.windowTitle()).arg(fenster.width())));
    }

    // Every way out: Close clicked or Enter on it, Esc, the close box.
    void wegeHinaus_data() {
        QTest::addColumn<int>("weg");
        QTest::newRow("Close") << 0;
        QTest::newRow("Enter on Close") << 1;
        QTest::newRow("Esc") << 2;
        QTest::newRow("close box") << 3;
    }
    void wegeHinaus() {
        QFETCH(int, weg);
        Aufbau a(Alle);
        QWidget* schließen = a.c("BSchließen");
        // With the focus on the button, Return triggers it, while Esc is not handled by a button
        // and passes up to the window.
        schließen->setFocus();
        if (weg == 0) a.klick("BSchließen");
        else if (weg == 1) QTest::keyClick(schließen, Qt::Key_Return);
        else if (weg == 2) QTest::keyClick(schließen, Qt::Key_Escape);
        else a.fenster.close();
        QVERIFY(!a.fenster.isVisible());
        // Leaving the window sends nothing to the device, whichever way is taken.
        QVERIFY(a.gesendet().isEmpty());
    }

    // A setting the device leaves unanswered: the communication message,
    // and the window goes on working: the next setting reaches the device.
    void einstellungOhneAntwort() {
        Aufbau a(Alle);
        // Silenced only now, after loading, so the single message expected below comes from the
        // setting and not from the first query.
        a.g->störung.stummFür = {QStringLiteral("tp")};
        a.ok("TVorlauf", "BVorOK", QStringLiteral("1.5"));
        QCOMPARE(a.f.dialoge.meldungen.size(), 1);
        QCOMPARE(a.f.dialoge.meldungen[0].text, G.KommFehlerText);
        QVERIFY(!G.Stopp);
        a.g->störung.stummFür.clear();
        // The mark moves past the failed attempt; otherwise its frames would satisfy the last
        // check even if nothing more were sent.
        a.marke = a.f.anlage.leitung(1).rahmen.size();
        a.ok("TVorlauf", "BVorOK", QStringLiteral("2.5"));
        // The count is still that of the first failure, so the second setting went through without
        // another message.
        QCOMPARE(a.f.dialoge.meldungen.size(), 1);
        QVERIFY(!a.gesendet().isEmpty());
    }
};

QTEST_MAIN(TstGiessstrahl)
#include "tst_giessstrahl.moc"

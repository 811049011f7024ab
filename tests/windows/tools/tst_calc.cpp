/*
 * Drives the Calc window through its named controls and checks its stages, focus order, results
 * and refusals. A test creates a TestEnv, then a Fenster on it, and fills D, A and M; the four
 * side boxes stay hidden until these base data are complete. Entering one side box makes the
 * window compute others, and red text tells a computed value from a typed one. Messages and beeps
 * are counted in env.dialoge, which is how the tests see whether an entry was refused.
 */
#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/base/Global.h"
#include "support/Eingabe.h"
#include "support/TestEnv.h"
#include "windows/tools/Calc.h"

namespace {

// The window under test with shortcuts to its controls. Tests declare their TestEnv before it, so
// the window is destroyed first and the reference stays valid.
struct Fenster {
    explicit Fenster(TestEnv& env) : env(env) {
        // The member calc is already constructed when this body runs, so the language is set after
        // construction but before the window is shown. The expected texts, such as "Invalid
        // Value", are the English ones.
        G.Sprache = 1;
        calc.resize(1280, 800);
        calc.show();
        calc.activateWindow();
        // QApplication reports a focus widget only while a window of the program is active, and
        // the tests depend on focus. QVERIFY would merely leave this constructor, so qFatal ends
        // the program instead.
        if (!QTest::qWaitForWindowActive(&calc)) qFatal("window not active");
    }
    QLineEdit* feld(const QString& name) { return c<QLineEdit>(name); }
    template <typename T>
    T* c(const QString& name) {
        // The search goes by object name and type together, so a control of another class also
        // counts as missing. Ending here keeps callers from having to check for null.
        T* w = calc.findChild<T*>(name);
        if (!w) qFatal("no control %s", qPrintable(name));
        return w;
    }
    // Without a focus widget the result is an empty string, so a comparison fails with a readable
    // text instead of a crash.
    QString fokus() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
    // Fills the three base boxes in the order D, A, M. The third entry completes them, and the
    // side boxes can be used afterwards.
    void basis(const QString& d, const QString& a, const QString& m) {
        Eingeben(feld(QStringLiteral("D")), d);
        Eingeben(feld(QStringLiteral("A")), a);
        Eingeben(feld(QStringLiteral("M")), m);
    }
    static bool rot(QLineEdit* f) { return f->palette().color(QPalette::Text) == QColor(Qt::red); }

    TestEnv& env;
    Calc calc;
};

// A1 and M1 are distance and spot beyond the focus, A2 and M2 the pair in front of it. Loops over
// this list cover all four side boxes.
const QStringList Seite{QStringLiteral("A1"), QStringLiteral("M1"), QStringLiteral("A2"), QStringLiteral("M2")};

}  // namespace

class TstCalc : public QObject {
    Q_OBJECT
private slots:
    // Walks once through the stages: base data, side boxes, a calculation, and a fresh entry that
    // clears it.
    void stufen() {
        TestEnv env;
        Fenster f(env);
        QCOMPARE(f.calc.windowTitle(), QStringLiteral("IR Calc"));
        QCOMPARE(f.fokus(), QStringLiteral("D"));
        QVERIFY(f.c<QLabel>(QStringLiteral("Label3"))->isVisible());
        QVERIFY(!f.c<QPushButton>(QStringLiteral("BOK"))->isVisible());
        QVERIFY(!f.c<QPushButton>(QStringLiteral("BBerechnen"))->isVisible());
        for (const QString& n : Seite) QVERIFY2(!f.feld(n)->isVisible(), qPrintable(n));

        Eingeben(f.feld(QStringLiteral("D")), QStringLiteral("20"));
        QCOMPARE(f.fokus(), QStringLiteral("A"));
        Eingeben(f.feld(QStringLiteral("A")), QStringLiteral("1000"));
        // The last of the three: OK is offered.
        QCOMPARE(f.fokus(), QStringLiteral("M"));
        QVERIFY(f.c<QPushButton>(QStringLiteral("BOK"))->isVisible());
        // Typed with plain key clicks so that M keeps the focus and the click on OK completes the
        // base data. Eingeben on the last open box would already move on to A1, as
        // basisReihenfolge shows.
        QTest::keyClicks(f.feld(QStringLiteral("M")), QStringLiteral("2"));
        QTest::mouseClick(f.c<QPushButton>(QStringLiteral("BOK")), Qt::LeftButton);

        QVERIFY(!f.c<QLabel>(QStringLiteral("Label3"))->isVisible());
        QVERIFY(!f.c<QPushButton>(QStringLiteral("BOK"))->isVisible());
        for (const QString& n : Seite) QVERIFY2(f.feld(n)->isVisible(), qPrintable(n));
        QCOMPARE(f.fokus(), QStringLiteral("A1"));
        QVERIFY(env.dialoge.meldungen.isEmpty());

        // Typing offers Calculate; it computes the box being left and goes.
        QTest::keyClicks(f.feld(QStringLiteral("A1")), QStringLiteral("2000"));
        auto* berechnen = f.c<QPushButton>(QStringLiteral("BBerechnen"));
        QVERIFY(berechnen->isVisible());
        QTest::mouseClick(berechnen, Qt::LeftButton);
        QApplication::processEvents();
        QVERIFY(!berechnen->isVisible());
        // Beyond the focus the spot is (D + M) * a1 / a - D, here 22 * 2000 / 1000 - 20 = 24.
        QCOMPARE(f.feld(QStringLiteral("M1"))->text(), QStringLiteral("24"));
        QVERIFY(Fenster::rot(f.feld(QStringLiteral("M1"))));
        QCOMPARE(f.fokus(), QStringLiteral("Picture1"));

        // Entering the far side again empties both, the entered one in black.
        f.feld(QStringLiteral("M1"))->setFocus();
        QApplication::processEvents();
        QVERIFY(f.feld(QStringLiteral("A1"))->text().isEmpty());
        QVERIFY(f.feld(QStringLiteral("M1"))->text().isEmpty());
        QVERIFY(!Fenster::rot(f.feld(QStringLiteral("M1"))));
    }

    // Each base box hands the focus to the first of the others still without a number.
    void basisReihenfolge_data() {
        QTest::addColumn<QStringList>("eingaben");   // box=text
        QTest::addColumn<QString>("fokus");
        QTest::newRow("D zuerst") << QStringList{"D=20"} << "A";
        QTest::newRow("A zuerst") << QStringList{"A=1000"} << "M";
        // D is empty as well, yet A comes first; after A the search likewise tries M before D. The
        // order therefore depends on the box being left.
        QTest::newRow("M zuerst") << QStringList{"M=2"} << "A";
        QTest::newRow("A nach M") << QStringList{"M=2", "A=1000"} << "D";
        QTest::newRow("M nach A und D") << QStringList{"A=1000", "D=20", "M=2"} << "A1";
    }
    void basisReihenfolge() {
        QFETCH(QStringList, eingaben);
        QFETCH(QString, fokus);
        TestEnv env;
        Fenster f(env);
        // Each entry is split at its first equals sign into box name and text. The list order
        // matters, because only the focus after the last entry is checked.
        for (const QString& e : eingaben) Eingeben(f.feld(e.section(u'=', 0, 0)), e.section(u'=', 1));
        QCOMPARE(f.fokus(), fokus);
        QVERIFY(env.dialoge.meldungen.isEmpty());
    }

    // A side box entered with D=20, a=1000, M=2: the results in red.
    void berechnen_data() {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("erwartet");   // box=text of every red box
        QTest::newRow("a1") << "A1" << "2000" << QStringList{"M1=24"};
        // In front of the focus the spot is D - (D - M) * a2 / a, here 20 - 18 * 500 / 1000 = 11.
        QTest::newRow("a2") << "A2" << "500" << QStringList{"M2=11"};
        // A spot of 24 is wider than D = 20, so it occurs only beyond the focus and A2 and M2 stay
        // out of the list.
        QTest::newRow("M1") << "M1" << "24" << QStringList{"A1=2000"};
        // A spot of 10 lies between M and D and so occurs on both sides: 30 * 1000 / 22 = 1363.6
        // gives 1364, and 10 * 1000 / 18 = 555.6 gives 556.
        QTest::newRow("M1 auch nah") << "M1" << "10" << QStringList{"A1=1364", "M2=10", "A2=556"};
        QTest::newRow("M1 mit Komma") << "M1" << "12,25" << QStringList{"A1=1466", "M2=12.25", "A2=431"};
        QTest::newRow("M2 auch fern") << "M2" << "11" << QStringList{"A2=500", "M1=11", "A1=1409"};
    }
    void berechnen() {
        QFETCH(QString, feld);
        QFETCH(QString, text);
        QFETCH(QStringList, erwartet);
        TestEnv env;
        Fenster f(env);
        f.basis(QStringLiteral("20"), QStringLiteral("1000"), QStringLiteral("2"));
        Eingeben(f.feld(feld), text);
        QVERIFY(env.dialoge.meldungen.isEmpty());
        QVERIFY(!Fenster::rot(f.feld(feld)));
        // A decimal comma is a point once the box is left.
        QCOMPARE(f.feld(feld)->text(), QString(text).replace(u',', u'.'));
        // Collects every other red box, so a result that is missing and one that should not be
        // there both fail the comparison.
        QStringList rote;
        for (const QString& n : Seite)
            if (n != feld && Fenster::rot(f.feld(n))) rote << n + u'=' + f.feld(n)->text();
        // The boxes are gathered in the order of Seite while the rows list them differently, so
        // both lists are sorted first.
        rote.sort();
        erwartet.sort();
        QCOMPARE(rote, erwartet);
    }

    // A value on the wrong side of the focus: the message, the focus back,
    // nothing computed. An empty box passes silently.
    void ablehnen_data() {
        QTest::addColumn<QStringList>("basis");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("abgelehnt");
        const QStringList optik{"20", "1000", "2"};
        QTest::newRow("a1 vor dem Fokus") << optik << "A1" << "800" << true;
        QTest::newRow("a2 hinter dem Fokus") << optik << "A2" << "1200" << true;
        // The limit itself is refused: M is the spot at the focus, and the M1 box takes only spots
        // beyond it.
        QTest::newRow("M1 gleich M") << optik << "M1" << "2" << true;
        QTest::newRow("M2 über D") << optik << "M2" << "25" << true;
        // With M = 25 wider than D = 10 the beam widens towards the focus, so M2 must lie between
        // 10 and 25: 30 is refused, 20 in the next row accepted.
        QTest::newRow("M2 30 bei M über D") << QStringList{"10", "500", "25"} << "M2" << "30" << true;
        QTest::newRow("M2 20 bei M über D") << QStringList{"10", "500", "25"} << "M2" << "20" << false;
        QTest::newRow("a1 leer") << optik << "A1" << "" << false;
    }
    void ablehnen() {
        QFETCH(QStringList, basis);
        QFETCH(QString, feld);
        QFETCH(QString, text);
        QFETCH(bool, abgelehnt);
        TestEnv env;
        Fenster f(env);
        f.basis(basis[0], basis[1], basis[2]);
        Eingeben(f.feld(feld), text);
        if (!abgelehnt) {
            QVERIFY(env.dialoge.meldungen.isEmpty());
            QCOMPARE(f.fokus(), QStringLiteral("Picture1"));
            return;
        }
        // Exactly one message: putting the focus back must not judge the same value a second time.
        QCOMPARE(env.dialoge.meldungen.size(), 1);
        QCOMPARE(env.dialoge.meldungen[0].text, QStringLiteral("Invalid Value"));
        QCOMPARE(env.dialoge.meldungen[0].symbol, Symbol::Keins);
        // Back where the message stood over it, once the window has the activation again.
        QTRY_COMPARE(f.fokus(), feld);
        // The refused text stays in the box for correction.
        QCOMPARE(f.feld(feld)->text(), text);
        for (const QString& n : Seite) QVERIFY2(!Fenster::rot(f.feld(n)), qPrintable(n));
        QVERIFY(!f.c<QPushButton>(QStringLiteral("BBerechnen"))->isVisible());
    }

    void basisAblehnen() {
        TestEnv env;
        Fenster f(env);
        Eingeben(f.feld(QStringLiteral("D")), QStringLiteral("0"));
        QCOMPARE(env.dialoge.meldungen.size(), 1);
        QCOMPARE(env.dialoge.meldungen[0].text, QStringLiteral("Invalid Value"));
        QTRY_COMPARE(f.fokus(), QStringLiteral("D"));
        // OK while the base data are incomplete only beeps.
        Eingeben(f.feld(QStringLiteral("D")), QStringLiteral("20"));
        Eingeben(f.feld(QStringLiteral("A")), QStringLiteral("1000"));
        // The earlier steps may have beeped already, so only the increase is compared.
        const int piepser = env.dialoge.piepser;
        f.feld(QStringLiteral("M"))->setFocus();
        QApplication::processEvents();
        QTest::mouseClick(f.c<QPushButton>(QStringLiteral("BOK")), Qt::LeftButton);
        QCOMPARE(env.dialoge.piepser, piepser + 1);
        QVERIFY(!f.feld(QStringLiteral("A1"))->isVisible());
    }

    // Distances take whole millimetres, spots and the aperture a decimal mark.
    void tasten_data() {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("tasten");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("piepser");
        // The comma stays as typed while the box has the focus; it turns into a point only on
        // leaving, which berechnen checks.
        QTest::newRow("D Komma") << "D" << "1,5" << "1,5" << 0;
        // The comma is dropped with one beep and the digits around it close up, so "1,5" becomes
        // 15.
        QTest::newRow("A ohne Komma") << "A" << "1,5" << "15" << 1;
        QTest::newRow("M Punkt") << "M" << "2.5x" << "2.5" << 1;
    }
    void tasten() {
        QFETCH(QString, feld);
        QFETCH(QString, tasten);
        QFETCH(QString, text);
        QFETCH(int, piepser);
        TestEnv env;
        Fenster f(env);
        f.feld(feld)->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(f.feld(feld), tasten);
        QCOMPARE(f.feld(feld)->text(), text);
        QCOMPARE(env.dialoge.piepser, piepser);
    }
};

// The Q_OBJECT class is defined in this .cpp, so the moc file must be included here for its
// meta-object code to be compiled.
QTEST_MAIN(TstCalc)
#include "tst_calc.moc"

/*
 * Drives the save and open dialogs for .pyr parameter files in a test folder and checks their
 * texts, messages and the bytes on disk. A case first builds a TestEnv and points G.Pfad at its
 * folder; the dialogs list and write there. Speicher and Oeffner then show their dialog on
 * construction and press its buttons as a user would. Speicher counts how often the file text is
 * asked for and Oeffner records what was handed on, so a refusal can be told from a performed
 * action. Messages and questions collect in env.dialoge, where the answers are laid in beforehand.
 */
#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "core/base/Global.h"
#include "core/params/Parameterdatei.h"
#include "support/TestEnv.h"
#include "windows/params/ParOeffnen.h"
#include "windows/params/ParSpeichern.h"

namespace {

// Content the open dialog accepts, since its first line starts with "STYP=". Through Oeffner it
// comes out as "52|1A2B3C".
const QByteArray Gut("STYP=52\r\nST=1A2B3C\r\nGRUNDVON=600\r\nGRUNDBIS=1600\r\nREMI=95\r\nRT90=2\r\n");

// Searches children at any depth by object name and type. A miss ends the whole run through
// qFatal, so callers use the pointer without a check.
template <typename T = QWidget>
T* Kind(QWidget* fenster, const QString& name) {
    T* w = fenster->findChild<T*>(name);
    if (!w) qFatal("no control %s", qPrintable(name));
    return w;
}

// The save dialog with a text builder that counts its calls.
struct Speicher {
    // The builder reaches gebaut and text through this. Both are declared before dialog, so they
    // are initialised before it and destroyed after it.
    Speicher() : dialog([this] {
        ++gebaut;
        return text;
    }) {
        dialog.show();
    }
    // Types the name, presses OK; true when the dialog closed.
    bool speichernAls(const QString& name) {
        // setText replaces the whole content, including the "*" the field starts with, so the name
        // needs no clearing first.
        Kind<QLineEdit>(&dialog, QStringLiteral("Eingabe"))->setText(name);
        QTest::mouseClick(Kind<QPushButton>(&dialog, QStringLiteral("BOK")), Qt::LeftButton);
        // A closed dialog does not prove that a file was written: it also closes when the
        // overwrite question is answered with No.
        return !dialog.isVisible();
    }
    QByteArray text = "STYP=52\r\nST=000000\r\n";
    // Stays 0 as long as the dialog refuses or the user declines, which shows that the text is
    // built only for a file about to be written.
    int gebaut = 0;
    ParSpeichern dialog;
};

// Records each file the dialog hands on as type and status. An empty list after OK means that
// nothing was applied.
struct Oeffner {
    Oeffner() : dialog([this](const Parameterdatei& p) { angewandt << p.typcode + u'|' + p.status; }) { dialog.show(); }
    // Chooses the file in the list and presses OK; true when the dialog closed.
    bool öffnen(const QString& datei) {
        // An empty name leaves the list untouched, to press OK with no file chosen.
        if (!datei.isEmpty()) {
            auto* liste = Kind<QListWidget>(&dialog, QStringLiteral("Datei1"));
            const auto treffer = liste->findItems(datei, Qt::MatchExactly);
            if (treffer.isEmpty()) qFatal("no file %s", qPrintable(datei));
            liste->setCurrentItem(treffer.first());
            // Current and selected are separate states in Qt's item views, so both are set, as a
            // click would do.
            treffer.first()->setSelected(true);
        }
        QTest::mouseClick(Kind<QPushButton>(&dialog, QStringLiteral("BOK")), Qt::LeftButton);
        return !dialog.isVisible();
    }
    QStringList angewandt;
    ParOeffnen dialog;
};

// Returns the names in the order shown, so comparing the result checks filter and sorting at once.
QStringList Dateien(QWidget* dialog) {
    QStringList l;
    auto* liste = Kind<QListWidget>(dialog, QStringLiteral("Datei1"));
    for (int i = 0; i < liste->count(); ++i) l << liste->item(i)->text();
    return l;
}

}  // namespace

class TstParDialoge : public QObject {
    Q_OBJECT
private slots:
    void beschriftung_data() {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("speichern");
        QTest::addColumn<QString>("oeffnen");
        QTest::addColumn<QString>("dateiLabel");
        QTest::newRow("deutsch") << 0 << "Parameter Speichern" << "Parameter-Datei öffnen" << "Datei: (*.pyr)";
        QTest::newRow("englisch") << 1 << "Save parameters" << "Open parameter file" << "File: (*.pyr)";
    }
    void beschriftung() {
        QFETCH(int, sprache);
        QFETCH(QString, speichern);
        QFETCH(QString, oeffnen);
        QFETCH(QString, dateiLabel);
        TestEnv env;
        G.Sprache = sprache;
        G.Pfad = env.datei(QString());
        Speicher s;
        Oeffner o;
        QCOMPARE(s.dialog.objectName(), QStringLiteral("ParSpeichern"));
        QCOMPARE(s.dialog.windowTitle(), speichern);
        QCOMPARE(Kind<QLabel>(&s.dialog, QStringLiteral("Label4"))->text(), QStringLiteral(".pyr"));
        // The field starts with "*", which speichernNamen expects to be refused just like an empty
        // name.
        QCOMPARE(Kind<QLineEdit>(&s.dialog, QStringLiteral("Eingabe"))->text(), QStringLiteral("*"));
        QCOMPARE(o.dialog.objectName(), QStringLiteral("ParÖffnen"));
        QCOMPARE(o.dialog.windowTitle(), oeffnen);
        QCOMPARE(Kind<QLabel>(&o.dialog, QStringLiteral("Label3"))->text(), dateiLabel);
        // Both dialogs use the same object names for lists, path label and buttons, which lets the
        // helpers look up "Datei1" and "BOK" in either one.
        for (QWidget* d : {static_cast<QWidget*>(&s.dialog), static_cast<QWidget*>(&o.dialog)})
            for (const char* name : {"Datei1", "Verzeichnis1", "Laufwerk1", "Aktu_Verz", "BOK", "BAbbrechen"})
                QVERIFY2(d->findChild<QWidget*>(QString::fromLatin1(name)), name);
    }

    void speichernNamen_data() {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("datei");  // empty: refused with the warning
        // The rows fix how a name is completed: "results" gets the extension added, "a.txt" has
        // its own replaced instead of becoming "a.txt.pyr", and "X.PyR" stays as typed because the
        // extension is compared without regard to case.
        QTest::newRow("Stern") << "*" << "";
        QTest::newRow("leer") << "" << "";
        QTest::newRow("ohne Endung") << "results" << "results.pyr";
        QTest::newRow("andere Endung") << "a.txt" << "a.pyr";
        QTest::newRow("gemischte Schreibung") << "X.PyR" << "X.PyR";
    }
    void speichernNamen() {
        QFETCH(QString, eingabe);
        QFETCH(QString, datei);
        TestEnv env;
        G.Sprache = 1;
        G.Pfad = env.datei(QString());
        Speicher s;
        const bool zu = s.speichernAls(eingabe);
        // A refusal leaves the dialog open with one warning, asks for no text and creates no file.
        if (datei.isEmpty()) {
            QVERIFY(!zu);
            QCOMPARE(env.dialoge.meldungen.size(), 1);
            QCOMPARE(env.dialoge.meldungen[0].text, QStringLiteral("Please type filename!"));
            QCOMPARE(env.dialoge.meldungen[0].symbol, Symbol::Warnung);
            QCOMPARE(s.gebaut, 0);
            QVERIFY(QDir(env.datei(QString())).entryList(QDir::Files).isEmpty());
            return;
        }
        QVERIFY(zu);
        QVERIFY(env.dialoge.meldungen.isEmpty());
        // The completed name is written back to the field, so "results" reads "results.pyr" after
        // saving.
        QCOMPARE(Kind<QLineEdit>(&s.dialog, QStringLiteral("Eingabe"))->text(), datei);
        QCOMPARE(s.gebaut, 1);
        // The whole listing is compared, so a second file, for instance one under the name as
        // typed, would fail here.
        QCOMPARE(QDir(env.datei(QString())).entryList(QDir::Files), QStringList{datei});
        QCOMPARE(env.lesen(datei), s.text);
        QVERIFY(!env.dialoge.busy);
    }

    void ueberschreiben() {
        TestEnv env;
        G.Sprache = 1;
        G.Pfad = env.datei(QString());
        env.schreiben(QStringLiteral("ofen.pyr"), "alt");
        // The answer has to be there before OK is pressed, because the question is asked during
        // the click.
        env.dialoge.antworten = {false};
        {
            Speicher nein;
            QVERIFY(nein.speichernAls(QStringLiteral("ofen")));
            QCOMPARE(env.dialoge.fragen, QStringList{QStringLiteral("File exists already. Overwrite?")});
            QCOMPARE(nein.gebaut, 0);  // the device is not asked for a file that is not written
            QCOMPARE(env.lesen(QStringLiteral("ofen.pyr")), QByteArray("alt"));
        }
        env.dialoge.antworten = {true};
        Speicher ja;
        // A click on a file takes its name without the extension; a double click saves.
        auto* liste = Kind<QListWidget>(&ja.dialog, QStringLiteral("Datei1"));
        QCOMPARE(Dateien(&ja.dialog), QStringList{QStringLiteral("ofen.pyr")});
        // The click goes to the viewport, since the list paints its items there and visualItemRect
        // gives viewport coordinates.
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(0)).center());
        QCOMPARE(Kind<QLineEdit>(&ja.dialog, QStringLiteral("Eingabe"))->text(), QStringLiteral("ofen"));
        // Emitted by hand because it depends on the platform's style whether a single or a double
        // click activates an item.
        emit liste->itemActivated(liste->item(0));
        QVERIFY(!ja.dialog.isVisible());
        // The count runs over both dialogs: one question answered with No, one with Yes.
        QCOMPARE(env.dialoge.fragen.size(), 2);
        QCOMPARE(env.lesen(QStringLiteral("ofen.pyr")), ja.text);
    }

    void schreibfehler() {
        // A folder of the file's name: the write fails, the dialog stays open for another name.
        TestEnv env;
        G.Sprache = 1;
        G.Pfad = env.datei(QString());
        QVERIFY(QDir(env.datei(QString())).mkdir(QStringLiteral("ofen.pyr")));
        // Yes stands ready in case the dialog asks about the existing name; the case does not
        // check whether it asks.
        env.dialoge.antworten = {true};
        Speicher s;
        QVERIFY(!s.speichernAls(QStringLiteral("ofen")));
        QCOMPARE(env.dialoge.meldungen.size(), 1);
        QCOMPARE(env.dialoge.meldungen[0].symbol, Symbol::Fehler);
        QVERIFY2(env.dialoge.meldungen[0].text.startsWith(QStringLiteral("The file %1 cannot be written").arg(env.datei(QStringLiteral("ofen.pyr")))),
                 qPrintable(env.dialoge.meldungen[0].text));
        // After the failure both buttons must work again and the busy state must be gone, or the
        // user could neither retry nor cancel.
        QVERIFY(Kind<QPushButton>(&s.dialog, QStringLiteral("BOK"))->isEnabled());
        QVERIFY(Kind<QPushButton>(&s.dialog, QStringLiteral("BAbbrechen"))->isEnabled());
        QVERIFY(!env.dialoge.busy);
    }

    void oeffnen_data() {
        QTest::addColumn<QString>("datei");  // empty: none chosen
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QStringList>("angewandt");
        QTest::newRow("keine gewählt") << "" << "Please select file!" << QStringList{};
        QTest::newRow("gute Datei") << "ofen.pyr" << "" << QStringList{"52|1A2B3C"};
        QTest::newRow("Endung groß") << "ALT.PYR" << "" << QStringList{"52|1A2B3C"};
        QTest::newRow("keine Parameterdatei") << "brief.pyr" << "The file %1 is not a parameter file: its first line does not start with \"STYP=\"." << QStringList{};
        QTest::newRow("leer") << "leer.pyr" << "The file %1 is empty and not a parameter file." << QStringList{};
    }
    void oeffnen() {
        QFETCH(QString, datei);
        QFETCH(QString, meldung);
        QFETCH(QStringList, angewandt);
        TestEnv env;
        G.Sprache = 1;
        G.Pfad = env.datei(QString());
        env.schreiben(QStringLiteral("ofen.pyr"), Gut);
        // ALT.PYR must be listed despite its capitals, while messung.q12 must not, although its
        // content is good: the list goes by extension alone. The letter and the empty file are
        // listed too and are refused only on OK.
        env.schreiben(QStringLiteral("ALT.PYR"), Gut);
        env.schreiben(QStringLiteral("brief.pyr"), "Liebe Kollegen,\r\nanbei die Werte.\r\nGruß\r\nOtto\r\n");
        env.schreiben(QStringLiteral("leer.pyr"), "");
        env.schreiben(QStringLiteral("messung.q12"), Gut);
        Oeffner o;
        QCOMPARE(Dateien(&o.dialog), (QStringList{"ALT.PYR", "brief.pyr", "leer.pyr", "ofen.pyr"}));
        const bool zu = o.öffnen(datei);
        QCOMPARE(o.angewandt, angewandt);
        // The dialog closes exactly when a file was applied; after a warning it stays for another
        // choice.
        QCOMPARE(zu, !angewandt.isEmpty());
        if (meldung.isEmpty()) {
            QVERIFY(env.dialoge.meldungen.isEmpty());
        } else {
            QCOMPARE(env.dialoge.meldungen.size(), 1);
            // Only texts with a %1 go through arg(), which warns at run time when the marker is
            // missing.
            QCOMPARE(env.dialoge.meldungen[0].text, meldung.contains(u"%1") ? meldung.arg(env.datei(datei)) : meldung);
            QCOMPARE(env.dialoge.meldungen[0].symbol, Symbol::Warnung);
            QVERIFY(Kind<QPushButton>(&o.dialog, QStringLiteral("BOK"))->isEnabled());
        }
        QVERIFY(!env.dialoge.busy);
    }

    void doppelklickOeffnet() {
        TestEnv env;
        G.Pfad = env.datei(QString());
        env.schreiben(QStringLiteral("ofen.pyr"), Gut);
        Oeffner o;
        auto* liste = Kind<QListWidget>(&o.dialog, QStringLiteral("Datei1"));
        // A real double click makes the row current before activating it, so the bare signal gets
        // the same state.
        liste->setCurrentRow(0);
        emit liste->itemActivated(liste->item(0));
        QCOMPARE(o.angewandt, QStringList{"52|1A2B3C"});
        QVERIFY(!o.dialog.isVisible());
    }

    void verzeichnisBleibt() {
        // Where one dialog ends, the next begins.
        TestEnv env;
        G.Pfad = env.datei(QString());
        QVERIFY(QDir(env.datei(QString())).mkdir(QStringLiteral("oefen")));
        env.schreiben(QStringLiteral("oefen/ofen1.pyr"), Gut);
        {
            Oeffner o;
            auto* verzeichnisse = Kind<QListWidget>(&o.dialog, QStringLiteral("Verzeichnis1"));
            const auto treffer = verzeichnisse->findItems(QStringLiteral("oefen"), Qt::MatchEndsWith);
            QCOMPARE(treffer.size(), 1);
            emit verzeichnisse->itemActivated(treffer.first());
            // Activating the folder is enough to change G.Pfad; OK is not pressed. The save dialog
            // built next starts from that path and writes ofen2.pyr there.
            QCOMPARE(G.Pfad, env.datei(QStringLiteral("oefen")));
            QCOMPARE(Kind<QLabel>(&o.dialog, QStringLiteral("Aktu_Verz"))->text(), env.datei(QStringLiteral("oefen")));
        }
        Speicher s;
        QCOMPARE(Dateien(&s.dialog), QStringList{QStringLiteral("ofen1.pyr")});
        QVERIFY(s.speichernAls(QStringLiteral("ofen2")));
        QCOMPARE(env.lesen(QStringLiteral("oefen/ofen2.pyr")), s.text);
    }
};

// The Q_OBJECT class lives in this .cpp, so its moc output has to be included at the end.
QTEST_MAIN(TstParDialoge)
#include "tst_pardialoge.moc"

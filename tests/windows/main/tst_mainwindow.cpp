/*
 * Drives the main window and the windows it opens as a user would, by menu actions, tool buttons
 * and keys, and reads the outcome from labels, the global state G, the configuration file and the
 * scripted dialogs of the test environment. Fenster writes a configuration, loads the main window
 * from it and counts requests to end the program in place of ending it. Calls that open a modal
 * window block, so the steps to be taken inside them are put on a timer beforehand. Measurement,
 * save and end callbacks are replaced where a test needs to see just whether they were reached.
 */
#include <QtTest>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>

#include "core/base/Config.h"
#include "core/base/Global.h"
#include "windows/main/Haupt.h"
#include "core/measure/Messoptionen.h"
#include "windows/measure/Kurve.h"
#include "windows/measure/Mess1.h"
#include "windows/tools/Regler.h"
#include "windows/common/Hilfefenster.h"
#include "windows/common/JaNein.h"
#include "windows/common/Pictures.h"
#include "windows/main/StatusLine.h"
#include "windows/main/Titel.h"
#include "core/base/WorkDir.h"
#include "core/Programm.h"
#include "core/base/Endsignale.h"
#include "core/files/Messdatei.h"
#include "core/files/Messdateien.h"
#include "core/files/Messdateisperre.h"
#include "core/link/Verbindung.h"
#include "support/SimFixture.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include "support/Eingabe.h"
#include "support/Fenstertest.h"
#include "support/TestEnv.h"

namespace {

// A main window after a start with a prepared configuration.
struct Fenster {
    // The configuration has to be in the working directory before laden reads it. The environment
    // must be created before this object and outlive it, as the tests do by declaring env first.
    explicit Fenster(TestEnv& env, QStringList zeilen = StandardKonfigZeilen()) {
        env.schreiben(workdir::KonfigDatei, KonfigText(zeilen));
        // Ending is counted here, so the test process goes on and a test can check whether and how
        // often the program would have ended.
        haupt.ProgrammEnde = [this] { ++enden; };
        haupt.laden({.kalibrieren = false, .titelZeigen = false});
        haupt.show();
        // Active as a program's window is when it has started.
        haupt.activateWindow();
        // Key and focus checks need the active window; being shown is not enough for a control to
        // receive the focus.
        QVERIFY(QTest::qWaitForWindowActive(&haupt));
    }
    template <typename T>
    T* finde(const QString& name) {
        // Gives null when no child has both this type and this name. Members of a group carry
        // their index in the name, as in MOptionen(7).
        return haupt.findChild<T*>(name);
    }
    Haupt haupt;
    int enden = 0;
};

}  // namespace

class TstMainWindow : public QObject {
    Q_OBJECT
private slots:
    void startMitKonfiguration() {
        TestEnv env;
        QStringList zeilen = StandardKonfigZeilen();
        zeilen[6] = QStringLiteral(" 0 ");  // reminder off
        zeilen[5] = QStringLiteral("2");
        Fenster f(env, zeilen);
        QCOMPARE(f.haupt.windowTitle(), QStringLiteral("Calorvue   Ver. 3.17"));
        QVERIFY(env.dialoge.meldungen.isEmpty());
        QVERIFY(!f.finde<QAction>(QStringLiteral("MOptionen(7)"))->isChecked());
        QCOMPARE(f.finde<QMenu>(QStringLiteral("DateiMenue"))->title(), QStringLiteral("&File"));
        QVERIFY(f.finde<QLabel>(QStringLiteral("ComG2"))->isVisible());
        QCOMPARE(f.finde<QLabel>(QStringLiteral("StatusBaud"))->text(), QStringLiteral("19200 baud"));
        // Windows that are there enable their menu items and tool buttons.
        QVERIFY(f.finde<QAction>(QStringLiteral("MOptionen(9)"))->isEnabled());
        QVERIFY(f.finde<QToolButton>(QStringLiteral("PRech"))->isEnabled());
        QVERIFY(f.finde<QToolButton>(QStringLiteral("PPyro"))->isEnabled());
    }

    void pyrometerNurEinmal() {
        // A click while the parameter window is being opened is ignored.
        TestEnv env;
        Fenster f(env);
        int geöffnet = 0;
        // The callback presses the button and triggers the menu item again while the first call is
        // still running. Without a lock in the main window it would call itself without end; with
        // it the count stays at 1.
        f.haupt.PyroZeigen = [&] {
            ++geöffnet;
            f.finde<QToolButton>(QStringLiteral("PPyro"))->click();
            f.finde<QAction>(QStringLiteral("PyrometerMenue"))->trigger();
        };
        f.finde<QToolButton>(QStringLiteral("PPyro"))->click();
        QCOMPARE(geöffnet, 1);
    }

    void ersterStartFragtNachSprache() {
        TestEnv env;
        // No configuration is written here, unlike in Fenster: a missing file is what makes this a
        // first start.
        Haupt haupt;
        haupt.ProgrammEnde = [] {};
        bool rahmenGesehen = false;
        // Set before laden, which waits in its own event loop until a language is chosen. The
        // click below ends that wait; without it the test would hang there.
        QTimer::singleShot(100, [&] {
            Titel* titel = haupt.titel();
            QVERIFY(titel);
            rahmenGesehen = titel->sprachwahlSichtbar();
            // Nothing else has happened yet: only the warning of the rebuild.
            QCOMPARE(env.dialoge.meldungen.size(), 1);
            QTest::mouseClick(titel->findChild<QCheckBox*>(QStringLiteral("Sprache(1)")), Qt::LeftButton);
        });
        haupt.laden({.kalibrieren = false, .titelZeigen = true});
        // Checked right after laden with no waiting, so the timer must have fired inside it.
        QVERIFY(rahmenGesehen);
        QCOMPARE(G.Sprache, 1);
        QVERIFY(!haupt.titel()->sprachwahlSichtbar());
        // The choice is stored at once: language 1 is the first line of the new file.
        QVERIFY(env.lesen(workdir::KonfigDatei).startsWith(" 1 \r\n"));
        QCOMPARE(haupt.findChild<QMenu*>(QStringLiteral("MessungMenue"))->title(), QStringLiteral("&Measurement"));
    }

    // Types a single digit into each of the three fields and checks how the empty place is filled:
    // 05 and 07 for minutes and seconds, but 30 for the hundredths.
    void intervallErgaenzt() {
        TestEnv env;
        Fenster f(env);
        f.haupt.optionenMenü(1);
        auto* mm = f.finde<QLineEdit>(QStringLiteral("Maskemm"));
        auto* ss = f.finde<QLineEdit>(QStringLiteral("Maskess"));
        auto* xx = f.finde<QLineEdit>(QStringLiteral("Maskexx"));
        QTRY_VERIFY(mm->hasFocus());
        // The button that opens the entry is locked while the entry is open, and freed when it
        // closes by OK or Esc.
        QVERIFY(!f.finde<QToolButton>(QStringLiteral("PZeit"))->isEnabled());
        // Clearing leaves an empty mask, and the cursor position then decides which of the two
        // places the digit takes.
        auto tippen = [](QLineEdit* feld, int position, char ziffer) {
            feld->clear();
            feld->setCursorPosition(position);
            QTest::keyClick(feld, ziffer);
        };
        // The 5 stands in the tens place with the ones place empty, yet it counts as 5 minutes:
        // Return turns it into 05, not 50.
        tippen(mm, 0, '5');
        QCOMPARE(mm->displayText(), QStringLiteral("5_"));
        QTest::keyClick(mm, Qt::Key_Return);
        QVERIFY(ss->hasFocus());
        QCOMPARE(mm->text(), QStringLiteral("05"));
        tippen(ss, 1, '7');
        QTest::keyClick(ss, Qt::Key_Return);
        QCOMPARE(ss->text(), QStringLiteral("07"));
        // Behind the decimal point the place matters: a 3 in the first place is three tenths, so
        // it becomes 30 hundredths and the interval reads 05:07.30.
        tippen(xx, 0, '3');
        // Return in the last field confirms the whole entry: the interval is taken over, written
        // to the file and the frame closed, with no click on OK.
        QTest::keyClick(xx, Qt::Key_Return);
        QCOMPARE(G.Intervall, QStringLiteral("05:07.30"));
        QVERIFY(env.lesen(workdir::KonfigDatei).contains("\r\n05:07.30\r\n"));
        QVERIFY(!f.finde<QWidget>(QStringLiteral("RahmenZeit"))->isVisible());
        QVERIFY(f.finde<QToolButton>(QStringLiteral("PZeit"))->isEnabled());
        QCOMPARE(f.finde<QLabel>(QStringLiteral("StatusIntervall"))->text(), QStringLiteral("05:07.30"));
        QVERIFY(env.dialoge.meldungen.isEmpty());
    }

    void sekundenUeber59Abgelehnt() {
        TestEnv env;
        QStringList zeilen = StandardKonfigZeilen();
        // Language 0 is German, which the text of the warning below depends on.
        zeilen[0] = QStringLiteral(" 0 ");
        Fenster f(env, zeilen);
        f.haupt.optionenMenü(1);
        auto* ss = f.finde<QLineEdit>(QStringLiteral("Maskess"));
        Anklicken(ss);
        ss->setText(QStringLiteral("75"));
        QTest::keyClick(ss, Qt::Key_Return);  // moving on to the hundredths checks the seconds
        QCOMPARE(env.dialoge.meldungen.size(), 1);
        QCOMPARE(env.dialoge.meldungen[0].text, QStringLiteral("Maximal 59 erlaubt!"));
        QCOMPARE(env.dialoge.piepser, 1);
        // The focus returns to the seconds with the refused text selected, so the next digit typed
        // replaces it. This can happen after the key event, hence the waiting checks.
        QTRY_VERIFY(ss->hasFocus());
        QTRY_COMPARE(ss->selectedText(), QStringLiteral("75"));
        // OK refuses it as well, and the interval stays.
        QTest::mouseClick(f.finde<QPushButton>(QStringLiteral("BZeitOK")), Qt::LeftButton);
        QCOMPARE(G.Intervall, QStringLiteral("00:01.00"));
        QVERIFY(f.finde<QWidget>(QStringLiteral("RahmenZeit"))->isVisible());
        QCOMPARE(env.dialoge.meldungen.size(), 2);
        // Esc leaves the entry as it was.
        QTRY_VERIFY(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!f.finde<QWidget>(QStringLiteral("RahmenZeit"))->isVisible());
        QCOMPARE(G.Intervall, QStringLiteral("00:01.00"));
        QVERIFY(f.finde<QToolButton>(QStringLiteral("PZeit"))->isEnabled());
    }

    // Seconds of 75 typed, then the interface settings opened from the menu:
    // the entry waits while another window has the focus, and no warning
    // comes up over the new window; it comes when the entry is confirmed.
    void intervallWartetAufAnderesFenster() {
        TestEnv env;
        Fenster f(env);
        f.haupt.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.haupt));
        f.haupt.optionenMenü(1);
        auto* ss = f.finde<QLineEdit>(QStringLiteral("Maskess"));
        Anklicken(ss);
        // With the old value selected, the typed digits replace it and do not fill up the mask
        // around it.
        ss->selectAll();
        Tippen(QStringLiteral("75"));
        QMenu* menü = f.haupt.findChild<QMenu*>(QStringLiteral("OptionenMenue"));
        QAction* schnitt = nullptr;
        // The item is found by its object name, because its text changes with the language.
        for (QAction* a : menü ? menü->actions() : QList<QAction*>())
            if (a->objectName() == u"MOptionen(0)") schnitt = a;
        QVERIFY(menü && schnitt);
        // -1 stands for a window that has not been reached yet, so that 0 can mean it was reached
        // and no warning had come.
        qsizetype meldungenImFenster = -1;
        // Asks again every 5 ms until the settings window is both modal and active, since a
        // warning raised by the loss of focus could come up until then. It re-arms itself by
        // reference and so must live until it has run through.
        std::function<void()> imFenster = [&] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m || m->objectName() != u"Schnitt" || QApplication::activeWindow() != m) {
                QTimer::singleShot(5, imFenster);
                return;
            }
            meldungenImFenster = env.dialoge.meldungen.size();
            m->close();
        };
        // Queued before the click on the menu item, which opens a modal window and returns after
        // that window has closed.
        QTimer::singleShot(0, imFenster);
        // The item is clicked in the open menu, not triggered, so that the focus leaves the
        // seconds field the way it does for a user.
        menü->popup(f.haupt.mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(menü));
        QTest::mouseClick(menü, Qt::LeftButton, {}, menü->actionGeometry(schnitt).center());
        QTRY_VERIFY(meldungenImFenster >= 0);
        QCOMPARE(meldungenImFenster, 0);
        // Closing the settings window hands the focus back, and that must not bring the warning
        // either.
        QCOMPARE(env.dialoge.meldungen.size(), 0);
        // Confirmed now: the warning, the interval as it was.
        QTRY_VERIFY(f.finde<QWidget>(QStringLiteral("RahmenZeit"))->isVisible());
        QTest::mouseClick(f.finde<QPushButton>(QStringLiteral("BZeitOK")), Qt::LeftButton);
        QCOMPARE(env.dialoge.meldungen.size(), 1);
        QCOMPARE(env.dialoge.meldungen[0].text, QStringLiteral("59 is the maximum allowed value!"));
        QCOMPARE(G.Intervall, QStringLiteral("00:01.00"));
        // Back into the entry, and Esc leaves it as it was.
        Anklicken(ss);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!f.finde<QWidget>(QStringLiteral("RahmenZeit"))->isVisible());
    }

    void beendenMitErinnerung_data() {
        QTest::addColumn<int>("erinnerung");
        QTest::addColumn<bool>("gespeichert");
        QTest::addColumn<QList<bool>>("antworten");
        QTest::addColumn<int>("fragen");
        QTest::addColumn<int>("enden");
        // With the reminder off an unsaved measurement is no obstacle: no question, and the
        // program ends.
        QTest::newRow("erinnerung aus") << int(Falsch) << false << QList<bool>{} << 0 << 1;
        QTest::newRow("gespeichert") << int(Wahr) << true << QList<bool>{} << 0 << 1;
        // Answering no to leaving without saving keeps the program running: one question, no end.
        QTest::newRow("nein bleibt") << int(Wahr) << false << QList<bool>{false} << 1 << 0;
        QTest::newRow("ja endet") << int(Wahr) << false << QList<bool>{true} << 1 << 1;
    }
    void beendenMitErinnerung() {
        QFETCH(int, erinnerung);
        QFETCH(bool, gespeichert);
        QFETCH(QList<bool>, antworten);
        QFETCH(int, fragen);
        QFETCH(int, enden);
        TestEnv env;
        Fenster f(env);
        G.Erinnerung = erinnerung;
        G.Gespeichert = gespeichert;
        env.dialoge.antworten = antworten;
        QTest::mouseClick(f.finde<QToolButton>(QStringLiteral("PEnd")), Qt::LeftButton);
        QCOMPARE(env.dialoge.fragen.size(), fragen);
        QCOMPARE(f.enden, enden);
        if (fragen > 0) {
            QCOMPARE(env.dialoge.fragen[0], QStringLiteral("Do you really want to exit without storing?"));
            // No is the preselected button here, so a hasty Enter does not throw the measurement
            // away.
            QCOMPARE(env.dialoge.neinZuerst[0], true);
        }
        // In two of the three rows that end, the flag was false before, so ending itself has to
        // set it.
        if (enden > 0) QVERIFY(G.Gespeichert);
    }

    void schliessenFragtImMeldungsfenster() {
        TestEnv env;
        Fenster f(env);
        G.Gespeichert = false;
        env.dialoge.antworten = {false};
        // close gives false when the window refuses to close, which is how a no reaches the
        // caller. The title bar's close takes the same question as the end button.
        QVERIFY(!f.haupt.close());
        QCOMPARE(f.enden, 0);
        env.dialoge.antworten = {true};
        QVERIFY(f.haupt.close());
        QCOMPARE(f.enden, 1);
    }

    void messungNachUngespeicherter() {
        TestEnv env;
        Fenster f(env);
        int gespeichert = 0;
        QList<int> gemessen;
        f.haupt.SpeichernZeigen = [&] { ++gespeichert; };
        f.haupt.Messfenster = {[&] { gemessen << 0; }, [&] { gemessen << 1; }};
        G.MessungVorhanden = 1;
        G.Gespeichert = false;

        // Yes leads to saving and stops there: the measurement asked for is not started, and the
        // main window stays usable for another try.
        env.dialoge.antworten = {true};
        f.haupt.messungMenü(0);
        QCOMPARE(gespeichert, 1);
        QVERIFY(gemessen.isEmpty());
        QCOMPARE(env.dialoge.fragen.value(0), QStringLiteral("Store last measurement before starting a new one?"));
        // Yes is preselected here, the other way round from the question on leaving: in both cases
        // the preselected answer is the one that keeps the data.
        QCOMPARE(env.dialoge.neinZuerst.value(0), false);
        QVERIFY(f.haupt.isEnabled());

        // No gives up the old measurement, so the second kind starts at once without a save.
        env.dialoge.antworten = {false};
        f.haupt.messungMenü(1);
        QCOMPARE(gemessen, QList<int>{1});
        QVERIFY(G.Erkennen);
        QVERIFY(!f.haupt.isEnabled());  // until the measurement window closes

        // With the reminder off nobody asks.
        f.haupt.setEnabled(true);
        G.Erinnerung = Falsch;
        f.haupt.messungMenü(0);
        // Still the two questions from before, although the last measurement counts as unsaved.
        QCOMPARE(env.dialoge.fragen.size(), 2);
        QCOMPARE(gemessen, (QList<int>{1, 0}));
    }

    void fremdeMessungWirdErfragt_data() {
        QTest::addColumn<QString>("wann");   // when the file with readings appeared
        QTest::addColumn<int>("werte");
        QTest::addColumn<int>("fragen");
        // Recorded before the start and never saved: a logger's measurement,
        // the program's own that was killed or ended by a logout.
        QTest::newRow("vor dem start") << "vorher" << 3 << 1;
        QTest::newRow("vor dem start, gespeichert") << "vorher gespeichert" << 3 << 0;
        // A file with a header and no readings holds nothing that could be lost, so there is no
        // question.
        QTest::newRow("vor dem start, ohne werte") << "vorher" << 0 << 0;
        QTest::newRow("danach, mit werten") << "danach" << 3 << 1;
        QTest::newRow("danach, ohne werte") << "danach" << 0 << 0;
    }
    void fremdeMessungWirdErfragt() {
        // Readings that no save or open of the program put into the folder's
        // file (calorvue-cli log, a measurement of the program that ended
        // unsaved) are asked about before the colour-bar button's
        // measurement replaces them, as the program's own would be.
        QFETCH(QString, wann);
        QFETCH(int, werte);
        QFETCH(int, fragen);
        TestEnv env;
        // A header of 99 bytes, then 11 bytes for each reading: 3 readings make 132 bytes, and
        // none leaves the bare header.
        QByteArray datei(99, ' ');
        datei[0] = '1';
        datei += QByteArray(11 * werte, '\0');
        if (wann.startsWith(u"vorher")) env.schreiben(workdir::StandardDatei, datei);
        if (wann == u"vorher gespeichert") {
            // Saved by the program that ran before; this one starts afresh.
            MessungGespeichert();
            // The reset stands for the end of one process and the start of the next. The scripted
            // dialogs are installed again after it, so that questions still arrive in env.dialoge.
            ProgrammZurücksetzen();
            dialogsSetzen(&env.dialoge);
        }
        Fenster f(env);
        // Written after the main window was loaded, as by another program that records into the
        // folder while this one is open.
        if (wann == u"danach") env.schreiben(workdir::StandardDatei, datei);
        int gespeichert = 0;
        QList<int> gemessen;
        // Saving has to be recorded here as the real save does it; otherwise the second click
        // would ask again.
        f.haupt.SpeichernZeigen = [&] {
            ++gespeichert;
            MessungGespeichert();
        };
        f.haupt.Messfenster = {[&] { gemessen << 0; }, [&] { gemessen << 1; }};
        env.dialoge.antworten = {true};
        QToolButton* knopf = f.finde<QToolButton>(QStringLiteral("PCelsi"));
        QTest::mouseClick(knopf, Qt::LeftButton);
        QCOMPARE(env.dialoge.fragen.size(), fragen);
        QCOMPARE(gespeichert, fragen);
        // The click leads either to the question, answered with yes and a save, or to the
        // measurement, so the two counts add up to 1.
        QCOMPARE(gemessen.size(), 1 - fragen);
        if (fragen == 0) return;
        QCOMPARE(env.dialoge.fragen[0], QStringLiteral("Store last measurement before starting a new one?"));
        // Saved: asked no more, also after a new start.
        QTest::mouseClick(knopf, Qt::LeftButton);
        QCOMPARE(env.dialoge.fragen.size(), 1);
        QCOMPARE(gemessen, QList<int>{0});
        f.haupt.setEnabled(true);
        // Takes up the saved state once more as a new start does. The file is unchanged since the
        // save, so the next click must not ask.
        GesichertenStandAnnehmen();
        QTest::mouseClick(knopf, Qt::LeftButton);
        QCOMPARE(env.dialoge.fragen.size(), 1);
    }

    void signalEndetMessungWieIhrKnopf_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM, a logout") << int(SIGTERM);
        QTest::newRow("SIGHUP, the terminal went") << int(SIGHUP);
        QTest::newRow("SIGINT, Ctrl+C") << int(SIGINT);
    }
    void signalEndetMessungWieIhrKnopf() {
        // The desktop program measuring when the session ends: the
        // measurement ends as its end button ends it (every reading in the
        // file under a header that counts them, the device unlocked, the
        // port closed), then the program ends, without a question.
        QFETCH(int, signal);
        SimFixture env;
        env.anlage.leitung(1).gerätHinzufügen(QStringLiteral("06"), QStringLiteral("00"), 19200);
        QStringList zeilen = StandardKonfigZeilen();
        // An interval of 0.05 s, so the five readings waited for below are there within a fraction
        // of a second.
        zeilen[1] = QStringLiteral("00:00.05");
        env.schreiben(workdir::KonfigDatei, KonfigText(zeilen));
        Haupt haupt;
        int enden = 0;
        haupt.ProgrammEnde = [&] { ++enden; };
        Endsignale signale;
        // The same link as in the running program: the arrival of a signal is turned into a call
        // on the main window, which then ends the measurement and itself.
        QObject::connect(&signale, &Endsignale::angekommen, &haupt, [&] { haupt.aufSignalEnden(); });
        haupt.laden({.kalibrieren = false, .titelZeigen = false});
        haupt.show();
        QVERIFY(QTest::qWaitForWindowExposed(&haupt));
        // The signal comes while the measurement runs: the window's cycle
        // runs the events, nested in the click.
        QTimer sitzungsende;
        QObject::connect(&sitzungsende, &QTimer::timeout, &haupt, [&] {
            // Five readings make sure that the signal meets a measurement in full run and that the
            // file has something to count.
            if (G.AnzahlWerte < 5) return;
            // Stopped before the signal is raised. A second one during the handling would end the
            // whole test process, as the next test shows.
            sitzungsende.stop();
            ::raise(signal);
        });
        sitzungsende.start(10);
        QTest::mouseClick(haupt.findChild<QToolButton*>(QStringLiteral("PCelsi")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(enden, 1, 20000);
        QVERIFY(G.AnzahlWerte >= 5);
        QVERIFY(!Messdateien::instanz().messungLäuft);
        QVERIFY(!Comm(1).offen());
        const QList<QByteArray>& rahmen = env.anlage.leitung(1).rahmen;
        // The frame that unlocks the keys of the device at address 00; it has to go out before the
        // port is closed.
        QVERIFY(rahmen.contains("00lk0"));
        Messdatei d;
        QVERIFY(d.öffnen(env.datei(workdir::StandardDatei)));
        QCOMPARE(d.schaden(), Messdatei::Schaden::Keiner);
        // The file is opened afresh: its count must match the readings taken, so nothing was lost
        // between the last reading and the end.
        QCOMPARE(d.vorhanden(), G.AnzahlWerte);
        QVERIFY(env.dialoge.fragen.isEmpty());
    }

    void zweitesSignalEndetSofort() {
        // While the first is being handled, a second signal ends the process
        // as the signal itself would. In a child of the test's own.
        int rohr[2];
        QVERIFY(::pipe(rohr) == 0);
        // The second signal kills its process, so it is raised in a child and the parent reads how
        // that child ended.
        const pid_t kind = ::fork();
        // No one in the child takes the number out of the pipe, so the first signal stays
        // unanswered when the second comes. The exit with 0 is reached just if the second did not
        // kill, and skips the cleanup that belongs to the parent.
        if (kind == 0) {
            Endsignale::Einrichten(rohr[1]);
            ::raise(SIGTERM);
            ::raise(SIGTERM);
            ::_exit(0);
        }
        ::close(rohr[1]);
        int status = 0;
        QCOMPARE(::waitpid(kind, &status, 0), kind);
        // Tells a death by signal from a normal exit; a child that came through to its exit with 0
        // would fail here.
        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(WTERMSIG(status), SIGTERM);
        char nummer = 0;
        // The first signal was caught and left its number as one byte in the pipe. The parent has
        // closed its own writing end, so without that byte the read would give 0 and not block.
        QCOMPARE(::read(rohr[0], &nummer, 1), ssize_t(1));
        QCOMPARE(int(nummer), int(SIGTERM));
        ::close(rohr[0]);
    }

    void startOhneMessungIstNichtsZuSpeichern() {
        // Starting a measurement window is not yet a measurement: until its
        // first reading there is nothing to save and nobody is asked.
        TestEnv env;
        Fenster f(env);
        // A window that opens and records nothing, as when the user closes it before the first
        // reading.
        f.haupt.Messfenster[0] = [] {};
        f.haupt.messungMenü(0);
        QCOMPARE(G.MessungVorhanden, 0);
        QVERIFY(G.Gespeichert);
        f.haupt.setEnabled(true);
        QVERIFY(f.haupt.beenden());
        QVERIFY(env.dialoge.fragen.isEmpty());
        QCOMPARE(f.enden, 1);
    }

    // The letters for yes cover several languages at once (j, y, o and s) and work in either case,
    // whatever language is set; n is no.
    void jaNeinTasten_data() {
        QTest::addColumn<QString>("tasten");
        QTest::addColumn<bool>("neinZuerst");
        QTest::addColumn<bool>("ja");
        QTest::newRow("n") << "n" << false << false;
        QTest::newRow("N") << "N" << true << false;
        QTest::newRow("j") << "j" << true << true;
        QTest::newRow("Y") << "Y" << false << true;
        QTest::newRow("o") << "o" << true << true;
        QTest::newRow("s") << "s" << false << true;
        // The first three keys must leave the question open; the n at the end then answers it.
        QTest::newRow("andere zuerst") << "xq1n" << false << false;
    }
    void jaNeinTasten() {
        QFETCH(QString, tasten);
        QFETCH(bool, neinZuerst);
        QFETCH(bool, ja);
        TestEnv env;
        G.Sprache = 1;
        JaNein fenster(QStringLiteral("Frage?"), neinZuerst);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenster));
        auto* bJa = fenster.findChild<QPushButton*>(QStringLiteral("BJa"));
        auto* bNein = fenster.findChild<QPushButton*>(QStringLiteral("BNein"));
        QCOMPARE(bJa->text(), QStringLiteral("&Yes"));
        // No is the default button in both orders; neinZuerst decides just where the focus starts.
        QVERIFY(bNein->isDefault());
        QWidget* fokus = neinZuerst ? static_cast<QWidget*>(bNein) : bJa;
        QTRY_VERIFY(fokus->hasFocus());
        // Runs over the keys before the last one. For a single letter there are none, and the loop
        // is skipped.
        for (int i = 0; i < tasten.size() - 1; ++i) {
            QTest::keyClicks(fokus, tasten.mid(i, 1));
            QVERIFY(fenster.isVisible());  // other keys do nothing
        }
        QTest::keyClicks(fokus, tasten.right(1));
        QVERIFY(!fenster.isVisible());
        QCOMPARE(fenster.antwort(), ja);
    }

    void jaNeinEnterUndEsc_data() {
        QTest::addColumn<bool>("neinZuerst");
        QTest::addColumn<int>("taste");
        QTest::addColumn<int>("ergebnis");  // 1 yes, 0 no, -1 still open
        // Enter answers with the button that has the focus, so it gives yes here although No is
        // the default button.
        QTest::newRow("enter auf ja") << false << int(Qt::Key_Return) << 1;
        QTest::newRow("enter des ziffernblocks auf ja") << false << int(Qt::Key_Enter) << 1;
        QTest::newRow("enter auf nein") << true << int(Qt::Key_Return) << 0;
        // Esc gives no answer: the question stays open until one of the buttons or letters is
        // used. A plain dialog would close on it.
        QTest::newRow("esc auf ja") << false << int(Qt::Key_Escape) << -1;
        QTest::newRow("esc auf nein") << true << int(Qt::Key_Escape) << -1;
    }
    void jaNeinEnterUndEsc() {
        QFETCH(bool, neinZuerst);
        QFETCH(int, taste);
        QFETCH(int, ergebnis);
        TestEnv env;
        JaNein fenster(QStringLiteral("Frage?"), neinZuerst);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenster));
        QWidget* fokus = fenster.findChild<QPushButton*>(neinZuerst ? QStringLiteral("BNein") : QStringLiteral("BJa"));
        QTRY_VERIFY(fokus->hasFocus());
        QTest::keyClick(fokus, Qt::Key(taste));
        QCOMPARE(fenster.isVisible(), ergebnis < 0);
        if (ergebnis >= 0) QCOMPARE(fenster.antwort(), ergebnis == 1);
    }

    // Tab goes from Yes to No and back to Yes, so the focus cannot leave the two answers.
    void jaNeinFokusBleibtImPaar() {
        TestEnv env;
        JaNein fenster(QStringLiteral("Frage?"), false);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenster));
        auto* bJa = fenster.findChild<QPushButton*>(QStringLiteral("BJa"));
        auto* bNein = fenster.findChild<QPushButton*>(QStringLiteral("BNein"));
        QTRY_VERIFY(bJa->hasFocus());
        QTest::keyClick(bJa, Qt::Key_Tab);
        QVERIFY(bNein->hasFocus());
        QTest::keyClick(bNein, Qt::Key_Tab);
        QVERIFY(bJa->hasFocus());
    }

    void spracheUmschalten() {
        TestEnv env;
        Fenster f(env);
        // The change takes effect without a restart: menus, tool tips and labels of the open
        // window are set anew and the choice is written to the file.
        f.finde<QAction>(QStringLiteral("MSprache(0)"))->trigger();
        QCOMPARE(f.finde<QMenu>(QStringLiteral("DateiMenue"))->title(), QStringLiteral("&Datei"));
        QCOMPARE(f.finde<QAction>(QStringLiteral("MMessung(0)"))->text(), QStringLiteral("&Farb-Balken"));
        QCOMPARE(f.finde<QToolButton>(QStringLiteral("PEnd"))->toolTip(), QStringLiteral("Programm beenden"));
        QCOMPARE(f.finde<QLabel>(QStringLiteral("Nummer1"))->text(), QStringLiteral("Gerät #1:"));
        QVERIFY(env.lesen(workdir::KonfigDatei).startsWith(" 0 \r\n"));
        f.finde<QAction>(QStringLiteral("MSprache(2)"))->trigger();
        QCOMPARE(f.finde<QMenu>(QStringLiteral("OptionenMenue"))->title(), QStringLiteral("&Programmation"));
        QCOMPARE(f.finde<QLabel>(QStringLiteral("Nummer2"))->text(), QStringLiteral("Appareil N°2:"));
    }

    void anzahlGeraete() {
        TestEnv env;
        Fenster f(env);
        auto* knopf = f.finde<QToolButton>(QStringLiteral("PAnzahl"));
        // Threshold settings made for one device. Going up to two devices must clear them, while
        // going back to one must not.
        G.SchwellText = QStringLiteral("1000");
        G.SchwellOption = 1;
        G.SchwellModus = 2;
        QTest::mouseClick(knopf, Qt::LeftButton);
        QCOMPARE(G.AnzahlGeräte, QStringLiteral("2"));
        QVERIFY(G.SchwellText.isEmpty());
        QCOMPARE(G.SchwellOption, 0);
        QCOMPARE(G.SchwellModus, 0);
        QVERIFY(f.finde<QLabel>(QStringLiteral("AdrG2"))->isVisible());
        // The number of devices stands directly above the reminder, which is written as -1 when
        // on.
        QVERIFY(env.lesen(workdir::KonfigDatei).contains("\r\n2\r\n-1 \r\n"));
        // Back to one device: the thresholds stay as they are.
        G.SchwellText = QStringLiteral("900");
        QTest::mouseClick(knopf, Qt::LeftButton);
        QCOMPARE(G.AnzahlGeräte, QStringLiteral("1"));
        QCOMPARE(G.SchwellText, QStringLiteral("900"));
        QVERIFY(!f.finde<QLabel>(QStringLiteral("AdrG2"))->isVisible());
    }

    void erinnerungUmschalten() {
        TestEnv env;
        Fenster f(env);
        auto* eintrag = f.finde<QAction>(QStringLiteral("MOptionen(7)"));
        QVERIFY(eintrag->isChecked());
        eintrag->trigger();
        QVERIFY(!eintrag->isChecked());
        // The item, the global value and the line in the file change together; off is written as
        // 0.
        QCOMPARE(G.Erinnerung, Falsch);
        QVERIFY(env.lesen(workdir::KonfigDatei).contains("\r\n 0 \r\n"));
    }

    // Options → Reconnect: off at first, kept for the next start.
    void wiederverbindenWahl() {
        TestEnv env;
        {
            // The inner block destroys the first window before the second is built, in the same
            // working directory.
            Fenster f(env);
            auto* eintrag = f.finde<QAction>(QStringLiteral("MWiederverbinden"));
            QVERIFY(eintrag->isCheckable() && !eintrag->isChecked());
            eintrag->trigger();
            QVERIFY(WiederverbindenGewählt());
        }
        // Fenster writes a fresh standard configuration each time, so the choice has to be kept
        // outside that file to be found here.
        Fenster f(env);
        QVERIFY(f.finde<QAction>(QStringLiteral("MWiederverbinden"))->isChecked());
    }

    void hilfe() {
        TestEnv env;
        Fenster f(env);
        // The program's own manual, at the page of the active window.
        f.haupt.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.haupt));
        f.finde<QAction>(QStringLiteral("HilfeMenue"))->trigger();
        QVERIFY(env.dialoge.meldungen.isEmpty());
        // The built-in manual is used as long as the working directory has no help file, so
        // nothing was handed to the external viewer.
        QVERIFY(env.dialoge.hilfeGeöffnet.isEmpty());
        QWidget* hilfe = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"Hilfe" && w->isVisible()) hilfe = w;
        QVERIFY(hilfe);
        auto* text = hilfe->findChild<QTextBrowser*>(QStringLiteral("Hilfetext"));
        QCOMPARE(text->source().toString(), QStringLiteral("qrc:/help/en/Haupt.html"));
        // A page that failed to load would still have its address; the amount of text shows that
        // its content is there.
        QVERIFY(text->toPlainText().size() > 200);
        // The pages share one stylesheet: the title comes in its size.
        QTextBlock titel = text->document()->begin();
        while (titel.isValid() && titel.blockFormat().headingLevel() != 1) titel = titel.next();
        QVERIFY(titel.isValid());
        // The size comes from the stylesheet, so this fails when the page is found but its
        // stylesheet is not.
        QCOMPARE(titel.begin().fragment().charFormat().fontPointSize(), 18.0);
        // Every window of the program has its page in every language.
        for (const char* sprache : {"de", "en", "fr", "it", "es"})
            for (const char* seite : {"index", "Haupt", "Titel", "Schnitt", "mess1", "Speichern", "Oeffnen", "Kurve",
                                      "Grenzen", "Nach", "Schirm", "Ascii", "Pyro", "Calc", "Schnitttest", "Regler", "Video",
                                      "Giessstrahl"})
                QVERIFY2(QFile::exists(QStringLiteral(":/help/%1/%2.html").arg(QLatin1String(sprache), QLatin1String(seite))),
                         seite);
        // The page name is formed from the window's object name, with Ö written as Oe. A name
        // without a page leads to the index and not to an empty window.
        QCOMPARE(Hilfefenster::seite(QStringLiteral("mess1")), QStringLiteral(":/help/en/mess1.html"));
        QCOMPARE(Hilfefenster::seite(QStringLiteral("Öffnen")), QStringLiteral(":/help/en/Oeffnen.html"));
        QCOMPARE(Hilfefenster::seite(QStringLiteral("gibtsnicht")), QStringLiteral(":/help/en/index.html"));
        // Esc closes the help, as it closes the program's other windows.
        hilfe->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(hilfe));
        // The key goes to the control with the focus, from where it must reach the help window.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : hilfe, Qt::Key_Escape);
        QTRY_VERIFY(!hilfe->isVisible());
        f.haupt.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.haupt));

        // A help file of the language in the working directory wins.

        env.schreiben(QStringLiteral("calore.hlp"), "help");
        QTest::keyClick(&f.haupt, Qt::Key_F1);
        QCOMPARE(env.dialoge.hilfeGeöffnet, QStringList{env.datei(QStringLiteral("calore.hlp"))});
        // The viewer is now made to fail. The user must get a message naming the file, not
        // silence.
        env.dialoge.hilfeGelingt = false;
        f.haupt.hilfeZeigen();
        QCOMPARE(env.dialoge.meldungen.size(), 1);
        QCOMPARE(env.dialoge.meldungen[0].text, QStringLiteral("The help file calore.hlp cannot be shown."));
    }

    // F1 where a user presses it, in every window, modal or not, while the
    // main window is hidden (a measurement runs) or under a modal dialog:
    // the help at that window's page.
    void f1InJedemFenster_data() {
        QTest::addColumn<QString>("fenster");
        QTest::addColumn<QString>("seite");
        // The first three are opened without blocking; the four in the next row are modal and have
        // to be handled from inside their own event loop.
        for (const char* name : {"mess1", "Kurve", "Regler"}) QTest::newRow(name) << name << name;
        for (const char* name : {"Nach", "Calc", "Netz", "Schnitt"}) QTest::newRow(name) << name << name;
    }
    void f1InJedemFenster() {
        QFETCH(QString, fenster);
        QFETCH(QString, seite);
        TestEnv env;
        Fenster f(env);
        G.Sprache = 1;
        QString gezeigt;
        auto f1 = [&] {
            // A modal window comes first, because it is the one that takes the keys while it is
            // open.
            QWidget* w = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
            QVERIFY(w);
            // Where the key goes: the window's focus widget, or the window.
            QWidget* fokus = QApplication::focusWidget();
            QTest::keyClick(fokus && fokus->window() == w ? fokus : w, Qt::Key_F1);
            for (QWidget* h : QApplication::topLevelWidgets())
                if (h->objectName() == u"Hilfe" && h->isVisible()) {
                    gezeigt = h->findChild<QTextBrowser*>(QStringLiteral("Hilfetext"))->source().toString();
                    // Closed again at once, so that the window under test can be closed after it
                    // and no help window is left for the next row.
                    h->close();
                }
        };
        if (fenster == u"mess1" || fenster == u"Kurve" || fenster == u"Regler") {
            // Opened without waiting; the main window goes while they measure.
            QWidget* w = fenster == u"mess1" ? static_cast<QWidget*>(new Mess1(&f.haupt, false))
                         : fenster == u"Kurve" ? static_cast<QWidget*>(new Kurve(&f.haupt, false))
                                               : new Regler(&f.haupt);
            // During a measurement the main window is hidden, and F1 must work without it. The
            // controller leaves it in view.
            if (fenster != u"Regler") f.haupt.hide();
            w->show();
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
            f1();
            // Made with new and deleted here, before the main window that is its parent goes.
            delete w;
        } else {
            // Modal: F1 from within its own event loop, once the window is
            // in front (a message of its first activation comes and goes first).
            std::function<void()> wennVorn = [&] {
                QWidget* m = QApplication::activeModalWidget();
                // Being modal is not enough: F1 follows the active window, so the test waits,
                // asking every 5 ms, until the expected one is in front.
                if (!m || m->objectName() != fenster || QApplication::activeWindow() != m) {
                    QTimer::singleShot(5, wennVorn);
                    return;
                }
                f1();
                // Closing ends the event loop of the window, and with it the blocking call that
                // opened it below.
                m->close();
            };
            // Has to be queued before the window is opened, since that call does not return while
            // the window is up.
            QTimer::singleShot(0, wennVorn);
            if (fenster == u"Nach") f.haupt.NachZeigen();
            else if (fenster == u"Calc") f.haupt.CalcZeigen();
            else if (fenster == u"Netz") f.haupt.NetzZeigen();
            else f.haupt.SchnittZeigen();
        }
        QCOMPARE(gezeigt, QStringLiteral("qrc:/help/en/%1.html").arg(seite));
        // The main window's page leads to each of them, Network included.
        for (const char* sprache : {"de", "en", "fr", "it", "es"}) {
            QFile haupt(QStringLiteral(":/help/%1/Haupt.html").arg(QLatin1String(sprache)));
            QVERIFY(haupt.open(QIODevice::ReadOnly));
            QVERIFY2(haupt.readAll().contains("href=\"Netz.html\""), sprache);
        }
    }

    void eigeneBilderAusDemArbeitsordner() {
        TestEnv env;
        QVERIFY(!Bild(QStringLiteral("zwei.ico")).isNull());  // the program's own
        QImage rot(8, 8, QImage::Format_RGB32);
        rot.fill(Qt::red);
        // PNG data under an .ico name: the picture must be recognised by its content, not by its
        // ending.
        QVERIFY(rot.save(env.datei(QStringLiteral("zwei.ico")), "PNG"));
        // A point in the middle of the 8 × 8 picture. Red shows that the file in the working
        // directory goes before the built-in picture of the same name.
        QCOMPARE(Bild(QStringLiteral("zwei.ico")).toImage().pixelColor(4, 4), QColor(Qt::red));
        // A file that is no picture leaves the program's own in place.
        env.schreiben(QStringLiteral("eins.ico"), "kein Bild");
        QVERIFY(!Bild(QStringLiteral("eins.ico")).isNull());
    }

    void escBeendetSuche() {
        TestEnv env;
        Fenster f(env);
        // Both search flags are set by hand, with no search running. One Esc in the main window
        // has to clear the two together.
        G.SucheLäuft = G.SucheLäuftKurve = true;
        QTest::keyClick(&f.haupt, Qt::Key_Escape);
        QVERIFY(!G.SucheLäuft);
        QVERIFY(!G.SucheLäuftKurve);
    }
};

QTEST_MAIN(TstMainWindow)
#include "tst_mainwindow.moc"

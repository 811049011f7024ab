/*
 * Tests the dialogs Speichern and Oeffnen against real files in the folder of a TestEnv. A test
 * normally sets G.Pfad, writes its files and then builds the dialog, which works from that state.
 * It operates the dialog through its child widgets, found by object name, or calls öffnen()
 * directly. Results are read back from the recorded messages and questions, from the files on
 * disk, and from the shared state in G and signale().
 */
#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "support/OldFileBuilder.h"
#include "core/base/Config.h"
#include "core/base/Global.h"
#include "core/base/Signale.h"
#include "core/base/WorkDir.h"
#include "windows/files/Oeffnen.h"
#include "windows/files/Speichern.h"
#include "support/TestEnv.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// 110 bytes: 1 + 98 = 99 up to the end of the blanks, then 11 more. The size check in
// umwandlungMitProzent counts the same way, 99 bytes plus 11 per value.
const QByteArray Messung = QByteArray("1") + QByteArray(98, ' ') + QByteArray(11, '\x01');

// Saves under the typed name and returns whether the dialog closed.
bool SpeichernAls(Speichern& s, const QString& name) {
    // The result is read from the visibility, so the dialog must be shown first: one that was
    // never shown would count as closed.
    s.show();
    auto* eingabe = s.findChild<QLineEdit*>(QStringLiteral("Eingabe"));
    eingabe->setText(name);
    QTest::mouseClick(s.findChild<QPushButton*>(QStringLiteral("BOK")), Qt::LeftButton);
    return !s.isVisible();
}

// QVERIFY2 returns only from this helper. If the file isn't listed, the test is marked as failed,
// but the caller runs on with the selection unchanged.
void Wählen(QDialog& d, const QString& datei) {
    auto* liste = d.findChild<QListWidget*>(QStringLiteral("Datei1"));
    const auto treffer = liste->findItems(datei, Qt::MatchExactly);
    QVERIFY2(!treffer.isEmpty(), qPrintable(datei));
    liste->setCurrentItem(treffer.first());
    // Whether making an item current also selects it depends on the selection mode of the list, so
    // it is selected explicitly.
    treffer.first()->setSelected(true);
}

}  // namespace

class TstFileDialogs : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before each test function and each data row. The status path outlives a
    // test, so without the reset a check of statusPfad() could pass on the value an earlier test
    // left.
    void init() { signale().statusPfadSetzen(QStringLiteral("Standard.q12")); }

    void ohneStandardDatei() {
        TestEnv env;
        G.Sprache = 1;
        Speichern s;
        // The dialog is never shown here: the message must come from the constructor alone.
        QVERIFY(!s.bereit());
        QCOMPARE(env.dialoge.meldungen.size(), 1);
        QCOMPARE(env.dialoge.meldungen[0].text,
                 QStringLiteral("There is no measured data file\r \"STANDARD.Q12\" available!"));
    }

    void namensregeln_data() {
        // A row with an empty "datei" is an input that must be refused, with "meldung" as the
        // expected text. In the other rows "datei" is the name the file must get, and no message
        // may appear.
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("stern") << "*" << "" << "Please type filename!";
        QTest::newRow("leer") << "" << "" << "Please type filename!";
        // The standard file is recognised whatever the case of the typed name, and, as the next
        // row shows, also when the ending is left out.
        QTest::newRow("standard") << "standard.q12" << "" << "Can't copy \"STANDARD.Q12\" \rto itself";
        QTest::newRow("standard ohne endung") << "Standard" << "" << "Can't copy \"STANDARD.Q12\" \rto itself";
        QTest::newRow("txt") << "data.txt" << "data.q12" << "";
        QTest::newRow("kurz") << "a.q12" << "a.q12" << "";
        QTest::newRow("ohne punkt") << "TEST" << "TEST.q12" << "";
        // What follows the dot is replaced, not extended: "run.1" becomes "run.q12", not
        // "run.1.q12".
        QTest::newRow("zweiter punkt") << "run.1" << "run.q12" << "";
    }
    void namensregeln() {
        QFETCH(QString, eingabe);
        QFETCH(QString, datei);
        QFETCH(QString, meldung);
        TestEnv env;
        G.Sprache = 1;
        G.Pfad = env.datei(QString());
        env.schreiben(workdir::StandardDatei, Messung);
        // G is shared by all rows, so a successful save in one row would otherwise leave true for
        // the next.
        G.Gespeichert = false;
        Speichern s;
        const bool zu = SpeichernAls(s, eingabe);
        if (datei.isEmpty()) {
            QVERIFY(!zu);
            QCOMPARE(env.dialoge.meldungen.size(), 1);
            QCOMPARE(env.dialoge.meldungen[0].text, meldung);
            // The one file is the standard file itself, so a refused name has left nothing behind.
            QCOMPARE(QDir(env.datei(QString())).entryList(QDir::Files).size(), 1);
            QVERIFY(!G.Gespeichert);
        } else {
            QVERIFY(zu);
            QVERIFY(env.dialoge.meldungen.isEmpty());
            QCOMPARE(env.lesen(datei), Messung);
            QVERIFY(G.Gespeichert);
            QCOMPARE(signale().statusPfad(), env.datei(datei));
        }
    }

    void ueberschreiben() {
        TestEnv env;
        G.Sprache = 1;
        G.Pfad = env.datei(QString());
        env.schreiben(workdir::StandardDatei, Messung);
        env.schreiben(QStringLiteral("alt.q12"), "alt");
        G.Gespeichert = false;
        env.dialoge.antworten = {false};
        Speichern nein;
        // Answering no still closes the dialog. Only the untouched file and G.Gespeichert tell
        // that nothing was saved.
        QVERIFY(SpeichernAls(nein, QStringLiteral("alt")));
        QCOMPARE(env.dialoge.fragen, QStringList{QStringLiteral("File exists already. Overwrite?")});
        QCOMPARE(env.lesen(QStringLiteral("alt.q12")), QByteArray("alt"));
        QVERIFY(!G.Gespeichert);

        env.dialoge.antworten = {true};
        Speichern ja;
        QVERIFY(SpeichernAls(ja, QStringLiteral("alt")));
        QCOMPARE(env.lesen(QStringLiteral("alt.q12")), Messung);
        QVERIFY(G.Gespeichert);
    }

    void giessstrahlDatei() {
        TestEnv env;
        G.Pfad = env.datei(QString());
        env.schreiben(workdir::StandardDatei, Messung);
        env.schreiben(workdir::GiessDatei, "02.03.2026    10:00         25.0\r\n");
        // The companion file counts as part of the measurement when its modification time matches
        // that of the standard file, so the time is copied over exactly.
        const QDateTime zeit = QFileInfo(env.datei(workdir::StandardDatei)).lastModified();
        QFile gs(env.datei(workdir::GiessDatei));
        // setFileTime needs an open file, and Append opens it for writing without truncating the
        // line written above.
        QVERIFY(gs.open(QIODevice::Append));
        gs.setFileTime(zeit, QFileDevice::FileModificationTime);
        gs.close();
        {
            Speichern s;
            s.show();
            // isVisible() is true only while the window is shown too, hence the show() before
            // SpeichernAls does its own.
            QVERIFY(s.findChild<QLabel*>(QStringLiteral("LGieß"))->isVisible());
            QVERIFY(SpeichernAls(s, QStringLiteral("melt")));
        }
        QCOMPARE(env.lesen(QStringLiteral("melt.q12")), Messung);
        QVERIFY(env.lesen(QStringLiteral("melt.gs")).startsWith("02.03.2026"));

        // A companion of another time belongs to an older measurement.
        gs.open(QIODevice::Append);
        gs.setFileTime(zeit.addSecs(-60), QFileDevice::FileModificationTime);
        gs.close();
        Speichern t;
        t.show();
        QVERIFY(!t.findChild<QLabel*>(QStringLiteral("LGieß"))->isVisible());
        QVERIFY(SpeichernAls(t, QStringLiteral("solo")));
        QVERIFY(!QFile::exists(env.datei(QStringLiteral("solo.gs"))));
        QVERIFY(!G.Gießstrahlaufzeichnung);
    }

    void oeffnenKopiert() {
        TestEnv env;
        G.Sprache = 1;
        QDir(env.datei(QString())).mkdir(QStringLiteral("archiv"));
        // The folder shown and the working directory differ here: the file is picked in "archiv",
        // while the standard file that gets replaced lies one level up.
        G.Pfad = env.datei(QStringLiteral("archiv"));
        env.schreiben(workdir::StandardDatei, "vorher");
        env.schreiben(QStringLiteral("archiv/lauf.q12"), Messung);
        env.schreiben(QStringLiteral("archiv/fremd.q12"), "kein Messfile");
        Oeffnen o;
        o.show();
        QTest::mouseClick(o.findChild<QPushButton*>(QStringLiteral("BOK")), Qt::LeftButton);
        // value() gives an empty entry when no message was recorded, so a missing message fails
        // the comparison instead of reading past the end.
        QCOMPARE(env.dialoge.meldungen.value(0).text, QStringLiteral("Please select file!"));
        QVERIFY(o.isVisible());

        Wählen(o, QStringLiteral("fremd.q12"));
        // Called directly rather than through the button, so that the return value can be checked
        // as well.
        QVERIFY(!o.öffnen());
        QVERIFY(env.dialoge.meldungen.value(1).text.contains(QStringLiteral("stays as it was")));
        QCOMPARE(env.lesen(workdir::StandardDatei), QByteArray("vorher"));

        Wählen(o, QStringLiteral("lauf.q12"));
        QVERIFY(o.öffnen());
        QCOMPARE(env.lesen(workdir::StandardDatei), Messung);
        // The status shows the file that was picked, not the working copy made from it.
        QCOMPARE(signale().statusPfad(), env.datei(QStringLiteral("archiv/lauf.q12")));
        QVERIFY(!o.isVisible());
        // The next dialog starts in the same folder.
        Oeffnen nächstes;
        QCOMPARE(nächstes.findChild<QLabel*>(QStringLiteral("Aktu_Verz"))->text(), env.datei(QStringLiteral("archiv")));
    }

    void oeffnenNichtWaehrendAndererMessung() {
        // Opening replaces the standard file: not while another process holds
        // it (here a bare lock, as any process may take it), and once it has
        // let go, as always.
        TestEnv env;
        G.Sprache = 1;
        G.Pfad = env.datei(QString());
        env.schreiben(workdir::StandardDatei, "vorher");
        env.schreiben(QStringLiteral("lauf.q12"), Messung);
        QProcess halter;
        // The path after the script becomes $0. Descriptor 9 opens the file for appending, which
        // creates it if needed, and flock locks it exclusively. The read then waits for input that
        // never comes, which keeps bash, and with it the lock, alive until the kill.
        halter.start(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral("exec 9>>\"$0\"; flock 9; read"),
                                             env.datei(QStringLiteral("STANDARD.Q12.lock"))});
        QVERIFY(halter.waitForStarted());
        const QByteArray sperrdatei = env.datei(QStringLiteral("STANDARD.Q12.lock")).toLocal8Bit();
        // waitForStarted() only tells that bash runs, not that it has the lock. So a shared lock
        // is tried without blocking until it is refused: a file not there yet or still free gives
        // false and another try. Closing the descriptor gives back a lock the probe did get, which
        // would otherwise stand in the way of bash.
        QTRY_VERIFY([&] {
            const int fd = ::open(sperrdatei.constData(), O_RDONLY);
            const bool frei = fd >= 0 && ::flock(fd, LOCK_SH | LOCK_NB) == 0;
            if (fd >= 0) ::close(fd);
            return fd >= 0 && !frei;
        }());
        Oeffnen o;
        Wählen(o, QStringLiteral("lauf.q12"));
        QVERIFY(!o.öffnen());
        QCOMPARE(env.dialoge.meldungen.value(0).text,
                 env.datei(workdir::StandardDatei) +
                     QStringLiteral(" is in use by another process. Try again when it has finished, or measure in another folder."));
        QCOMPARE(env.lesen(workdir::StandardDatei), QByteArray("vorher"));
        halter.kill();
        // The system drops the lock when the process ends, so its end must be awaited before the
        // second attempt.
        halter.waitForFinished();
        QVERIFY(o.öffnen());
        QCOMPARE(env.lesen(workdir::StandardDatei), Messung);
    }

    // A link to a device (the simulator's pseudo-terminal beside the
    // configuration) is neither a folder to go into nor a file to open; a
    // link to a folder is a folder.
    void geraetelinkKeinOrdner() {
        TestEnv env;
        G.Pfad = env.datei(QString());
        QVERIFY(QDir().mkdir(env.datei(QStringLiteral("messungen"))));
        QVERIFY(QFile::link(env.datei(QStringLiteral("messungen")), env.datei(QStringLiteral("ordnerlink"))));
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), env.datei(QStringLiteral("pyrosim-4711-COM1"))));
        // The ending fits the file list, so only the kind of the link's target can keep this one
        // out.
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), env.datei(QStringLiteral("geraet.q12"))));
        env.schreiben(QStringLiteral("lauf.q12"), Messung);
        Oeffnen o;
        o.show();
        QStringList ordner, dateien;
        auto* verzeichnis = o.findChild<QListWidget*>(QStringLiteral("Verzeichnis1"));
        // Only the rows below the current one are compared, and the indentation is trimmed off.
        for (int k = verzeichnis->currentRow() + 1; k < verzeichnis->count(); ++k) ordner << verzeichnis->item(k)->text().trimmed();
        auto* liste = o.findChild<QListWidget*>(QStringLiteral("Datei1"));
        for (int k = 0; k < liste->count(); ++k) dateien << liste->item(k)->text();
        QCOMPARE(ordner, (QStringList{"messungen", "ordnerlink"}));
        QCOMPARE(dateien, QStringList{"lauf.q12"});
    }

    void standardDateiSelbst() {
        TestEnv env;
        G.Pfad = env.datei(QString());
        env.schreiben(workdir::StandardDatei, Messung);
        const QDateTime vorher = QFileInfo(env.datei(workdir::StandardDatei)).lastModified();
        Oeffnen o;
        Wählen(o, QStringLiteral("STANDARD.Q12"));
        QVERIFY(o.öffnen());
        // An unchanged time shows that the standard file was not copied onto itself.
        QCOMPARE(QFileInfo(env.datei(workdir::StandardDatei)).lastModified(), vorher);
        QCOMPARE(signale().statusPfad(), env.datei(workdir::StandardDatei));
    }

    void umwandlungMitProzent() {
        TestEnv env;
        G.Sprache = 1;
        G.Pfad = env.datei(QString());
        OldFileBuilder b(2);
        b.gerät(1, QStringLiteral("01"), QStringLiteral("0.90"), QStringLiteral("1 s"), QStringLiteral("OFF"),
                QStringLiteral("C"), 0, 0, 4);
        b.gerät(2, QStringLiteral("02"), QStringLiteral("0.80"), QStringLiteral("1 s"), QStringLiteral("OFF"),
                QStringLiteral("C"), 0, 0, 4);
        // Four rounds with one value for each of the two devices make 8 values.
        for (int n = 0; n < 4; ++n) b.wert('1', 900 + n, 36000 + n).wert('2', 1000 + n, 36000 + n);
        env.schreiben(QStringLiteral("alt.q10"), b.bytes());
        // The good file is already written, so the raw "?" goes only into this one. replace()
        // counts from 0, and the message must name the same position, 123.
        env.schreiben(QStringLiteral("kaputt.q10"), b.roh("?").bytes().replace(123, 1, "Q"));
        env.schreiben(workdir::StandardDatei, "vorher");

        Oeffnen o;
        o.show();
        o.findChild<QComboBox*>(QStringLiteral("Combo1"))->setCurrentIndex(1);
        Wählen(o, QStringLiteral("kaputt.q10"));
        QVERIFY(!o.öffnen());
        QVERIFY(env.dialoge.meldungen.value(0).text.contains(QStringLiteral("unknown marker \"Q\" at position 123")));
        QCOMPARE(env.lesen(workdir::StandardDatei), QByteArray("vorher"));

        auto* prozent = o.findChild<QLabel*>(QStringLiteral("LProzent"));
        QStringList gezeigt;
        // With an interval of 0 the timer fires whenever events are processed, so it sees the
        // label only if öffnen() lets events through while converting. Repeated texts are recorded
        // once. Declared after what its lambda refers to, the timer is destroyed first.
        QTimer beobachter;
        connect(&beobachter, &QTimer::timeout, [&] {
            if (prozent->isVisible() && (gezeigt.isEmpty() || gezeigt.last() != prozent->text())) gezeigt << prozent->text();
        });
        beobachter.start(0);
        Wählen(o, QStringLiteral("alt.q10"));
        QVERIFY(o.öffnen());
        // One step for each of the 8 values, 12.5 % apart, with halves rounded to the even number:
        // 12.5 gives 12, 37.5 gives 38, 62.5 gives 62 and 87.5 gives 88.
        QCOMPARE(gezeigt, (QStringList{"12%", "25%", "38%", "50%", "62%", "75%", "88%", "100%"}));
        QVERIFY(!prozent->isVisible());
        QCOMPARE(env.lesen(workdir::StandardDatei).size(), 99 + 8 * 11);
    }
};

// The moc file is included below because the Q_OBJECT class is defined in this .cpp and not in a
// header.
QTEST_MAIN(TstFileDialogs)
#include "tst_filedialogs.moc"

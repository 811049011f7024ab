/*
 * Tests the windows that choose a device, list or print the table and export it as text, by
 * clicking and typing into the real widgets. A test sets the globals in G and writes a generated
 * measurement file to the temporary working folder before it makes the window. Answers to
 * questions are queued in env.dialoge before the step that asks. The result is then read where a
 * user would find it: in the rows shown, the printed PDF, the written file or the status line.
 */
#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "core/base/Global.h"
#include "core/base/Signale.h"
#include "core/base/WorkDir.h"
#include "core/files/Messdatei.h"
#include "core/files/Tabellenzeile.h"
#include "support/Fenstertest.h"
#include "support/Eingabe.h"
#include "support/PdfDruckwahl.h"
#include "support/Q12Builder.h"
#include "support/TestEnv.h"
#include "windows/files/Ascii.h"
#include "windows/files/Nummer.h"
#include "windows/files/Schirm.h"
#include "windows/files/Zeichentafel.h"

namespace {

const QDate Tag1(2026, 3, 14);

// One device, a reading every second from 10:00:00 on.
QByteArray Werte(int anzahl) {
    // The first value falls on the start itself, so the end is anzahl - 1 seconds later: 3 values
    // end at 10:00:02.
    Q12Builder b(1, QDateTime(Tag1, QTime(10, 0)), QDateTime(Tag1, QTime(10, 0).addSecs(anzahl - 1)));
    b.gerät(1, 1399, 800, 'C', 3);
    for (int n = 0; n < anzahl; ++n) {
        // Seconds since midnight, 36000 being 10:00. The largest file here, 40,000 values, ends at
        // second 75999, which is 21:06:39, so the day offset stays 0.
        const int s = 36000 + n;
        // The temperatures climb from 800 to 1399 and start again after 600 values, within the
        // limits given to the header above.
        b.schritt(s / 86400, (s % 86400) * 1000, {float(800 + n % 600)});
    }
    return b.bytes();
}

// Ends the test program with the name of the control when it is not found, so callers use the
// result without a check.
template <typename T>
T* Kind(QWidget* fenster, const QString& name) {
    T* w = fenster->findChild<T*>(name);
    if (!w) qFatal("no control %s", qPrintable(name));
    return w;
}

// A turn of the mouse wheel over a widget: 120 is a notch away from the user.
void Rad(QWidget* ziel, int winkel) {
    const QPointF mitte = QRectF(ziel->rect()).center();
    QWheelEvent rad(mitte, ziel->mapToGlobal(mitte), QPoint(), QPoint(0, winkel), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
    // Delivered directly and at once: when this returns, the widget has handled the wheel and the
    // new position can be compared.
    QApplication::sendEvent(ziel, &rad);
}

// pdftotext (poppler-utils) reads the printed page back: one page, or all.
QString PdfText(const QString& pdf, int seite = 0) {
    QProcess p;
    QStringList argumente{QStringLiteral("-layout")};
    // The same number as first and last page limits the output to that page; with 0 the whole
    // document is read.
    if (seite > 0) argumente << QStringLiteral("-f") << QString::number(seite) << QStringLiteral("-l") << QString::number(seite);
    p.start(QStringLiteral("pdftotext"), argumente << pdf << QStringLiteral("-"));
    // A tool that does not start, takes over 30 seconds or reports an error gives this fixed text
    // instead. It has no digits, so a check that looks for a row number fails and prints it.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QStringLiteral("(pdftotext failed)");
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

// The tests do not lean on one another: each makes its own TestEnv, which resets the program and
// brings a fresh folder. A slot ending in _data supplies the rows for the test of the same name.
class TstAusgabe : public QObject {
    Q_OBJECT
private slots:
    void nummerWahl() {
        TestEnv env;
        G.Sprache = 1;
        Nummer eins(nullptr, false);
        // With false as second argument there is no second device to choose, so its option is
        // disabled and device 1 is the result.
        QVERIFY(!Kind<QRadioButton>(&eins, QStringLiteral("Option1(2)"))->isEnabled());
        QTest::mouseClick(Kind<QPushButton>(&eins, QStringLiteral("BDrucker")), Qt::LeftButton);
        QCOMPARE(eins.result(), int(QDialog::Accepted));
        QCOMPARE(G.AusgabeGerät, QStringLiteral("1"));
        QVERIFY(*G.AufDrucker);
        Nummer zwei(nullptr, true);
        zwei.show();
        Kind<QRadioButton>(&zwei, QStringLiteral("Option1(2)"))->click();
        // The choice is stored with the click on the option, before a button closes the window.
        QCOMPARE(G.AusgabeGerät, QStringLiteral("2"));
        QTest::mouseClick(Kind<QPushButton>(&zwei, QStringLiteral("BSchirm")), Qt::LeftButton);
        QVERIFY(!*G.AufDrucker);
        QCOMPARE(G.AusgabeGerät, QStringLiteral("2"));
    }

    void tabelleBlaettern() {
        // 40,000 values: the bar runs to 32500; a step moves one row, a page
        // step the rows of a page less two.
        TestEnv env;
        G.Sprache = 1;
        G.AusgabeGerät = QStringLiteral("1");
        G.AufDrucker = false;
        env.schreiben(workdir::StandardDatei, Werte(40000));
        Schirm schirm;
        schirm.resize(900, 600);
        schirm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&schirm));
        // The rows may come only after the window is shown, so the test keeps the events running
        // until the first ones are there.
        QTRY_VERIFY(!schirm.tafel()->zeilen().isEmpty());
        auto* bar = Kind<QScrollBar>(&schirm, QStringLiteral("VScroll1"));
        QCOMPARE(bar->maximum(), 32500);
        // The page size depends on the font and the window height, so it is asked for and the
        // expected rows below are worked out from it.
        const int seite = schirm.blättern().zeilenProSeite();
        QCOMPARE(schirm.tafel()->zeilen().size(), seite);
        Messdatei d;
        // The expected row is made from the same bytes with the program's own formatter and the
        // system locale, so the comparison holds whatever decimal and date signs the computer
        // uses.
        d.ausDaten(Werte(40000));
        const Tabellenformat format(QLocale::system());
        QCOMPARE(schirm.tafel()->zeilen().first(), format.zeile(1, *d.wert(1, 1, 1), Tag1, QStringLiteral(" °C")).text());
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(schirm.blättern().ersteZeile(), qint64(2));
        // The row number is right-aligned, hence the blanks before it; they also make sure that
        // this is row 2 and not 12 or 20.
        QVERIFY(schirm.tafel()->zeilen().first().startsWith(QStringLiteral("          2")));
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        // From row 2 a page step lands at 2 + seite - 2. With 30 rows on a page that is row 30, so
        // the last two rows of the old page (30 and 31) stay in sight at the top.
        QCOMPARE(schirm.blättern().ersteZeile(), qint64(2 + seite - 2));
        // The wheel over the rows: three rows a notch, down and back up.
        Rad(schirm.tafel(), -120);
        QCOMPARE(schirm.blättern().ersteZeile(), qint64(2 + seite - 2 + 3));
        // 240 is two notches back, six rows up. After three rows down that ends three above the
        // page step: with 30 rows, 33 becomes 27.
        Rad(schirm.tafel(), 240);
        QCOMPARE(schirm.blättern().ersteZeile(), qint64(2 + seite - 2 - 3));
        QTest::mouseClick(Kind<QPushButton>(&schirm, QStringLiteral("BOK")), Qt::LeftButton);
        QVERIFY(!schirm.isVisible());
    }

    void tabelleBeschaedigt() {
        // A header that promises 10 values, 6 whole records and a cut-off
        // seventh: the six are listed, the table says the file is damaged and
        // offers to mend it; declined, the file stays as it is.
        TestEnv env;
        G.Sprache = 1;
        G.AusgabeGerät = QStringLiteral("1");
        G.AufDrucker = false;
        QByteArray datei = Werte(7);
        // Byte 1 is the lowest byte of the header's count. The upper bytes are already 0 for 7
        // values, so this alone turns the count into 10.
        datei[1] = 10;
        // A record has 11 bytes, so cutting 5 leaves 6 bytes of the seventh. The file is then 99 +
        // 6 * 11 + 6 = 171 bytes long.
        datei.chop(5);
        env.schreiben(workdir::StandardDatei, datei);
        // Queued before the window exists, because the question comes while it opens. An empty
        // queue would also answer no, but the answer is given here so that the case is plain.
        env.dialoge.antworten << false;
        {
            Schirm schirm;
            schirm.resize(900, 600);
            schirm.show();
            QTRY_COMPARE(schirm.tafel()->zeilen().size(), 6);
            QCOMPARE(env.dialoge.fragen.size(), 1);
            QVERIFY2(env.dialoge.fragen[0].contains(QStringLiteral("the file holds only 6")), qPrintable(env.dialoge.fragen[0]));
            QVERIFY(schirm.tafel()->zeilen().last().startsWith(QStringLiteral("          6  ")));
        }
        // Compared byte for byte after the window is gone, so a change made on closing would show
        // as well.
        QCOMPARE(env.lesen(workdir::StandardDatei), datei);
        // The recorder keeps everything since the test began; cleared, the next count of questions
        // starts at 0 again.
        env.dialoge.fragen.clear();
        // The piece of a step under a header that is up to date: a write cut
        // short. Mended, the piece goes and the six stay.
        datei[1] = 6;
        env.schreiben(workdir::StandardDatei, datei);
        env.dialoge.antworten << true;
        {
            Schirm schirm;
            schirm.resize(900, 600);
            schirm.show();
            // Compared without waiting: the question has been put and answered by the time show
            // returns.
            QCOMPARE(env.dialoge.fragen.size(), 1);
            QVERIFY2(env.dialoge.fragen[0].contains(QStringLiteral("ends in the middle of a time step (6 bytes")),
                     qPrintable(env.dialoge.fragen[0]));
            QTRY_COMPARE(schirm.tafel()->zeilen().size(), 6);
            QVERIFY(env.dialoge.meldungen.isEmpty());
        }
        const QByteArray gemacht = env.lesen(workdir::StandardDatei);
        // 165 bytes: the header and six whole records, without the 6 bytes of the piece.
        QCOMPARE(gemacht.size(), 99 + 6 * 11);
        // The records that stay are the old ones unchanged, not just the right number of them.
        QCOMPARE(gemacht.mid(99), datei.mid(99, 6 * 11));
        QCOMPARE(gemacht[1], char(6));
        env.dialoge.fragen.clear();
        env.dialoge.meldungen.clear();

        // Six whole records under a header of ten.
        datei = Werte(6);
        // Here no record is cut, the header alone is wrong: it says 10 where 6 follow.
        datei[1] = 10;
        env.schreiben(workdir::StandardDatei, datei);
        env.dialoge.antworten << true;
        {
            Schirm schirm;
            schirm.resize(900, 600);
            schirm.show();
            // Asked to bring the header to the six, and yes: the table then
            // shows a sound file and says nothing more.
            QCOMPARE(env.dialoge.fragen.size(), 1);
            QVERIFY2(env.dialoge.fragen[0].contains(QStringLiteral("the file holds only 6")), qPrintable(env.dialoge.fragen[0]));
            QTRY_COMPARE(schirm.tafel()->zeilen().size(), 6);
            QVERIFY(schirm.tafel()->zeilen().last().startsWith(QStringLiteral("          6  ")));
            QVERIFY(env.dialoge.meldungen.isEmpty());
        }
        QCOMPARE(env.lesen(workdir::StandardDatei)[1], char(6));
        // Still 165 bytes: only the count was corrected, no record was cut or added.
        QCOMPARE(env.lesen(workdir::StandardDatei).size(), datei.size());

        // The text export asks the same of a damaged file before it reads it.
        datei[1] = 10;
        env.schreiben(workdir::StandardDatei, datei);
        env.dialoge.antworten << true;
        // The export writes into the folder in G.Pfad; this one is the test's own, where env.lesen
        // finds the file again.
        G.Pfad = env.datei(QString());
        Ascii fenster;
        fenster.show();
        Kind<QLineEdit>(&fenster, QStringLiteral("Eingabe"))->setText(QStringLiteral("sechs.txt"));
        QTest::mouseClick(Kind<QPushButton>(&fenster, QStringLiteral("BOK")), Qt::LeftButton);
        // Two because the list was not cleared after the table: the first question is the table's,
        // the second the export's.
        QCOMPARE(env.dialoge.fragen.size(), 2);
        QVERIFY(env.dialoge.meldungen.isEmpty());
        QCOMPARE(env.lesen(workdir::StandardDatei)[1], char(6));
        // The export works with the mended count, 6, and not with the 10 the file had when the
        // window opened.
        QVERIFY(env.lesen(QStringLiteral("sechs.txt")).contains("\t\t\t\tCount:\t6\r\n"));
    }

    void tabelleDruckenAuswahl() {
        // Rows 10 to 200 of a file of 150 print rows 10 to 150.
        TestEnv env;
        G.Sprache = 1;
        G.AusgabeGerät = QStringLiteral("1");
        G.AufDrucker = true;
        env.schreiben(workdir::StandardDatei, Werte(150));
        // In place before the window can ask for a printer, so the print goes into this PDF.
        PdfDruckwahl wahl(env.datei(QStringLiteral("tabelle.pdf")));
        Schirm schirm;
        schirm.show();
        QTRY_VERIFY(Kind<QWidget>(&schirm, QStringLiteral("PAuswahl"))->isVisible());
        QVERIFY(Kind<QLabel>(&schirm, QStringLiteral("Label2"))->isVisible());
        Kind<QRadioButton>(&schirm, QStringLiteral("OZeilen(1)"))->click();
        // Choosing the row range puts the focus into its first box, and Enter there moves it on to
        // the second. Both are checked, as a user would type the two numbers without the mouse.
        QVERIFY(Kind<QLineEdit>(&schirm, QStringLiteral("RVon"))->hasFocus());
        Eingeben(Kind<QLineEdit>(&schirm, QStringLiteral("RVon")), QStringLiteral("10"));
        QVERIFY(Kind<QLineEdit>(&schirm, QStringLiteral("RBis"))->hasFocus());
        Eingeben(Kind<QLineEdit>(&schirm, QStringLiteral("RBis")), QStringLiteral("200"));
        QTest::mouseClick(Kind<QPushButton>(&schirm, QStringLiteral("BAuswahlOK")), Qt::LeftButton);
        // The rows were chosen in the window already, so the printer dialog does not offer a
        // choice of pages as well.
        QVERIFY(!wahl.seitenwahlAngeboten);
        // The window goes away when the print is done, and only then is the PDF read.
        QTRY_VERIFY(!schirm.isVisible());
        const QString text = PdfText(env.datei(QStringLiteral("tabelle.pdf")));
        // A line break, blanks, the number and two blanks: this finds 10 only as a row number at
        // the start of a line, not inside 100 or in a time. The rows 9 and 151 just outside the
        // range are looked for in the same way.
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\\n\\s*10  "))), qPrintable(text.left(2000)));
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\\n\\s*150  "))), qPrintable(text.right(1500)));
        QVERIFY(!text.contains(QRegularExpression(QStringLiteral("\\n\\s*9  "))));
        QVERIFY(!text.contains(QRegularExpression(QStringLiteral("\\n\\s*151  "))));
    }

    void zeilenwahlInJederSprache_data() {
        QTest::addColumn<int>("sprache");
        // One run for each language number from 0 to 4, named by that number in the test output.
        for (int s = 0; s < 5; ++s) QTest::newRow(qPrintable(QString::number(s))) << s;
    }
    void zeilenwahlInJederSprache() {
        // The row choice reads the same in every language, and every text
        // fits its control.
        QFETCH(int, sprache);
        TestEnv env;
        G.Sprache = sprache;
        G.AusgabeGerät = QStringLiteral("1");
        G.AufDrucker = true;
        env.schreiben(workdir::StandardDatei, Werte(5));
        PdfDruckwahl wahl(env.datei(QStringLiteral("tabelle.pdf")));
        // The printer choice is answered with cancel, so nothing is printed; the window still has
        // to close and must have asked exactly once.
        wahl.antwort = false;
        Schirm schirm;
        schirm.show();
        QTRY_VERIFY(Kind<QWidget>(&schirm, QStringLiteral("PAuswahl"))->isVisible());
        QTest::mouseClick(Kind<QRadioButton>(&schirm, QStringLiteral("OZeilen(1)")), Qt::LeftButton);
        QTRY_VERIFY(Kind<QWidget>(&schirm, QStringLiteral("PVonBis"))->isVisible());
        // The German texts are expected for all five language numbers, because this part of the
        // window is not translated.
        const QList<std::pair<QString, QString>> texte{{QStringLiteral("OZeilen(0)"), QStringLiteral("Alle Zeilen")},
                                                       {QStringLiteral("OZeilen(1)"), QStringLiteral("Ausgewählte Zeilen")},
                                                       {QStringLiteral("LVon"), QStringLiteral("von")},
                                                       {QStringLiteral("LBis"), QStringLiteral("bis")}};
        for (const auto& [name, text] : texte) {
            QWidget* w = Kind<QWidget>(&schirm, name);
            const auto* knopf = qobject_cast<QAbstractButton*>(w);
            // The list mixes radio buttons and labels, which have no common text method, so the
            // cast decides which one is asked.
            QCOMPARE(knopf ? knopf->text() : qobject_cast<QLabel*>(w)->text(), text);
            // The size hint is the width the text needs; a narrower control would cut it off.
            QVERIFY2(w->width() >= w->sizeHint().width(), qPrintable(name));
        }
        QTest::mouseClick(Kind<QPushButton>(&schirm, QStringLiteral("BAuswahlOK")), Qt::LeftButton);
        QTRY_VERIFY(!schirm.isVisible());
        QCOMPARE(wahl.gefragt, 1);
    }

    // The rows of each page are on its paper, whatever the paper: 51 on the
    // first page, 66 on every further one.
    void tabelleAufDemPapier_data() {
        // Paper and orientation travel as plain numbers and are turned back into their enums where
        // the PdfDruckwahl is made.
        QTest::addColumn<int>("papier");
        QTest::addColumn<int>("lage");
        QTest::newRow("A4 portrait") << int(QPageSize::A4) << int(QPageLayout::Portrait);
        QTest::newRow("A4 landscape") << int(QPageSize::A4) << int(QPageLayout::Landscape);
        QTest::newRow("Letter portrait") << int(QPageSize::Letter) << int(QPageLayout::Portrait);
        QTest::newRow("Letter landscape") << int(QPageSize::Letter) << int(QPageLayout::Landscape);
    }
    void tabelleAufDemPapier() {
        QFETCH(int, papier);
        QFETCH(int, lage);
        TestEnv env;
        G.Sprache = 1;
        G.AusgabeGerät = QStringLiteral("1");
        G.AufDrucker = true;
        env.schreiben(workdir::StandardDatei, Werte(200));
        const QString pdf = env.datei(QStringLiteral("tabelle.pdf"));
        PdfDruckwahl wahl(pdf, QPageLayout::Orientation(lage), QPageSize::PageSizeId(papier));
        Schirm schirm;
        schirm.show();
        QTRY_VERIFY(Kind<QWidget>(&schirm, QStringLiteral("PAuswahl"))->isVisible());
        QTest::mouseClick(Kind<QPushButton>(&schirm, QStringLiteral("BAuswahlOK")), Qt::LeftButton);
        QTRY_VERIFY(!schirm.isVisible());
        // A table row is a line that starts with a number and has a time such as 10:00:51 further
        // on; the number is captured. Headings and page lines without both do not count.
        static const QRegularExpression zeile(QStringLiteral("^\\s*(\\d+)\\s+\\S.*\\d:\\d\\d:\\d\\d"), QRegularExpression::MultilineOption);
        // The last row of each page: 51, then 51 + 66 = 117 and 117 + 66 = 183; the fourth page
        // takes the 17 rows left of 200.
        const QList<int> letzte{51, 117, 183, 200};
        for (int seite = 1; seite <= 4; ++seite) {
            const QString text = PdfText(pdf, seite);
            QList<int> reihen;
            for (auto it = zeile.globalMatch(text); it.hasNext();) reihen << it.next().captured(1).toInt();
            QVERIFY2(!reihen.isEmpty(), qPrintable(text));
            // Every row of the page, in order, the last the one that belongs there.
            const int erste = seite == 1 ? 1 : letzte[seite - 2] + 1;
            // Page 2 has to start at 51 + 1 = 52 and end at 117, which makes 117 - 52 + 1 = 66
            // rows. First, last and number together show a row that is missing or printed twice.
            QCOMPARE(reihen.first(), erste);
            QCOMPARE(reihen.last(), letzte[seite - 1]);
            QCOMPARE(reihen.size(), letzte[seite - 1] - erste + 1);
        }
        // The rows end on page 4. Whether page 5 is blank or pdftotext refuses it, the text that
        // comes back has no digit.
        QVERIFY(!PdfText(pdf, 5).contains(QRegularExpression(QStringLiteral("\\d"))));
    }

    void asciiExport() {
        TestEnv env;
        G.Sprache = 1;
        G.Pfad = env.datei(QString());
        env.schreiben(workdir::StandardDatei, Werte(3));
        {
            Ascii fenster;
            QVERIFY(fenster.bereit());
            fenster.show();
            // Without the activation no widget has the focus, and Tippen would end the program.
            QVERIFY(QTest::qWaitForWindowActive(&fenster));
            auto* eingabe = Kind<QLineEdit>(&fenster, QStringLiteral("Eingabe"));
            // Typed over the "*" of "*.txt": a name too long before the dot
            // is refused whole, never written under a shorter one.
            QCOMPARE(QApplication::focusWidget(), eingabe);
            // Only the star is selected, so typing replaces it and leaves ".txt" standing behind
            // the new name.
            QCOMPARE(eingabe->selectedText(), QStringLiteral("*"));
            Tippen(QStringLiteral("charge4711"));
            QCOMPARE(eingabe->text(), QStringLiteral("charge4711.txt"));
            QTest::mouseClick(Kind<QPushButton>(&fenster, QStringLiteral("BOK")), Qt::LeftButton);
            QCOMPARE(env.dialoge.meldungen.last().text, QStringLiteral("Filename too long!"));
            // The pattern catches a shortened name as well as the full one.
            QVERIFY(QDir(env.datei(QString())).entryList({QStringLiteral("charge*")}).isEmpty());
            // A name without a dot gets ".txt"; the click comes into the
            // window the message stood over.
            Anklicken(eingabe);
            eingabe->selectAll();
            Tippen(QStringLiteral("results"));
            QTest::mouseClick(Kind<QPushButton>(&fenster, QStringLiteral("BOK")), Qt::LeftButton);
            QCOMPARE(eingabe->text(), QStringLiteral("results.txt"));
            QVERIFY(!fenster.isVisible());
        }
        const QByteArray text = env.lesen(QStringLiteral("results.txt"));
        // The status line says what went where.
        QCOMPARE(signale().statusMeldung(), QStringLiteral("3 rows written to ") + env.datei(QStringLiteral("results.txt")));
        // Count, start, stop, address, t90, tCL, min and max; the titles; the values.
        QCOMPARE(text.count("\r\n"), 8 + 2 + 3);
        QVERIFY(text.contains("\t\t\t\tCount:\t3\r\n"));
        // The degree sign is the single byte B0, not the two bytes of UTF-8. The literal is split
        // because a C right after \xB0 would be read as a further hex digit.
        QVERIFY(text.contains("\xB0""C"));
        {
            // The name is there: "no" keeps the file as it is.
            Ascii fenster;
            fenster.show();
            Kind<QLineEdit>(&fenster, QStringLiteral("Eingabe"))->setText(QStringLiteral("results.txt"));
            env.dialoge.antworten << false;
            // The exported table is replaced by a short known content, so even a rewrite with the
            // same values would be noticed.
            env.schreiben(QStringLiteral("results.txt"), "keep");
            QTest::mouseClick(Kind<QPushButton>(&fenster, QStringLiteral("BOK")), Qt::LeftButton);
            QCOMPARE(env.dialoge.fragen.last(), QStringLiteral("File exists already. Overwrite?"));
            QCOMPARE(env.lesen(QStringLiteral("results.txt")), QByteArray("keep"));
            // A no to overwriting also ends the export window; it does not go back to the name.
            QVERIFY(!fenster.isVisible());
        }
    }

    void asciiAbbrechenUndSchliessen() {
        // Cancel and the close box during the export: it stops, what is
        // written stays, and the window goes only then.
        TestEnv env;
        G.Sprache = 1;
        G.Pfad = env.datei(QString());
        // Enough values that the export is still running when the timer below steps in.
        env.schreiben(workdir::StandardDatei, Werte(20000));
        for (const char* weg : {"BAbbrechen", "close"}) {
            // On the heap, because WA_DeleteOnClose lets the window delete itself. The QPointer
            // beside it tells when that has happened.
            auto* fenster = new Ascii;
            QPointer<Ascii> wache(fenster);
            fenster->setAttribute(Qt::WA_DeleteOnClose);
            fenster->show();
            Kind<QLineEdit>(fenster, QStringLiteral("Eingabe"))->setText(QStringLiteral("part.txt"));
            // Once some lines are out.
            QTimer wecker;
            // The window is the context of the connection, so the lambda is not called once the
            // window is deleted.
            QObject::connect(&wecker, &QTimer::timeout, fenster, [fenster, weg, &wecker] {
                const QString stand = Kind<QLabel>(fenster, QStringLiteral("LProzent"))->text();
                // The label is visible only while the export runs, and past 0% some lines have
                // been written; before that the timer simply comes round again.
                if (!Kind<QLabel>(fenster, QStringLiteral("LProzent"))->isVisible() || stand == u"0%") return;
                // Stopped first, so that the window is cancelled or closed once and not again on
                // the next turn.
                wecker.stop();
                if (QByteArray(weg) == "close") fenster->close();
                else Kind<QPushButton>(fenster, QStringLiteral("BAbbrechen"))->click();
            });
            wecker.start(0);
            // The second round would otherwise find the file of the first, be asked about
            // overwriting and, with no answer queued, get a no.
            QFile::remove(env.datei(QStringLiteral("part.txt")));
            // Runs the export to its end or its stop before it returns; the timer gets its turn
            // from the events handled inside.
            fenster->exportieren();
            // The deletion may wait for the event loop, so the check is repeated until the window
            // is gone.
            QTRY_VERIFY(!wache);
            const QByteArray teil = env.lesen(QStringLiteral("part.txt"));
            QVERIFY2(teil.size() > 0 && teil.count("\r\n") < 11 + 20000, weg);
            // The value lines of what stays, counted as they were written.
            const qint64 zeilen = teil.count("\r\n") - 10;
            // Ten lines of the file are head and titles, the rest are values. The number is
            // written in the system locale, with its group separators, as the status line shows
            // it.
            QCOMPARE(signale().statusMeldung(), QStringLiteral("Export cancelled: %1 rows in %2")
                                                    .arg(QLocale::system().toString(zeilen), env.datei(QStringLiteral("part.txt"))));
        }
    }
};

// Makes the application object, and with it runs the start function in Fenstertest.cpp, so the
// boxes and the check at the end are in place before the first test.
QTEST_MAIN(TstAusgabe)
#include "tst_ausgabe.moc"

// Another measurement as desktop programs take one: a file dropped on the
// main window or an evaluation window opens as File → Open would (the same
// question first, the same copy or conversion), Ctrl+O opens the dialog and
// Ctrl+P prints where a window prints.

#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include "core/base/Global.h"
#include "core/base/Signale.h"
#include "core/base/WorkDir.h"
#include "support/OldFileBuilder.h"
#include "support/PdfDruckwahl.h"
#include "support/Q12Builder.h"
#include "support/TestEnv.h"
#include "windows/files/Ascii.h"
#include "windows/files/Nach.h"
#include "windows/main/Haupt.h"

namespace {

const QDate Tag(2026, 3, 14);

// One device, n readings a second apart from 10:00:00 on.
QByteArray Messung(int n) {
    Q12Builder b(1, QDateTime(Tag, QTime(10, 0)), QDateTime(Tag, QTime(10, 0).addSecs(n - 1)));
    b.gerät(1, 1100, 900);
    for (int k = 0; k < n; ++k) b.schritt(0, 36000000 + 1000 * k, {float(900 + k % 200)});
    return b.bytes();
}

// Files dragged from a file manager over the window at punkt and let go
// there, as Qt hands them to the widget under the pointer (and on to the
// widgets around it). Gives whether the drag was taken.
bool Ablegen(QWidget* fenster, const QStringList& pfade, QPoint punkt = QPoint(200, 200)) {
    QMimeData daten;
    QList<QUrl> urls;
    for (const QString& p : pfade) urls << QUrl::fromLocalFile(p);
    daten.setUrls(urls);
    QWidget* ziel = fenster->childAt(punkt) ? fenster->childAt(punkt) : fenster;
    const QPointF dort = ziel->mapFrom(fenster, QPointF(punkt));
    QDragEnterEvent hinein(dort.toPoint(), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ziel, &hinein);
    if (!hinein.isAccepted()) return false;
    QDropEvent ab(dort, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ziel, &ab);
    return ab.isAccepted() && ab.dropAction() == Qt::CopyAction;
}

// The key to whichever control has the focus, after a click into the window
// (which a window manager makes the active window; a dialog's parent counts
// as active for qWaitForWindowActive, so the window itself is waited for).
void Taste(QWidget* fenster, QKeyCombination taste) {
    fenster->activateWindow();
    QVERIFY(QTest::qWaitFor([fenster] { return fenster->isActiveWindow(); }));
    QTest::mouseClick(fenster, Qt::LeftButton, {}, QPoint(5, fenster->height() / 2));
    QWidget* fokus = QApplication::focusWidget();
    QTest::keyClick(fokus && fokus->window() == fenster ? fokus : fenster, taste.key(), taste.keyboardModifiers());
}

struct Hauptfenster {
    explicit Hauptfenster(TestEnv& env) {
        env.schreiben(workdir::KonfigDatei, KonfigText(StandardKonfigZeilen()));
        haupt.ProgrammEnde = [] {};
        haupt.laden({.kalibrieren = false, .titelZeigen = false});
        haupt.show();
        QVERIFY(QTest::qWaitForWindowExposed(&haupt));
        haupt.activateWindow();
    }
    Haupt haupt;
};

// Steps run one after another from within the windows' own event loops:
// each is asked again until it says it is done.
class Ablauf {
public:
    explicit Ablauf(QList<std::function<bool()>> schritte) : schritte_(std::move(schritte)) {
        QObject::connect(&uhr_, &QTimer::timeout, [this] {
            if (!schritte_.isEmpty() && schritte_.first()()) {
                schritte_.removeFirst();
                ++erledigt;
            }
        });
        uhr_.start(10);
    }
    int erledigt = 0;

private:
    QList<std::function<bool()>> schritte_;
    QTimer uhr_;
};

// The evaluation graph in front, drawn, showing so many values.
Nach* GraphMit(int werte) {
    auto* nach = qobject_cast<Nach*>(QApplication::activeModalWidget());
    if (!nach || !nach->isVisible() || !nach->isActiveWindow()) return nullptr;
    auto* zahl = nach->findChild<QLabel*>(QStringLiteral("LWertzahl"));
    return zahl->text() == QString::number(werte) ? nach : nullptr;
}

}  // namespace

class TstAblage : public QObject {
    Q_OBJECT
private slots:
    // On the main window: only a single local .q12 or .q10 file is taken;
    // the reminder comes first, "yes" shows the save dialog and opens
    // nothing, "no" copies the file over the standard file as the dialog
    // does; an old file is converted.
    void aufsHauptfenster() {
        TestEnv env;
        G.Sprache = 1;
        QDir().mkpath(env.datei(QStringLiteral("ofen")));
        const QString neu = env.datei(QStringLiteral("ofen/Melt.Q12"));
        {
            QFile d(neu);
            QVERIFY(d.open(QIODevice::WriteOnly));
            d.write(Messung(30));
        }
        env.schreiben(QStringLiteral("notiz.txt"), "x");
        env.schreiben(workdir::StandardDatei, Messung(5));
        Hauptfenster f(env);
        int gespeichert = 0;
        f.haupt.SpeichernZeigen = [&] { ++gespeichert; };

        QVERIFY(!Ablegen(&f.haupt, {env.datei(QStringLiteral("notiz.txt"))}));
        QVERIFY(!Ablegen(&f.haupt, {neu, neu}));
        QVERIFY(!Ablegen(&f.haupt, {env.datei(QStringLiteral("ofen"))}));

        G.MessungVorhanden = 1;
        G.Gespeichert = false;
        env.dialoge.antworten = {true};
        QVERIFY(Ablegen(&f.haupt, {neu}));
        QTRY_COMPARE(gespeichert, 1);
        QCOMPARE(env.dialoge.fragen, QStringList{"Store last measurement before starting a new one?"});
        QCOMPARE(env.lesen(workdir::StandardDatei), Messung(5));

        env.dialoge.antworten = {false};
        QVERIFY(Ablegen(&f.haupt, {neu}));
        QTRY_COMPARE(env.lesen(workdir::StandardDatei), Messung(30));
        QCOMPARE(env.dialoge.fragen.size(), 2);
        QCOMPARE(gespeichert, 1);
        QCOMPARE(signale().statusPfad(), neu);
        QCOMPARE(f.haupt.findChild<QLabel*>(QStringLiteral("StatusPfad"))->text(), neu);
        // The next file dialog starts where the file came from.
        QCOMPARE(G.Pfad, env.datei(QStringLiteral("ofen")));

        // An old file: converted, two devices of four readings.
        G.Gespeichert = true;
        OldFileBuilder b(2);
        b.gerät(1, QStringLiteral("01"), QStringLiteral("0.90"), QStringLiteral("1 s"), QStringLiteral("OFF"),
                QStringLiteral("C"), 0, 0, 4);
        b.gerät(2, QStringLiteral("02"), QStringLiteral("0.80"), QStringLiteral("1 s"), QStringLiteral("OFF"),
                QStringLiteral("C"), 0, 0, 4);
        for (int n = 0; n < 4; ++n) b.wert('1', 900 + n, 36000 + n).wert('2', 1000 + n, 36000 + n);
        env.schreiben(QStringLiteral("alt.Q10"), b.bytes());
        QVERIFY(Ablegen(&f.haupt, {env.datei(QStringLiteral("alt.Q10"))}));
        QTRY_COMPARE(env.lesen(workdir::StandardDatei).size(), 99 + 8 * 11);
        QVERIFY(env.dialoge.meldungen.isEmpty());

        // While a measurement holds the main window nothing is taken.
        f.haupt.setEnabled(false);
        QVERIFY(!Ablegen(&f.haupt, {neu}));
        f.haupt.setEnabled(true);
    }

    // Ctrl+O in the main window: the open dialog.
    void strgOImHauptfenster() {
        TestEnv env;
        Hauptfenster f(env);
        QString gezeigt;
        Ablauf a({[&] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m || !m->isVisible()) return false;
            gezeigt = m->objectName();
            m->close();
            return true;
        }});
        Taste(&f.haupt, Qt::CTRL | Qt::Key_O);
        QTRY_COMPARE(a.erledigt, 1);
        QCOMPARE(gezeigt, QStringLiteral("Öffnen"));
    }

    // On the evaluation graph: the window closes, the file is opened and
    // the graph comes again with it; Ctrl+P prints, Ctrl+O closes it for
    // the open dialog, which, cancelled, leaves it closed.
    void aufDenGraphen() {
        TestEnv env;
        G.Sprache = 1;
        env.schreiben(workdir::StandardDatei, Messung(5));
        env.schreiben(QStringLiteral("melt.q12"), Messung(30));
        Hauptfenster f(env);
        PdfDruckwahl druck(env.datei(QStringLiteral("druck.pdf")));
        druck.antwort = false;
        QString dialog;
        Ablauf a({[&] {
                      Nach* n = GraphMit(5);
                      return n && Ablegen(n, {env.datei(QStringLiteral("melt.q12"))});
                  },
                  [&] {
                      Nach* n = GraphMit(30);
                      if (!n) return false;
                      Taste(n, Qt::CTRL | Qt::Key_P);
                      return true;
                  },
                  [&] {
                      Nach* n = GraphMit(30);
                      if (!n || druck.gefragt != 1) return false;
                      Taste(n, Qt::CTRL | Qt::Key_O);
                      return true;
                  },
                  [&] {
                      QWidget* m = QApplication::activeModalWidget();
                      if (!m || !m->isVisible() || qobject_cast<Nach*>(m)) return false;
                      dialog = m->objectName();
                      m->close();
                      return true;
                  }});
        f.haupt.NachZeigen();
        QCOMPARE(a.erledigt, 4);
        QCOMPARE(dialog, QStringLiteral("Öffnen"));
        QCOMPARE(env.lesen(workdir::StandardDatei), Messung(30));
        QCOMPARE(signale().statusPfad(), env.datei(QStringLiteral("melt.q12")));
    }

    // On the table: it comes again after its device and screen choice, and
    // Ctrl+P in that choice sends the table to the printer.
    void aufDieTabelle() {
        TestEnv env;
        G.Sprache = 1;
        env.schreiben(workdir::StandardDatei, Messung(5));
        env.schreiben(QStringLiteral("melt.q12"), Messung(30));
        Hauptfenster f(env);
        PdfDruckwahl druck(env.datei(QStringLiteral("druck.pdf")));
        druck.antwort = false;
        auto vorn = [](const char* name) {
            QWidget* m = QApplication::activeModalWidget();
            return m && m->isVisible() && m->objectName() == QLatin1String(name) ? m : nullptr;
        };
        Ablauf a({[&] {
                      QWidget* n = vorn("Nummer");
                      if (n) QTest::mouseClick(n->findChild<QPushButton*>(QStringLiteral("BSchirm")), Qt::LeftButton);
                      return n != nullptr;
                  },
                  [&] {
                      QWidget* s = vorn("Schirm");
                      return s && Ablegen(s, {env.datei(QStringLiteral("melt.q12"))});
                  },
                  [&] {
                      QWidget* n = vorn("Nummer");
                      if (!n) return false;
                      Taste(n, Qt::CTRL | Qt::Key_P);
                      return true;
                  },
                  // The printing table asks for the rows, then the printer.
                  [&] {
                      QWidget* s = vorn("Schirm");
                      auto* ok = s ? s->findChild<QPushButton*>(QStringLiteral("BAuswahlOK")) : nullptr;
                      if (!ok || !ok->isVisible()) return false;
                      QTest::mouseClick(ok, Qt::LeftButton);
                      return true;
                  }});
        f.haupt.ausgabeMenü(0);
        QCOMPARE(a.erledigt, 4);
        QCOMPARE(env.lesen(workdir::StandardDatei), Messung(30));
        QCOMPARE(druck.gefragt, 1);
    }

    // On the text export, which stays open: the file is opened and the
    // export takes it.
    void aufDenExport() {
        TestEnv env;
        G.Sprache = 1;
        env.schreiben(workdir::StandardDatei, Messung(5));
        env.schreiben(QStringLiteral("melt.q12"), Messung(30));
        Hauptfenster f(env);
        f.haupt.ausgabeMenü(2);
        auto* ascii = f.haupt.findChild<Ascii*>();
        QVERIFY(ascii && ascii->isVisible());
        QVERIFY(Ablegen(ascii, {env.datei(QStringLiteral("melt.q12"))}));
        QTRY_COMPARE(env.lesen(workdir::StandardDatei), Messung(30));
        QVERIFY(ascii->isVisible());
        // The export of it: the main window's status line says what went where,
        // until the next file.
        auto* meldung = f.haupt.findChild<QLabel*>(QStringLiteral("StatusMeldung"));
        QVERIFY(meldung->text().isEmpty());
        ascii->findChild<QLineEdit*>(QStringLiteral("Eingabe"))->setText(QStringLiteral("melt.txt"));
        ascii->exportieren();
        QVERIFY(!ascii->isVisible());
        const QString ziel = QDir(G.Pfad).filePath(QStringLiteral("melt.txt"));
        QVERIFY(QFile::exists(ziel));
        QCOMPARE(meldung->text(), QStringLiteral("30 rows written to ") + ziel);
        QVERIFY(meldung->isVisible());
        signale().statusPfadSetzen(QStringLiteral("Standard.q12"));
        QVERIFY(meldung->text().isEmpty());
    }
};

QTEST_MAIN(TstAblage)
#include "tst_ablage.moc"

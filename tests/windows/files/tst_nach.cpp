#include <QtTest>

#include <sys/stat.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QImage>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "core/base/Druckplatz.h"
#include "core/base/Global.h"
#include "core/base/Signale.h"
#include "core/base/WorkDir.h"
#include "core/files/Binary.h"
#include "core/files/Messdatei.h"
#include "core/files/Messdateisperre.h"
#include "core/files/Tabellenzeile.h"
#include "support/AntwortDateiwahl.h"
#include "support/Eingabe.h"
#include "support/PdfDruckwahl.h"
#include "support/Q12Builder.h"
#include "support/TestEnv.h"
#include "windows/common/Fensterdruck.h"
#include "windows/files/Nach.h"
#include "windows/files/NachBild.h"
#include "windows/files/NachGrafik.h"
#include "windows/files/NachStatistik.h"

namespace {

const QDate Tag1(2026, 3, 14);

// The readings of device 1.
float Eins(int n) { return float(1000 + 150 * std::sin(n / 40.0)); }

// Two devices, a reading every 10 s for 600 steps from 10:00:00 on; device 2
// is over range at step 100.
QByteArray ZweiGeräte() {
    Q12Builder b(2, QDateTime(Tag1, QTime(10, 0)), QDateTime(Tag1, QTime(10, 0).addSecs(5990)));
    b.gerät(1, 1150, 850).gerät(2, 1080, 920);
    for (int n = 0; n < 600; ++n) b.schritt(0, 36000000 + 10000 * n, {Eins(n), n == 100 ? 8888.0f : float(1000 + 80 * std::cos(n / 60.0))});
    return b.bytes();
}

// A temperature as the panel writes it, with the system's decimal sign.
QString Grad(double wert) {
    return QString::number(wert, 'f', 1).replace(u'.', Dezimalzeichen(QLocale::system())) + QStringLiteral(" °C");
}

// The window as the main window shows it, until its first drawing is done.
struct Fenster {
    explicit Fenster(TestEnv& env, const QByteArray& datei = ZweiGeräte()) {
        G.Sprache = 1;
        if (!datei.isNull()) env.schreiben(workdir::StandardDatei, datei);
        nach = new Nach;
        nach->resize(1200, 800);
        nach->show();
        // An empty file closes the window at once; the rest wait for it.
        QVERIFY(QTest::qWaitFor([this] { return !nach->isVisible() || (nach->windowHandle() && nach->windowHandle()->isExposed()); }));
        QTest::qWait(20);
    }
    ~Fenster() { delete nach; }
    template <typename T>
    T* c(const QString& name) {
        T* w = nach->findChild<T*>(name);
        if (!w) qFatal("no control %s", qPrintable(name));
        return w;
    }
    NachGrafik* graf() { return nach->bild()->graf; }
    Nach* nach;
};

}  // namespace

class TstNach : public QObject {
    Q_OBJECT
private slots:
    void ganzZoomCursorGesamt() {
        TestEnv env;
        Fenster f(env);
        // The whole measurement: 850 to 1150 gives 850 to 1175, 920 to 1080 gives 900 to 1100.
        QCOMPARE(f.c<QLabel>(QStringLiteral("LOber(1)"))->text(), QStringLiteral("1175"));
        QCOMPARE(f.c<QLabel>(QStringLiteral("LUnter(2)"))->text(), QStringLiteral("900"));
        QCOMPARE(f.c<QLabel>(QStringLiteral("LZeit(0)"))->text(), QStringLiteral("10:00:00"));
        QCOMPARE(f.c<QLabel>(QStringLiteral("LWertzahl"))->text(), QStringLiteral("600"));
        QVERIFY(f.c<QGroupBox>(QStringLiteral("RGerät(2)"))->isVisible());
        QVERIFY(f.c<QPushButton>(QStringLiteral("BZoom"))->isVisible());
        QVERIFY(!f.c<QPushButton>(QStringLiteral("BGesamt"))->isVisible());
        QVERIFY(!f.c<QScrollBar>(QStringLiteral("VHori"))->isVisible());

        // The cursor reads time and temperature under the mouse.
        QTest::mouseMove(f.graf(), QPoint(300, 200));
        QVERIFY(f.c<QLabel>(QStringLiteral("LCurTemp(1)"))->isVisible());
        QVERIFY(f.c<QLabel>(QStringLiteral("LCurTemp(1)"))->text().endsWith(QStringLiteral(" °C")));
        QVERIFY(f.c<QLabel>(QStringLiteral("LCurZeit(2)"))->text().contains(u':'));
        // Leaving the plot takes the readout away.
        QEvent weg(QEvent::Leave);
        QCoreApplication::sendEvent(f.graf(), &weg);
        QVERIFY(!f.c<QLabel>(QStringLiteral("LCurTemp(1)"))->isVisible());

        // Zoom: only device 1's frame makes room for the instruction.
        QTest::mouseClick(f.c<QPushButton>(QStringLiteral("BZoom")), Qt::LeftButton);
        QVERIFY(f.c<QLabel>(QStringLiteral("LZoomText"))->isVisible());
        QVERIFY(!f.c<QGroupBox>(QStringLiteral("RGerät(1)"))->isVisible());
        QVERIFY(f.c<QGroupBox>(QStringLiteral("RGerät(2)"))->isVisible());
        QVERIFY(!f.c<QGroupBox>(QStringLiteral("RAllg"))->isVisible());
        const int breite = f.nach->graph().zeichenbreite();
        // The readout follows the mouse in zoom mode too.
        QTest::mouseMove(f.graf(), QPoint(breite / 3, 200));
        const QString vorher = f.c<QLabel>(QStringLiteral("LCurZeit(2)"))->text();
        QTest::mouseMove(f.graf(), QPoint(breite / 4, 200));
        QVERIFY(f.c<QLabel>(QStringLiteral("LCurZeit(2)"))->text() != vorher);
        QTest::mousePress(f.graf(), Qt::LeftButton, {}, QPoint(breite / 4, 100));
        QTest::mouseMove(f.graf(), QPoint(breite / 2, 300));
        QTest::mouseRelease(f.graf(), Qt::LeftButton, {}, QPoint(breite / 2, 300));
        QVERIFY(f.nach->graph().gezoomt());
        QVERIFY(f.c<QScrollBar>(QStringLiteral("VHori"))->isVisible());
        QVERIFY(f.c<QPushButton>(QStringLiteral("BGesamt"))->isVisible());
        QVERIFY(f.c<QGroupBox>(QStringLiteral("RGerät(1)"))->isVisible());
        QVERIFY(!f.c<QLabel>(QStringLiteral("LZoomText"))->isVisible());
        // A quarter of the plot's width, as whole pixels give it.
        QCOMPARE(f.nach->graph().spanne(), (breite / 2 - breite / 4) * f.nach->graph().gesamt() / breite);
        QCOMPARE(f.c<QLabel>(QStringLiteral("LZeit(0)"))->text(), f.nach->graph().zeitText(0));

        // The wheel over the zoomed graph moves it by the bar's small change,
        // and the readout under the mouse that stayed follows the graph.
        auto* bar = f.c<QScrollBar>(QStringLiteral("VHori"));
        const int stand = bar->value();
        const double startVorher = f.nach->graph().fensterStart();
        QTest::mouseMove(f.graf(), QPoint(50, 50));
        const QString zeitVorher = f.c<QLabel>(QStringLiteral("LCurZeit(1)"))->text();
        QWheelEvent rad(QPointF(50, 50), f.graf()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(f.graf(), &rad);
        QCOMPARE(bar->value(), stand + bar->singleStep());
        QTRY_VERIFY(f.nach->graph().fensterStart() > startVorher);
        QCOMPARE(f.c<QLabel>(QStringLiteral("LCurZeit(1)"))->text(), f.nach->graph().cursor(1, 50, G.DateiEinheit)->zeit);
        QVERIFY(f.c<QLabel>(QStringLiteral("LCurZeit(1)"))->text() != zeitVorher);

        // Scrolled to the end, then back to the whole.
        f.c<QScrollBar>(QStringLiteral("VHori"))->setValue(BildlaufMaximum);
        QCOMPARE(f.nach->graph().fensterEnde(), f.nach->graph().datenEnde());
        QTest::mouseClick(f.c<QPushButton>(QStringLiteral("BGesamt")), Qt::LeftButton);
        QVERIFY(!f.nach->graph().gezoomt());
        QVERIFY(!f.c<QScrollBar>(QStringLiteral("VHori"))->isVisible());
        QCOMPARE(f.c<QLabel>(QStringLiteral("LOber(1)"))->text(), QStringLiteral("1175"));
    }

    // Ctrl and the wheel zoom the time axis around the pointer: the time
    // under it stays there, the axes stay; out again to the whole. The keys
    // move the zoomed view as the bar does, wherever the focus is.
    void radZoomUndTasten() {
        TestEnv env;
        Fenster f(env);
        Auswertgraph& g = f.nach->graph();
        auto* bar = f.c<QScrollBar>(QStringLiteral("VHori"));
        auto drehen = [&f](QPoint punkt, int winkel, Qt::KeyboardModifiers tasten) {
            QWheelEvent rad(punkt, f.graf()->mapToGlobal(QPointF(punkt)), QPoint(), QPoint(0, winkel), Qt::NoButton, tasten,
                            Qt::NoScrollPhase, false);
            QApplication::sendEvent(f.graf(), &rad);
        };
        const int breite = g.zeichenbreite();
        const QPoint zeiger(breite / 4, 150);
        QTest::mouseMove(f.graf(), zeiger);
        auto zeitBei = [&g, breite](int x) { return g.fensterStart() + x * g.spanne() / breite; };
        const double unterZeiger = zeitBei(zeiger.x());
        const QString oben = f.c<QLabel>(QStringLiteral("LOber(1)"))->text();
        // The wheel alone does nothing to the whole view.
        drehen(zeiger, 120, Qt::NoModifier);
        QVERIFY(!g.gezoomt());
        drehen(zeiger, 240, Qt::ControlModifier);
        QVERIFY(g.gezoomt());
        QVERIFY(std::abs(g.spanne() - 0.64 * g.gesamt()) < 1e-6);
        QVERIFY(std::abs(zeitBei(zeiger.x()) - unterZeiger) < 1e-6);
        QCOMPARE(f.c<QLabel>(QStringLiteral("LOber(1)"))->text(), oben);
        QVERIFY(bar->isVisible() && bar->isEnabled());
        QVERIFY(f.c<QPushButton>(QStringLiteral("BGesamt"))->isVisible());
        QCOMPARE(f.c<QLabel>(QStringLiteral("LZeit(0)"))->text(), g.zeitText(0));
        // The readout follows the graph under the pointer that stayed.
        QCOMPARE(f.c<QLabel>(QStringLiteral("LCurZeit(1)"))->text(), g.cursor(1, zeiger.x(), G.DateiEinheit)->zeit);
        // The bar's position says where the view stands.
        QCOMPARE(bar->value(), g.bildlauf().position);

        // The keys, after a click into the window, to whichever control has the focus.
        QTest::mouseClick(f.graf(), Qt::LeftButton, {}, zeiger);
        QWidget* fokus = QApplication::focusWidget();
        QVERIFY(fokus && fokus->window() == f.nach);
        const double start = g.fensterStart();
        const int stand = bar->value();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(bar->value(), stand + bar->singleStep());
        QVERIFY(g.fensterStart() > start);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QCOMPARE(bar->value(), stand);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QCOMPARE(g.fensterEnde(), g.datenEnde());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
        QCOMPARE(bar->value(), BildlaufMaximum - bar->pageStep());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        QCOMPARE(g.fensterStart(), g.datenStart());
        // The wheel alone scrolls the zoomed view.
        drehen(zeiger, -120, Qt::NoModifier);
        QCOMPARE(bar->value(), bar->singleStep());

        // Out past the whole: the whole view, its axes from the extremes.
        drehen(zeiger, -120 * 3, Qt::ControlModifier);
        QVERIFY(!g.gezoomt());
        QVERIFY(!bar->isVisible());
        QVERIFY(!f.c<QPushButton>(QStringLiteral("BGesamt"))->isVisible());
        QCOMPARE(g.fensterStart(), g.datenStart());
        // Keys do nothing to the whole view.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(g.fensterStart(), g.datenStart());
    }

    void druckenMitKommentar() {
        TestEnv env;
        PdfDruckwahl wahl(env.datei(QStringLiteral("graph.pdf")));
        Fenster f(env);
        // Cancelled: nothing changes.
        wahl.antwort = false;
        QTest::mouseClick(f.c<QPushButton>(QStringLiteral("BDrucken")), Qt::LeftButton);
        QVERIFY(!f.c<QGroupBox>(QStringLiteral("FKommentar"))->isVisible());
        QVERIFY(!QFile::exists(env.datei(QStringLiteral("graph.pdf"))));
        // Confirmed, of a zoomed view: the comment first, then the page, on
        // which no button is, "Total" neither.
        const int breite = f.nach->graph().zeichenbreite();
        QTest::mouseClick(f.c<QPushButton>(QStringLiteral("BZoom")), Qt::LeftButton);
        QTest::mousePress(f.graf(), Qt::LeftButton, {}, QPoint(breite / 4, 100));
        QTest::mouseRelease(f.graf(), Qt::LeftButton, {}, QPoint(breite / 2, 300));
        QVERIFY(f.c<QPushButton>(QStringLiteral("BGesamt"))->isVisible());
        wahl.antwort = true;
        QTest::mouseClick(f.c<QPushButton>(QStringLiteral("BDrucken")), Qt::LeftButton);
        QVERIFY(f.c<QGroupBox>(QStringLiteral("FKommentar"))->isVisible());
        for (const char* k : {"BDrucken", "BBeenden", "BZoom", "BGesamt", "BStatistik", "BBild"})
            QVERIFY2(!f.c<QPushButton>(QString::fromLatin1(k))->isVisible(), k);
        QTest::keyClicks(f.c<QLineEdit>(QStringLiteral("TKommentar")), QStringLiteral("Ladle 7, second pour"));
        QTest::mouseClick(f.c<QGroupBox>(QStringLiteral("FKommentar"))->findChild<QPushButton*>(QStringLiteral("BOK")),
                          Qt::LeftButton);
        QVERIFY(QFileInfo(env.datei(QStringLiteral("graph.pdf"))).size() > 1000);
        QVERIFY(f.c<QPushButton>(QStringLiteral("BDrucken"))->isVisible());
        QVERIFY(f.c<QPushButton>(QStringLiteral("BBeenden"))->isVisible());
        QVERIFY(f.c<QPushButton>(QStringLiteral("BGesamt"))->isVisible());
        QVERIFY(!f.c<QLabel>(QStringLiteral("LKommentar"))->isVisible());
        QVERIFY(!f.c<QGroupBox>(QStringLiteral("FKommentar"))->isVisible());
        QCOMPARE(wahl.gefragt, 2);
        // The readout is back after the printout.
        QVERIFY(f.c<QLabel>(QStringLiteral("LCurTemp(1)"))->isVisible());
        QVERIFY(f.c<QLabel>(QStringLiteral("LCurZeit(2)"))->isVisible());
    }

    // The desktop's print dialog itself: a printout to a file is offered the
    // working directory at first, then the folder of the last one, also in
    // the next window.
    void druckdialogOrdner() {
        TestEnv env;
        QTemporaryDir berichte;
        QString angeboten;
        // Answers the dialog once it is in front: what its file field offers
        // is kept, then the file given is typed there and Print clicked (or
        // the dialog cancelled when none is given).
        auto antworten = [&](const QString& ziel) {
            auto* uhr = new QTimer;
            QObject::connect(uhr, &QTimer::timeout, [&angeboten, ziel, uhr] {
                auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
                if (!dialog || !dialog->isVisible()) return;
                uhr->stop();
                uhr->deleteLater();
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
                angeboten = name ? name->text() : QString();
                if (ziel.isEmpty()) {
                    dialog->reject();
                    return;
                }
                name->setText(ziel);
                for (QAbstractButton* k : dialog->findChild<QDialogButtonBox*>()->buttons())
                    if (dialog->findChild<QDialogButtonBox*>()->buttonRole(k) == QDialogButtonBox::AcceptRole) k->click();
            });
            uhr->start(10);
        };
        {
            Fenster f(env);
            const QString ziel = QDir(berichte.path()).filePath(QStringLiteral("ofen.pdf"));
            antworten(ziel);
            QTest::mouseClick(f.c<QPushButton>(QStringLiteral("BDrucken")), Qt::LeftButton);
            QCOMPARE(angeboten, env.datei(QStringLiteral("Standard-graph.pdf")));
            QVERIFY(f.c<QGroupBox>(QStringLiteral("FKommentar"))->isVisible());
            QTest::mouseClick(f.c<QGroupBox>(QStringLiteral("FKommentar"))->findChild<QPushButton*>(QStringLiteral("BOK")),
                              Qt::LeftButton);
            QVERIFY(QFileInfo(ziel).size() > 1000);
            antworten(QString());
            QTest::mouseClick(f.c<QPushButton>(QStringLiteral("BDrucken")), Qt::LeftButton);
            QCOMPARE(angeboten, QDir(berichte.path()).filePath(QStringLiteral("Standard-graph.pdf")));
            QVERIFY(!f.c<QGroupBox>(QStringLiteral("FKommentar"))->isVisible());
        }
        Fenster f(env);
        antworten(QString());
        QTest::mouseClick(f.c<QPushButton>(QStringLiteral("BDrucken")), Qt::LeftButton);
        QCOMPARE(angeboten, QDir(berichte.path()).filePath(QStringLiteral("Standard-graph.pdf")));
    }

    void fehlendLeerUndBeschaedigt() {
        {
            TestEnv env;
            Fenster f(env, QByteArray());
            QCOMPARE(env.dialoge.meldungen.value(0).text, QStringLiteral("File Standard.q12 doesn't exist"));
            QVERIFY(f.nach->isVisible());
            // Nothing to count or to picture.
            QVERIFY(!f.c<QPushButton>(QStringLiteral("BStatistik"))->isEnabled());
            QVERIFY(!f.c<QPushButton>(QStringLiteral("BBild"))->isEnabled());
        }
        {
            TestEnv env;
            Fenster f(env, QByteArray(104, ' ').replace(0, 1, "1"));
            QCOMPARE(env.dialoge.meldungen.value(0).text, QStringLiteral("File is empty."));
            QTRY_VERIFY(!f.nach->isVisible());
        }
    }

    void kopfZurueckReparieren_data() {
        QTest::addColumn<bool>("ja");
        QTest::addColumn<bool>("loggerSchreibt");
        QTest::newRow("nein") << false << false;
        QTest::newRow("ja") << true << false;
        QTest::newRow("logger schreibt") << true << true;
    }
    void kopfZurueckReparieren() {
        // The header of a measurement that was killed: the window offers to
        // bring it up to date; every record is drawn either way. While a
        // logger records into the file its header is behind by design, and
        // the window only says so.
        QFETCH(bool, ja);
        QFETCH(bool, loggerSchreibt);
        TestEnv env;
        Q12Builder b(1, QDateTime(Tag1, QTime(10, 0)), QDateTime(Tag1, QTime(10, 0)));
        b.gerät(1, 949, 900);
        for (int n = 0; n < 50; ++n) b.schritt(0, 36000000 + 1000 * n, {float(900 + n)});
        b.anzahl(10);
        Messdateisperre logger(env.datei(QString()));
        if (loggerSchreibt) QVERIFY(logger.nehmen(Messdateisperre::Halter::Logger));
        env.dialoge.antworten << ja;
        Fenster f(env, b.bytes());
        QCOMPARE(f.nach->graph().anzahl(), qint64(50));
        QCOMPARE(f.c<QLabel>(QStringLiteral("LMaxWert(1)"))->text(), QStringLiteral("949.0"));
        QVERIFY(!f.c<QGroupBox>(QStringLiteral("RGerät(2)"))->isVisible());
        Messdatei aufPlatte;
        QVERIFY(aufPlatte.öffnen(env.datei(workdir::StandardDatei)));
        if (loggerSchreibt) {
            QVERIFY(env.dialoge.fragen.isEmpty());
            QCOMPARE(env.dialoge.meldungen.size(), 1);
            QVERIFY(env.dialoge.meldungen[0].text.contains(QStringLiteral("gives 10 values, the file holds 50")));
            QCOMPARE(aufPlatte.angegeben(), qint64(10));
            return;
        }
        QCOMPARE(env.dialoge.fragen.size(), 1);
        QVERIFY2(env.dialoge.fragen[0].contains(QStringLiteral("gives 10 values, the file holds 50")) &&
                     env.dialoge.fragen[0].contains(QStringLiteral("Bring the header up to date now?")),
                 qPrintable(env.dialoge.fragen[0]));
        // Asked once, not told again.
        QCOMPARE(env.dialoge.meldungen.size(), 0);
        QCOMPARE(aufPlatte.angegeben(), qint64(ja ? 50 : 10));
        QCOMPARE(aufPlatte.größe(), qint64(b.bytes().size()));
        if (ja) {
            QCOMPARE(aufPlatte.kopf(1).endZeit, QStringLiteral("10:00:49"));
            QCOMPARE(aufPlatte.schaden(), Messdatei::Schaden::Keiner);
        } else {
            QCOMPARE(env.lesen(workdir::StandardDatei), b.bytes());
        }
        // The lock is not kept for a repair.
        QVERIFY(logger.nehmen(Messdateisperre::Halter::Logger));
    }

    void druckplatz_data() {
        QTest::addColumn<QSize>("seite");
        QTest::addColumn<QRect>("platz");
        QTest::newRow("hoch") << QSize(11000, 15000) << QRect(647, 882, 9900, 7425);
        QTest::newRow("quer") << QSize(15000, 11000) << QRect(882, 647, 13200, 9900);
    }
    void druckplatz() {
        QFETCH(QSize, seite);
        QFETCH(QRect, platz);
        QCOMPARE(Druckplatz(seite.width(), seite.height()), platz);
    }

    void druckAufHochUndQuer_data() {
        QTest::addColumn<int>("lage");
        QTest::newRow("hoch") << int(QPageLayout::Portrait);
        QTest::newRow("quer") << int(QPageLayout::Landscape);
    }
    void druckAufHochUndQuer() {
        // A black picture printed to PDF and turned back into pixels lies
        // where the placement says, in its 4:3 frame.
        QFETCH(int, lage);
        TestEnv env;
        const QString pdf = env.datei(QStringLiteral("seite.pdf"));
        PdfDruckwahl wahl(pdf, QPageLayout::Orientation(lage));
        QPrinter drucker(QPrinter::HighResolution);
        QVERIFY(druckwahl().wählen(drucker, nullptr, false));
        QImage schwarz(400, 100, QImage::Format_RGB32);
        schwarz.fill(Qt::black);
        QVERIFY(BildDrucken(schwarz, drucker));
        const int dpi = 50;
        QProcess umwandeln;
        umwandeln.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                                     QStringLiteral("-singlefile"), pdf, env.datei(QStringLiteral("seite"))});
        QVERIFY2(umwandeln.waitForFinished(30000) && umwandeln.exitCode() == 0, "pdftoppm (poppler-utils) is needed");
        const QImage seite(env.datei(QStringLiteral("seite.png")));
        QVERIFY(!seite.isNull());
        QRect dunkel;
        for (int y = 0; y < seite.height(); ++y)
            for (int x = 0; x < seite.width(); ++x)
                if (qGray(seite.pixel(x, y)) < 128) dunkel |= QRect(x, y, 1, 1);
        // The printable area in points, and where the picture must be in it.
        const QRectF fläche = drucker.pageLayout().paintRect(QPageLayout::Point);
        const QRect platz = Druckplatz(int(fläche.width() * 100), int(fläche.height() * 100));
        const double maß = dpi / 72.0 / 100;
        QVERIFY2(std::abs(dunkel.left() - (fläche.left() * dpi / 72.0 + platz.left() * maß)) <= 2, qPrintable(QString::number(dunkel.left())));
        QVERIFY(std::abs(dunkel.top() - (fläche.top() * dpi / 72.0 + platz.top() * maß)) <= 2);
        QVERIFY(std::abs(dunkel.width() - platz.width() * maß) <= 2);
        QVERIFY(std::abs(dunkel.height() - platz.height() * maß) <= 2);
        QVERIFY(std::abs(dunkel.width() * 3.0 / 4 - dunkel.height()) <= 2);
    }

    // The panel under the graph: opened and closed by its button and the
    // plot's menu, figures of what the view shows, after every zoom and
    // scroll; the time above a threshold typed in with a decimal comma.
    void statistik() {
        TestEnv env;
        Fenster f(env);
        auto* panel = f.c<NachStatistik>(QStringLiteral("FStatistik"));
        auto* knopf = f.c<QPushButton>(QStringLiteral("BStatistik"));
        // Run once more in a German system (tst_nach_de): the decimal comma.
        if (qEnvironmentVariable("LC_ALL").startsWith(QStringLiteral("de"))) QCOMPARE(Dezimalzeichen(QLocale::system()), u',');
        QVERIFY(!panel->isVisible());
        QTest::mouseClick(knopf, Qt::LeftButton);
        QVERIFY(panel->isVisible());
        auto text = [&f](const char* name, int i) { return f.c<QLabel>(QStringLiteral("%1(%2)").arg(QString::fromUtf8(name)).arg(i))->text(); };
        float höchst = -1e9f;
        int amHöchsten = 0;
        for (int n = 0; n < 600; ++n)
            if (Eins(n) > höchst) höchst = Eins(n), amHöchsten = n;
        QCOMPARE(text("LStatWerte", 1), QStringLiteral("600"));
        QCOMPARE(text("LStatHöchst", 1), Grad(höchst));
        QCOMPARE(text("LStatHöchstZeit", 1), QTime(10, 0).addSecs(10 * amHöchsten).toString(QStringLiteral("HH:mm:ss")));
        QCOMPARE(text("LStatSpanne", 1), QStringLiteral("1:39:50"));
        // The over-range value of device 2 is counted, not averaged.
        QCOMPARE(text("LStatWerte", 2), QStringLiteral("599"));
        QCOMPARE(text("LStatCodes", 2), QStringLiteral("OVER 1"));
        QVERIFY(!text("LStatHöchst", 2).startsWith(QStringLiteral("8888")));
        QCOMPARE(text("LStatÜber", 1), QStringLiteral("–"));

        // 1000,5 typed: the time device 1 spent above it, a reading holding
        // until the next.
        Eingeben(f.c<QLineEdit>(QStringLiteral("TSchwelle")), QStringLiteral("1000,5"));
        int über = 0;
        for (int n = 0; n + 1 < 600; ++n) über += Eins(n) > 1000.5f ? 10 : 0;
        QCOMPARE(text("LStatÜber", 1), QStringLiteral("%1:%2:%3").arg(über / 3600).arg(über / 60 % 60, 2, 10, QChar(u'0')).arg(über % 60, 2, 10, QChar(u'0')));
        QCOMPARE(f.c<QLabel>(QStringLiteral("LTitelÜber"))->text(), QStringLiteral("above ") + Grad(1000.5));

        // Zoomed: the readings within the window.
        const int breite = f.nach->graph().zeichenbreite();
        QTest::mouseClick(f.c<QPushButton>(QStringLiteral("BZoom")), Qt::LeftButton);
        QTest::mousePress(f.graf(), Qt::LeftButton, {}, QPoint(breite / 4, 10));
        QTest::mouseRelease(f.graf(), Qt::LeftButton, {}, QPoint(breite / 2, f.graf()->height() - 10));
        auto imFenster = [&f] {
            int n = 0;
            for (int k = 0; k < 600; ++k) n += 36000 + 10 * k >= f.nach->graph().fensterStart() && 36000 + 10 * k <= f.nach->graph().fensterEnde();
            return n;
        };
        QCOMPARE(text("LStatWerte", 1), QString::number(imFenster()));
        QVERIFY(imFenster() < 200);
        const QString vorher = text("LStatTiefstZeit", 1);
        f.c<QScrollBar>(QStringLiteral("VHori"))->setValue(BildlaufMaximum);
        QCOMPARE(text("LStatWerte", 1), QString::number(imFenster()));
        QVERIFY(text("LStatTiefstZeit", 1) != vorher);

        // Closed by its button, opened again from the plot's menu.
        QTest::mouseClick(knopf, Qt::LeftButton);
        QVERIFY(!panel->isVisible());
        QAction* menü = f.graf()->findChild<QAction*>(QStringLiteral("MStatistik"));
        QVERIFY(menü && f.graf()->actions().contains(menü));
        menü->trigger();
        QVERIFY(panel->isVisible() && knopf->isChecked());
        QCOMPARE(text("LStatWerte", 1), QString::number(imFenster()));
    }

    // Every count of the side panel and the statistics is grouped by the
    // system's thousands separator, the codes' counts too (also run in a
    // German system, tst_nach_de).
    void tausender() {
        TestEnv env;
        Q12Builder b(1, QDateTime(Tag1, QTime(10, 0)), QDateTime(Tag1, QTime(10, 0).addSecs(2499)));
        b.gerät(1, 1100, 900);
        for (int n = 0; n < 2500; ++n) b.schritt(0, 36000000 + 1000 * n, {n < 1200 ? 8888.0f : Eins(n)});
        Fenster f(env, b.bytes());
        const bool deutsch = qEnvironmentVariable("LC_ALL").startsWith(QStringLiteral("de"));
        const QString tausend = deutsch ? QStringLiteral(".") : QStringLiteral(",");
        QCOMPARE(f.c<QLabel>(QStringLiteral("LWertzahl"))->text(), QStringLiteral("2") + tausend + QStringLiteral("500"));
        QTest::mouseClick(f.c<QPushButton>(QStringLiteral("BStatistik")), Qt::LeftButton);
        QCOMPARE(f.c<QLabel>(QStringLiteral("LStatWerte(1)"))->text(), QStringLiteral("1") + tausend + QStringLiteral("300"));
        QCOMPARE(f.c<QLabel>(QStringLiteral("LStatCodes(1)"))->text(), QStringLiteral("OVER 1") + tausend + QStringLiteral("200"));
    }

    // The view as a picture: comment and size first, then the file; an
    // ending that is no picture's is refused and the entry stays.
    void bildSpeichern() {
        TestEnv env;
        signale().statusPfadSetzen(QStringLiteral("furnace-3.q12"));
        Fenster f(env);
        AntwortDateiwahl wahl(env.datei(QStringLiteral("bild.jpg")));
        QTest::mouseClick(f.c<QPushButton>(QStringLiteral("BBild")), Qt::LeftButton);
        QVERIFY(f.c<QGroupBox>(QStringLiteral("FBild"))->isVisible());
        for (const char* k : {"BBild", "BDrucken", "BBeenden", "BStatistik"}) QVERIFY(!f.c<QPushButton>(QString::fromLatin1(k))->isVisible());
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("TBildKommentar"));
        Tippen(QStringLiteral("Melt 0412"));
        Eingeben(f.c<QLineEdit>(QStringLiteral("TBreite")), QStringLiteral("640"));
        Eingeben(f.c<QLineEdit>(QStringLiteral("THöhe")), QStringLiteral("480"));
        QTest::mouseClick(f.c<QPushButton>(QStringLiteral("BBildSpeichern")), Qt::LeftButton);
        QCOMPARE(wahl.vorschlag, workdir::datei(QStringLiteral("furnace-3.svg")));
        QVERIFY(wahl.filter.contains(QStringLiteral("*.pdf")));
        QVERIFY(env.dialoge.meldungen.value(0).text.contains(QStringLiteral("SVG, PDF or PNG")));
        QVERIFY(f.c<QGroupBox>(QStringLiteral("FBild"))->isVisible());

        wahl.antwort = env.datei(QStringLiteral("bild.png"));
        QTest::mouseClick(f.c<QPushButton>(QStringLiteral("BBildSpeichern")), Qt::LeftButton);
        QCOMPARE(QImage(env.datei(QStringLiteral("bild.png"))).size(), QSize(640, 480));
        // As a vector picture: the measurement's date above the plot, the
        // unit at each scale.
        wahl.antwort = env.datei(QStringLiteral("bild.svg"));
        QTest::mouseClick(f.c<QPushButton>(QStringLiteral("BBild")), Qt::LeftButton);
        QTest::mouseClick(f.c<QPushButton>(QStringLiteral("BBildSpeichern")), Qt::LeftButton);
        const QString svg = QString::fromUtf8(env.lesen(QStringLiteral("bild.svg")));
        QVERIFY(svg.contains(u'>' + QLocale::system().toString(Tag1, QLocale::ShortFormat) + QStringLiteral("</text>")));
        QCOMPARE(svg.count(QStringLiteral(">°C</text>")), 2);
        QVERIFY(!f.c<QGroupBox>(QStringLiteral("FBild"))->isVisible());
        QVERIFY(f.c<QPushButton>(QStringLiteral("BBild"))->isVisible());
        QVERIFY(!f.c<QPushButton>(QStringLiteral("BGesamt"))->isVisible());

        // From the plot's menu, the size kept; cancelled in the dialog, the
        // entry stays; its own cancel closes it.
        wahl.antwort.clear();
        f.graf()->findChild<QAction*>(QStringLiteral("MBild"))->trigger();
        QCOMPARE(f.c<QLineEdit>(QStringLiteral("TBreite"))->text(), QStringLiteral("640"));
        QTest::mouseClick(f.c<QPushButton>(QStringLiteral("BBildSpeichern")), Qt::LeftButton);
        QCOMPARE(wahl.gefragt, 4);
        QVERIFY(f.c<QGroupBox>(QStringLiteral("FBild"))->isVisible());
        QTest::mouseClick(f.c<QPushButton>(QStringLiteral("BBildAbbrechen")), Qt::LeftButton);
        QVERIFY(!f.c<QGroupBox>(QStringLiteral("FBild"))->isVisible());
        QVERIFY(f.c<QPushButton>(QStringLiteral("BDrucken"))->isVisible());
    }

    // Saved into a pipe, the picture goes to its reader, and the pipe stays.
    void bildInEinePipe() {
        TestEnv env;
        Fenster f(env);
        const QString fifo = env.datei(QStringLiteral("bild.png"));
        QVERIFY(::mkfifo(fifo.toLocal8Bit().constData(), 0600) == 0);
        QProcess leser;
        leser.start(QStringLiteral("cat"), {fifo});
        QVERIFY(leser.waitForStarted());
        AntwortDateiwahl wahl(fifo);
        QTest::mouseClick(f.c<QPushButton>(QStringLiteral("BBild")), Qt::LeftButton);
        Eingeben(f.c<QLineEdit>(QStringLiteral("TBreite")), QStringLiteral("320"));
        Eingeben(f.c<QLineEdit>(QStringLiteral("THöhe")), QStringLiteral("240"));
        QTest::mouseClick(f.c<QPushButton>(QStringLiteral("BBildSpeichern")), Qt::LeftButton);
        QVERIFY(env.dialoge.meldungen.isEmpty());
        QVERIFY(leser.waitForFinished(10000));
        QCOMPARE(QImage::fromData(leser.readAllStandardOutput(), "PNG").size(), QSize(320, 240));
        struct stat st {};
        QVERIFY(::lstat(fifo.toLocal8Bit().constData(), &st) == 0 && S_ISFIFO(st.st_mode));
    }

    void beendenHaeltAn() {
        TestEnv env;
        Fenster f(env);
        QTest::keyClick(f.nach, Qt::Key_Escape);
        QVERIFY(!f.nach->isVisible());
        QVERIFY(G.Stopp);
    }
};

QTEST_MAIN(TstNach)
#include "tst_nach.moc"

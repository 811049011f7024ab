/*
 * Builds the main window, brings it through start-up and answers its menu, tool button and status
 * line clicks. The constructor creates menus, tool buttons, pictures and status line, and laden()
 * then resets the state in G, reads the configuration and waits for a language. Clicks arrive as
 * item indices in the ...Menü methods, which open windows through replaceable functions set by
 * fensterZuordnen(). State is shared through the global G: a method changes a field, refreshes the
 * icon or check mark that shows it, and writes the configuration where the field belongs to it.
 * Starting a measurement and opening a file both pass the save reminder first.
 */
#include "windows/main/Haupt.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/Catalogue.h"
#include "windows/common/ClickLabel.h"
#include "core/base/Config.h"
#include "core/base/Dialogs.h"
#include "core/base/Global.h"
#include "windows/common/Hilfefenster.h"
#include "windows/common/Hilfetaste.h"
#include "windows/main/IntervalEntry.h"
#include "core/base/Language.h"
#include "core/base/Signale.h"
#include "windows/common/Pictures.h"
#include "windows/main/StatusLine.h"
#include "windows/main/Titel.h"
#include "core/base/WorkDir.h"
#include "core/files/Messdatei.h"
#include "core/files/Messdateisperre.h"
#include "windows/common/Dateiablage.h"
#include "core/link/Tables.h"
#include "core/base/Wait.h"
#include "core/net/Netzausgang.h"
#include "core/net/Netzeinstellungen.h"
#include "core/measure/Messoptionen.h"

namespace {

// 100 twips.
constexpr int Randabstand = 7;

}  // namespace

// The order matters: menus and buttons must exist before verfügbarkeitSetzen() looks them up by
// name, and the pictures, RahmenZeit and LButton before the first resize, because
// bilderPlatzieren() uses them unchecked. Captions stay empty until the spracheGesetzt signal runs
// texteSetzen().
Haupt::Haupt(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Haupt"));
    setWindowTitle(QStringLiteral("Calorvue   Ver. ") + G.Version);
    setWindowIcon(Bildsymbol(QStringLiteral("Celsi.ico")));
    resize(1024, 700);

    // The flag is set first so that close() passes closeEvent() without a question; otherwise
    // closeEvent() could ask again and call this function a second time.
    ProgrammEnde = [this] {
        ohneFrage_ = true;
        if (titel_) titel_->close();
        close();
        QCoreApplication::exit(0);
    };

    menüsBauen();
    werkzeugeBauen();

    Fläche = new QWidget(this);
    Fläche->setObjectName(QStringLiteral("Flaeche"));
    PFeuer = new QLabel(Fläche);
    PFeuer->setObjectName(QStringLiteral("PFeuer"));
    PFeuer->setPixmap(Bild(QStringLiteral("Feuer.bmp")));
    PFeuer->setScaledContents(true);
    Logo = new QLabel(Fläche);
    Logo->setObjectName(QStringLiteral("Logo"));
    Logo->setPixmap(Bild(QStringLiteral("Logo.bmp")));
    Logo->adjustSize();
    Picture2 = new QLabel(Fläche);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setPixmap(Bild(QStringLiteral("Picture2.bmp")));
    Picture2->adjustSize();
    RahmenZeit = new IntervalEntry(Fläche);
    RahmenZeit->hide();
    connect(RahmenZeit, &IntervalEntry::fertig, this, &Haupt::intervallFertig);
    LButton = new QLabel(Fläche);
    LButton->setObjectName(QStringLiteral("LButton"));
    LButton->setStyleSheet(QStringLiteral("background: #ffff80; color: black; border: 1px solid #808080; padding: 2px;"));
    LButton->hide();

    // Every measurement's readings to the plant network, as Options → Network
    // says at its start; before the status line, which shows its state.
    Netzausgang::programmSetzen(new Netzausgang(ProgrammMqttEinstellung, 3000, this));
    Netzausgang::programm()->sparkplugQuelleSetzen(ProgrammSparkplugEinstellung);
    Statuszeile = new StatusLine(this);
    // The fields of the status line act as shortcuts for option items 0, 1 and 2, so these cases
    // must also work when no menu item was clicked.
    connect(Statuszeile, &StatusLine::schnittstelleGeklickt, this, [this] { optionenMenü(0); });
    connect(Statuszeile, &StatusLine::intervallGeklickt, this, [this] { optionenMenü(1); });
    connect(Statuszeile, &StatusLine::kompressGeklickt, this, [this] { optionenMenü(2); });
    connect(Statuszeile, &StatusLine::mausBewegt, LButton, &QLabel::hide);
    // eventFilter() reads Statuszeile->PKompress for the objects it watches, so both filters are
    // installed only after the status line has been created.
    Statuszeile->PKompress->installEventFilter(this);
    Fläche->installEventFilter(this);

    auto* mitte = new QHBoxLayout;
    mitte->setContentsMargins(0, 0, 0, 0);
    mitte->setSpacing(0);
    mitte->addWidget(Tools);
    mitte->addWidget(Fläche, 1);
    auto* zentral = new QWidget(this);
    auto* spalte = new QVBoxLayout(zentral);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    spalte->addLayout(mitte, 1);
    spalte->addWidget(Statuszeile);
    setCentralWidget(zentral);

    new Hilfetaste([this](QWidget* fenster) { hilfeZeigen(fenster); }, this);
    // A measurement file dropped on the window opens as File → Open would.
    connect(new Dateiablage(this), &Dateiablage::abgelegt, this, [this](const QString& pfad) { messungÖffnen(pfad); });

    connect(&signale(), &Signale::einstellungenGeaendert, this, [this] {
        Statuszeile->auffrischen();
        anzahlBildSetzen();
    });
    connect(&signale(), &Signale::statusPfadGeaendert, Statuszeile, &StatusLine::pfadSetzen);
    connect(&signale(), &Signale::statusMeldungGeaendert, Statuszeile, &StatusLine::meldungSetzen);
    // This has to come before verfügbarkeitSetzen(), which enables an item by asking whether its
    // window function is set. Whoever replaces or clears one of these functions later must call
    // verfügbarkeitSetzen() again.
    fensterZuordnen();
    connect(&signale(), &Signale::spracheGesetzt, this, &Haupt::texteSetzen);
    Statuszeile->auffrischen();
    verfügbarkeitSetzen();
}

// The title window is created without a parent, so Qt does not delete it along with the main
// window. titel_ is a QPointer and reads as null if the window is already gone.
Haupt::~Haupt() {
    if (titel_) delete titel_;
}

// Expects a fully constructed window, since it sets check marks and icons by name. It can return
// early, with the end of the program already queued, when no language was chosen.
void Haupt::laden(const Ladeoptionen& optionen) {
    G.MessungVorhanden = 0;
    TabellenInit();
    G.SucheLäuft = G.SucheLäuftKurve = false;
    G.BalkenErkannt = false;
    G.GrenzenAuswertung = false;
    G.SchwellOption = 0;
    G.SchwellText.clear();
    G.TitelQuittiert = false;

    if (optionen.titelZeigen) {
        titel_ = new Titel;
        titel_->setGeometry(titel_->screen()->availableGeometry());
        titel_->showMaximized();
    }
    G.Pfad = workdir::pfad();
    // Only the first character of the path is kept: a path starting with "C:/" gives "C".
    G.Laufwerk = G.Pfad.left(1);
    G.FilterModus = 1;
    signale().statusPfadSetzen(QStringLiteral("Standard.q12"));
    G.Gespeichert = true;

    KonfigLesen();
    // The measurement file counts as saved only as the last save or open of
    // the program left it: readings a logger recorded since, or a measurement
    // of the program that ended unsaved (killed, logged out), are asked
    // about before a new measurement replaces them.
    GesichertenStandAnnehmen();
    // Here 99 stands for "no language chosen yet". Without a title window there is nowhere to
    // choose, so both this step and the wait further down are skipped.
    if (G.Sprache == 99 && titel_) titel_->sprachwahlZeigen(true);

    Statuszeile->auffrischen();
    anzahlBildSetzen();
    eintrag("MOptionen(7)")->setChecked(G.Erinnerung == Wahr);
    eintrag("MOptionen(2)")->setChecked(G.Datenkompression == u"+");
    eintrag("MWiederverbinden")->setChecked(WiederverbindenGewählt());

    // Nothing goes on until a language is chosen; closing the title window
    // instead ends the program.
    if (G.Sprache == 99 && titel_) {
        // Events keep running during this wait, which has no time limit. It ends when a language
        // is set or the title window is hidden or destroyed; the check after it tells the two
        // cases apart.
        EreignisseBis(Clock::Nie, [this] { return G.Sprache != 99 || !titel_ || !titel_->isVisible(); });
        if (G.Sprache == 99) {
            ohneFrage_ = true;
            // Queued rather than called directly, because QCoreApplication::exit() has no effect
            // before the event loop is running. The zero timer fires once the loop has started.
            QTimer::singleShot(0, this, [this] { ProgrammEnde(); });
            return;
        }
    }
    if (optionen.kalibrieren) WarteschleifenKalibrieren();
    // The browser view serves from the start when it is set up.
    if (Netzausgang* netz = Netzausgang::programm(); netz) {
        QString fehler;
        // A failed start of the browser view is reported as a warning, and the start-up still
        // completes.
        if (!netz->liveAnwenden(fehler)) dialogs().meldung(T(Tx::NetzWebFehler).arg(fehler), Symbol::Warnung);
    }
}

bool Haupt::event(QEvent* ereignis) {
    // The title window stays up until the main window is activated for the first time. The flag
    // keeps later activations from closing it again.
    if (ereignis->type() == QEvent::WindowActivate && ersteAktivierung_) {
        ersteAktivierung_ = false;
        if (titel_) titel_->close();
    }
    return QMainWindow::event(ereignis);
}

void Haupt::anzahlBildSetzen() {
    knopf("PAnzahl")->setIcon(Bildsymbol(G.AnzahlGeräte == u"2" ? QStringLiteral("zwei.ico") : QStringLiteral("eins.ico")));
}

// Any value other than "1" becomes "1", so "2" goes to "1", "1" goes to "2", and an empty or
// unknown value settles on "1" with the first click. anzahlBildSetzen() likewise shows the icon
// for one device for everything except "2".
void Haupt::anzahlUmschalten() {
    if (G.AnzahlGeräte != u"1") {
        G.AnzahlGeräte = QStringLiteral("1");
    } else {
        G.AnzahlGeräte = QStringLiteral("2");
        // Threshold recording of the trend window works with one device only.
        G.SchwellText.clear();
        G.SchwellOption = 0;
        G.SchwellModus = 0;
    }
    anzahlBildSetzen();
    KonfigSchreiben();
}

bool Haupt::erinnernVorMessung() {
    // Also readings of another process's measurement (calorvue-cli log in the
    // same folder): they are no less lost when the file is replaced.
    return G.Erinnerung == Wahr && ((G.MessungVorhanden == 1 && !G.Gespeichert) || FremdeMessungVorhanden());
}

// index must be 0 or 1, as it selects an entry of Messfenster. Answering yes to the question opens
// the save dialog and returns without measuring, so the user has to start the measurement again
// afterwards; answering no goes on and lets the last one be replaced.
void Haupt::messungMenü(int index) {
    // The tool button is disabled until the function returns, on both ways out, so a further click
    // cannot start a second run while the question is open.
    QToolButton* knopf = this->knopf(index == 0 ? "PCelsi" : "POnLi");
    knopf->setEnabled(false);
    G.JaNeinText = T(Tx::VorigeSpeichern);
    G.Stopp = false;
    if (erinnernVorMessung()) {
        G.JaNeinAntwort = dialogs().jaNein(G.JaNeinText, false);
        if (*G.JaNeinAntwort) {
            if (SpeichernZeigen) SpeichernZeigen();
            knopf->setEnabled(true);
            return;
        }
    }
    // The measurement counts as one to save from its first reading on
    // (Messung); a start that never measures leaves the last one as it was.
    dialogs().beschäftigt(true);
    setEnabled(false);
    G.Erkennen = true;
    KonfigSchreiben();
    signale().statusPfadSetzen(QStringLiteral("Standard.q12"));
    if (Messfenster[index]) Messfenster[index]();
    knopf->setEnabled(true);
}

// The numbers are those in the item names, such as MDatei(3). Number 2 is missing because a
// separator takes that place in the menu.
void Haupt::dateiMenü(int index) {
    switch (index) {
        case 0: messungÖffnen(); break;
        case 1:
            dialogs().beschäftigt(true);
            if (SpeichernModalZeigen) SpeichernModalZeigen();
            dialogs().beschäftigt(false);
            break;
        case 3: beenden(); break;
        default: break;
    }
}

// An empty path brings up the open dialog. False means that nothing was opened, which includes the
// case where the user chose to save first; the evaluation windows then end their reopening loop.
bool Haupt::messungÖffnen(const QString& pfad) {
    if (!ÖffnenZeigen) return false;
    if (erinnernVorMessung()) {
        G.JaNeinText = T(Tx::VorigeSpeichern);
        G.JaNeinAntwort = dialogs().jaNein(G.JaNeinText, false);
        if (*G.JaNeinAntwort) {
            if (SpeichernZeigen) SpeichernZeigen();
            return false;
        }
    }
    dialogs().beschäftigt(true);
    const bool geöffnet = ÖffnenZeigen(pfad);
    dialogs().beschäftigt(false);
    return geöffnet;
}

void Haupt::optionenMenü(int index) {
    switch (index) {
        case 0:
            if (!SchnittZeigen) return;
            dialogs().beschäftigt(true);
            SchnittZeigen();
            dialogs().beschäftigt(false);
            break;
        case 1: intervallÖffnen(); break;
        case 5:
            if (GrenzenZeigen) GrenzenZeigen();
            break;
        case 9:
            if (CalcZeigen) CalcZeigen();
            break;
        case 2: {
            // The new state comes from G and not from the check mark, because a click on the
            // status line arrives here without toggling the menu item. With "+" stored, an is
            // false, the mark is cleared and " " is stored. setChecked() does not emit triggered,
            // so this does not call itself.
            const bool an = G.Datenkompression != u"+";
            eintrag("MOptionen(2)")->setChecked(an);
            G.Datenkompression = an ? QStringLiteral("+") : QStringLiteral(" ");
            kompressionBildSetzen();
            KonfigSchreiben();
            dialogs().beschäftigt(false);
            break;
        }
        case 10:
            // Kept in Calorvue.ini: Calorvue.cfg has no place for it.
            WiederverbindenWählen(eintrag("MWiederverbinden")->isChecked());
            break;
        case 7:
            G.Erinnerung = G.Erinnerung == Wahr ? Falsch : Wahr;
            eintrag("MOptionen(7)")->setChecked(G.Erinnerung == Wahr);
            KonfigSchreiben();
            break;
        default: break;
    }
}

void Haupt::ausgabeMenü(int index) {
    // Index 0 is the table and 4 the graph; any other value, in the menu 6, leads to the text
    // export.
    const std::function<void()>& fenster = index == 0 ? TabelleZeigen : index == 4 ? NachZeigen : AsciiZeigen;
    if (fenster) fenster();
}

void Haupt::pyrometerMenü() {
    // pyro_ is set only inside PyroZeigen(), after the window has been constructed. The flag
    // covers the time before that, so a second click then does not build another window. Once the
    // window is deleted, the QPointer is null and the next click opens a new one.
    if (pyroWirdGeöffnet_) return;
    if (pyro_) {
        pyro_->raise();
        pyro_->activateWindow();
        return;
    }
    if (!PyroZeigen) return;
    pyroWirdGeöffnet_ = true;
    PyroZeigen();
    pyroWirdGeöffnet_ = false;
}

void Haupt::spracheMenü(int index) { SpracheWählen(index); }

void Haupt::hilfeZeigen(const QWidget* fenster) {
    // A help file of the language in the working directory (a site's own) wins.
    const QString name = Hilfedatei();
    const QString pfad = workdir::datei(name);
    if (QFileInfo::exists(pfad)) {
        if (!dialogs().hilfe(pfad)) dialogs().meldung(T(Tx::HilfeNichtGeoeffnet).arg(name), Symbol::Warnung);
        return;
    }
    // Otherwise the program's own manual, at the page of the window in front.
    const QWidget* aktiv = fenster                            ? fenster
                           : QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                               : QApplication::activeWindow();
    // A message box or the yes/no window belongs to the window under it.
    while (aktiv && aktiv->parentWidget() && (aktiv->objectName() == u"Meldung" || aktiv->objectName().isEmpty()))
        aktiv = aktiv->parentWidget()->window();
    // Help asked for from the help window itself changes nothing. If no window was found at all,
    // the page of the main window is shown.
    if (aktiv && aktiv->objectName() == u"Hilfe") return;
    Hilfefenster::zeigen(aktiv ? aktiv->objectName() : objectName());
}

void Haupt::kompressionBildSetzen() {
    Statuszeile->PKompress->setPixmap(
        Bildsymbol(G.Datenkompression == u"+" ? QStringLiteral("Kompress.ico") : QStringLiteral("Kompweg.ico"))
            .pixmap(QSize(24, 24), Statuszeile->devicePixelRatioF()));
}

// The button stays disabled until intervallFertig() enables it. Placing comes after öffnen()
// because bilderPlatzieren() centres the entry by the size it has then.
void Haupt::intervallÖffnen() {
    knopf("PZeit")->setEnabled(false);
    PFeuer->hide();
    RahmenZeit->öffnen();
    bilderPlatzieren();
    G.AnzahlKanäle = 0;
}

void Haupt::intervallFertig() {
    knopf("PZeit")->setEnabled(true);
    PFeuer->show();
    PFeuer->lower();
}

void Haupt::keyPressEvent(QKeyEvent* ereignis) {
    if (ereignis->key() == Qt::Key_Escape) {
        G.SucheLäuft = false;
        G.SucheLäuftKurve = false;
    }
    QMainWindow::keyPressEvent(ereignis);
}

void Haupt::resizeEvent(QResizeEvent* ereignis) {
    QMainWindow::resizeEvent(ereignis);
    bilderPlatzieren();
}

// Takes all positions from the current size of Fläche, so it can be repeated at any time. With an
// area 900 wide and a logo 200 wide, the logo goes to x = 900 - 200 - 7 = 693. PFeuer fills the
// whole area and must stay lowest, or it would cover the other pictures.
void Haupt::bilderPlatzieren() {
    const QSize fläche = Fläche->size();
    PFeuer->setGeometry(0, 0, fläche.width(), fläche.height());
    PFeuer->lower();
    Logo->move(fläche.width() - Logo->width() - Randabstand, Randabstand);
    Picture2->move(fläche.width() - Picture2->width() - Randabstand, fläche.height() - Picture2->height() - Randabstand);
    RahmenZeit->adjustSize();
    RahmenZeit->move((fläche.width() - RahmenZeit->width()) / 2, (fläche.height() - RahmenZeit->height()) / 2);
    LButton->move(Randabstand, fläche.height() - LButton->height() - Randabstand);
}

bool Haupt::eventFilter(QObject* objekt, QEvent* ereignis) {
    // Fläche is sized by its layout and can change without a resize of the main window, which
    // resizeEvent() alone would miss.
    if (objekt == Fläche && ereignis->type() == QEvent::Resize) bilderPlatzieren();
    if (objekt == Statuszeile->PKompress && ereignis->type() == QEvent::MouseMove) {
        LButton->setText(T(Tx::HinweisKompression));
        // The size has to fit the new text before placing, since the hint is aligned by its lower
        // edge. It is hidden again by mausBewegt of the status line or a click on a tool button.
        LButton->adjustSize();
        bilderPlatzieren();
        LButton->show();
        LButton->raise();
        return false;
    }
    return QMainWindow::eventFilter(objekt, ereignis);
}

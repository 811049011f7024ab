/*
 * Builds the main window and steers what starts from it: opening and saving, measuring, options,
 * language, help and quitting. Menu entries, tool buttons and status line clicks meet in the same
 * handlers, which tell the commands apart by index. The other windows are reached through
 * callbacks that the constructor fills; an empty callback leaves its command disabled. Settings
 * and measurement state live in G, where Gespeichert and Erinnerung decide whether the user is
 * asked before data is lost. After construction, laden resets that state, reads the configuration
 * and, if necessary, waits for a language.
 */
#include "windows/app/Haupt.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/Catalogue.h"
#include "windows/app/ClickLabel.h"
#include "core/base/Config.h"
#include "core/base/Dialogs.h"
#include "core/base/Global.h"
#include "windows/app/IntervalEntry.h"
#include "core/base/Language.h"
#include "core/base/Signale.h"
#include "windows/app/Pictures.h"
#include "windows/app/StatusLine.h"
#include "windows/app/Titel.h"
#include "core/base/WorkDir.h"
#include "windows/files/Oeffnen.h"
#include "windows/files/Speichern.h"
#include "windows/link/Schnitt.h"
#include "windows/measure/Mess1.h"
#include "core/link/Tables.h"
#include "core/base/Wait.h"

namespace {

// 615 twips at 15 twips per pixel.
constexpr int Knopfgröße = 41;
// 100 twips.
constexpr int Randabstand = 7;

// The object name stays fixed while texteSetzen changes the caption, so an entry can be found by
// name in any language.
QAction* Eintrag(QMenu* menü, const QString& design, const QString& name) {
    QAction* a = menü->addAction(design);
    a->setObjectName(name);
    return a;
}

}  // namespace

Haupt::Haupt(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Haupt"));
    setWindowTitle(QStringLiteral("Calorvue   Ver. ") + G.Version);
    setWindowIcon(Bild(QStringLiteral("Celsi.ico")));
    // Qt holds back the resize event of a hidden window until it is shown. resizeEvent therefore
    // does not run yet, which matters because bilderPlatzieren needs widgets created further down.
    resize(1024, 700);

    ProgrammEnde = [this] {
        // Set before close(), so that closeEvent accepts without asking. closeEvent itself calls
        // ProgrammEnde, and without the flag the nested close could put the question again.
        ohneFrage_ = true;
        if (titel_) titel_->close();
        close();
        QCoreApplication::exit(0);
    };

    // Both must run before the layout below, which takes in Tools. The buttons' handlers may
    // mention LButton although it does not exist yet, because they read the member only when
    // clicked.
    menüsBauen();
    werkzeugeBauen();

    Fläche = new QWidget(this);
    Fläche->setObjectName(QStringLiteral("Flaeche"));
    PFeuer = new QLabel(Fläche);
    PFeuer->setObjectName(QStringLiteral("PFeuer"));
    PFeuer->setPixmap(Bild(QStringLiteral("Feuer.bmp")));
    // The picture stretches to whatever geometry bilderPlatzieren gives it, so it fills the area
    // at every window size.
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

    Statuszeile = new StatusLine(this);
    connect(Statuszeile, &StatusLine::schnittstelleGeklickt, this, [this] { optionenMenü(0); });
    connect(Statuszeile, &StatusLine::intervallGeklickt, this, [this] { optionenMenü(1); });
    connect(Statuszeile, &StatusLine::kompressGeklickt, this, [this] { optionenMenü(2); });
    // Counterpart of eventFilter: moving over the compression symbol shows the hint, and this
    // signal from the status line takes it away.
    connect(Statuszeile, &StatusLine::mausBewegt, LButton, &QLabel::hide);
    // The filters are installed only now because eventFilter reads both Fläche and
    // Statuszeile->PKompress and needs them to exist.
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

    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // Makes F1 work while another window of the program is active, not just in this one.
    f1->setContext(Qt::ApplicationShortcut);
    connect(f1, &QShortcut::activated, this, &Haupt::hilfeZeigen);

    // Keeps the status line and the device count symbol in step with G when settings are changed
    // from elsewhere.
    connect(&signale(), &Signale::einstellungenGeaendert, this, [this] {
        Statuszeile->auffrischen();
        anzahlBildSetzen();
    });
    connect(&signale(), &Signale::statusPfadGeaendert, Statuszeile, &StatusLine::pfadSetzen);
    // The two save callbacks differ in the flag alone. The reminders before measuring and opening
    // use this one, the menu entry uses the other.
    SpeichernZeigen = [this] { SpeicherdialogZeigen(this, false); };
    SpeichernModalZeigen = [this] { SpeicherdialogZeigen(this, true); };
    // exec() returns when the dialog is closed, so the window can live on the stack for the length
    // of the call.
    ÖffnenZeigen = [this] {
        Oeffnen fenster(this);
        fenster.exec();
    };
    Messfenster[0] = [this] {
        // Created with new because showMaximized returns at once; a local object would be
        // destroyed as soon as the callback ends.
        auto* fenster = new Mess1(this);
        fenster->setGeometry(screen()->availableGeometry());
        fenster->showMaximized();
    };
    SchnittZeigen = [this] {
        Schnitt fenster(this);
        fenster.exec();
    };
    connect(&signale(), &Signale::spracheGesetzt, this, &Haupt::texteSetzen);
    Statuszeile->auffrischen();
    // Has to follow the assignments above, since it enables each command by whether its callback
    // is filled.
    verfügbarkeitSetzen();
}

Haupt::~Haupt() {
    // laden creates the title window without a parent, so Qt's parent-child cleanup does not reach
    // it.
    if (titel_) delete titel_;
}

// The German captions hold until texteSetzen replaces them. Separators occupy places in the
// arrays, and some indices (1 and 2 of MAusgabe, 3 of MOptionen) are not assigned here, so loops
// over these arrays must list the indices they use.
void Haupt::menüsBauen() {
    DateiMenü = menuBar()->addMenu(QStringLiteral("&Datei"));
    DateiMenü->setObjectName(QStringLiteral("DateiMenue"));
    MDatei[0] = Eintrag(DateiMenü, QStringLiteral("Ö&ffnen"), QStringLiteral("MDatei(0)"));
    MDatei[1] = Eintrag(DateiMenü, QStringLiteral("&Speichern unter"), QStringLiteral("MDatei(1)"));
    MDatei[2] = DateiMenü->addSeparator();
    MDatei[3] = Eintrag(DateiMenü, QStringLiteral("&Beenden"), QStringLiteral("MDatei(3)"));
    // Ctrl+C ends the program in this window; it is not a copy command.
    MDatei[3]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    for (int i : {0, 1, 3}) connect(MDatei[i], &QAction::triggered, this, [this, i] { dateiMenü(i); });

    MessungMenü = menuBar()->addMenu(QStringLiteral("&Messung"));
    MessungMenü->setObjectName(QStringLiteral("MessungMenue"));
    MMessung[0] = Eintrag(MessungMenü, QStringLiteral("&Balken"), QStringLiteral("MMessung(0)"));
    MMessung[1] = Eintrag(MessungMenü, QStringLiteral("&Kurve"), QStringLiteral("MMessung(1)"));
    for (int i : {0, 1}) connect(MMessung[i], &QAction::triggered, this, [this, i] { messungMenü(i); });

    AusgabeMenü = menuBar()->addMenu(QStringLiteral("&Ausgabe"));
    AusgabeMenü->setObjectName(QStringLiteral("AusgabeMenue"));
    MAusgabe[0] = Eintrag(AusgabeMenü, QStringLiteral("&Tabelle"), QStringLiteral("MAusgabe(0)"));
    MAusgabe[3] = AusgabeMenü->addSeparator();
    MAusgabe[4] = Eintrag(AusgabeMenü, QStringLiteral("&Graphik"), QStringLiteral("MAusgabe(4)"));
    MAusgabe[5] = AusgabeMenü->addSeparator();
    MAusgabe[6] = Eintrag(AusgabeMenü, QStringLiteral("&ASCII-Datei"), QStringLiteral("MAusgabe(6)"));

    PyrometerMenü = menuBar()->addAction(QStringLiteral("&Pyrometer"));
    PyrometerMenü->setObjectName(QStringLiteral("PyrometerMenue"));

    OptionenMenü = menuBar()->addMenu(QStringLiteral("&Optionen"));
    OptionenMenü->setObjectName(QStringLiteral("OptionenMenue"));
    MOptionen[0] = Eintrag(OptionenMenü, QStringLiteral("&Computer"), QStringLiteral("MOptionen(0)"));
    MOptionen[1] = Eintrag(OptionenMenü, QStringLiteral("&Zeitintervall"), QStringLiteral("MOptionen(1)"));
    MOptionen[2] = Eintrag(OptionenMenü, QStringLiteral("&Datenkompression"), QStringLiteral("MOptionen(2)"));
    MOptionen[2]->setCheckable(true);
    // setChecked does not emit triggered, so setting a tick from code here, in laden or in
    // optionenMenü does not run the handler again.
    MOptionen[2]->setChecked(true);
    // The entry is hidden, but its function remains reachable: a click on the compression symbol
    // in the status line calls optionenMenü(2).
    MOptionen[2]->setVisible(false);
    MOptionen[4] = OptionenMenü->addSeparator();
    MOptionen[5] = Eintrag(OptionenMenü, QStringLiteral("&Grenzen OnLine-Graphik"), QStringLiteral("MOptionen(5)"));
    MOptionen[6] = OptionenMenü->addSeparator();
    MOptionen[7] = Eintrag(OptionenMenü, QStringLiteral("&Erinnerung an Speichern"), QStringLiteral("MOptionen(7)"));
    MOptionen[7]->setCheckable(true);
    MOptionen[7]->setChecked(true);
    MOptionen[8] = OptionenMenü->addSeparator();
    MOptionen[9] = Eintrag(OptionenMenü, QStringLiteral("&IR-Rechner"), QStringLiteral("MOptionen(9)"));
    for (int i : {0, 1, 2, 5, 7, 9}) connect(MOptionen[i], &QAction::triggered, this, [this, i] { optionenMenü(i); });

    SpracheMenü = menuBar()->addMenu(QStringLiteral("&Sprache/Language"));
    SpracheMenü->setObjectName(QStringLiteral("SpracheMenue"));
    // Each language is named in itself, so texteSetzen leaves these captions alone. The accented
    // letters are why fromUtf8 is used below.
    const char* const sprachen[] = {"&Deutsch", "&English", "&Français", "&Italiano", "E&spañol"};
    for (int i = 0; i < 5; ++i) {
        MSprache[i] = Eintrag(SpracheMenü, QString::fromUtf8(sprachen[i]), QStringLiteral("MSprache(%1)").arg(i));
        connect(MSprache[i], &QAction::triggered, this, [this, i] { spracheMenü(i); });
    }

    // An action placed directly on the menu bar opens no submenu and triggers with the first
    // click.
    HilfeMenü = menuBar()->addAction(QStringLiteral("&?"));
    HilfeMenü->setObjectName(QStringLiteral("HilfeMenue"));
    connect(HilfeMenü, &QAction::triggered, this, &Haupt::hilfeZeigen);
}

void Haupt::werkzeugeBauen() {
    Tools = new QWidget(this);
    Tools->setObjectName(QStringLiteral("Tools"));
    auto* spalte = new QVBoxLayout(Tools);
    spalte->setContentsMargins(3, 3, 3, 3);
    spalte->setSpacing(2);
    // Appends a button to the column on each call, so the order of the calls below is the order on
    // the screen.
    auto knopf = [&](const QString& name, const QString& bild) {
        auto* k = new QToolButton(Tools);
        k->setObjectName(name);
        k->setFixedSize(Knopfgröße, Knopfgröße);
        k->setIcon(Bild(bild));
        k->setIconSize(QSize(32, 32));
        k->setAutoRaise(false);
        spalte->addWidget(k);
        // Every tool button first hides the hint beside the tool bar.
        connect(k, &QToolButton::clicked, this, [this] { LButton->hide(); });
        return k;
    };
    PÖffnen = knopf(QStringLiteral("POeffnen"), QStringLiteral("Oeffnen.ico"));
    PSpeichern = knopf(QStringLiteral("PSpeichern"), QStringLiteral("Speichern.ico"));
    PCelsi = knopf(QStringLiteral("PCelsi"), QStringLiteral("Celsi.ico"));
    POnLi = knopf(QStringLiteral("POnLi"), QStringLiteral("OnLi.ico"));
    PPyro = knopf(QStringLiteral("PPyro"), QStringLiteral("Pyro.ico"));
    PSchnitt = knopf(QStringLiteral("PSchnitt"), QStringLiteral("Schnitt.ico"));
    PSchirm = knopf(QStringLiteral("PSchirm"), QStringLiteral("Schirm.ico"));
    PGraph = knopf(QStringLiteral("PGraph"), QStringLiteral("Graph.ico"));
    PZeit = knopf(QStringLiteral("PZeit"), QStringLiteral("Zeit.ico"));
    PRech = knopf(QStringLiteral("PRech"), QStringLiteral("Rech.ico"));
    PAnzahl = knopf(QStringLiteral("PAnzahl"), QStringLiteral("eins.ico"));
    PEnd = knopf(QStringLiteral("PEnd"), QStringLiteral("End.ico"));
    // Takes up the spare height and keeps the buttons together at the top.
    spalte->addStretch();

    // Qt runs slots in the order they were connected. The hint is hidden by the connection made in
    // knopf before these handlers open a window or dialog.
    connect(PÖffnen, &QToolButton::clicked, this, [this] { dateiMenü(0); });
    connect(PSpeichern, &QToolButton::clicked, this, [this] { dateiMenü(1); });
    connect(PCelsi, &QToolButton::clicked, this, [this] { messungMenü(0); });
    connect(POnLi, &QToolButton::clicked, this, [this] { messungMenü(1); });
    connect(PSchnitt, &QToolButton::clicked, this, [this] { optionenMenü(0); });
    connect(PZeit, &QToolButton::clicked, this, [this] { optionenMenü(1); });
    connect(PRech, &QToolButton::clicked, this, [this] { optionenMenü(9); });
    connect(PAnzahl, &QToolButton::clicked, this, &Haupt::anzahlUmschalten);
    connect(PEnd, &QToolButton::clicked, this, &Haupt::beenden);
}

// Menu items and tool buttons stay disabled until their windows exist.
void Haupt::verfügbarkeitSetzen() {
    // A std::function converts to false while it is empty. The result is read once here, so a
    // callback assigned later enables nothing until this method runs again.
    const bool öffnen = bool(ÖffnenZeigen);
    const bool speichern = bool(SpeichernModalZeigen);
    const bool balken = bool(Messfenster[0]);
    const bool kurve = bool(Messfenster[1]);
    const bool schnitt = bool(SchnittZeigen);
    MDatei[0]->setEnabled(öffnen);
    PÖffnen->setEnabled(öffnen);
    MDatei[1]->setEnabled(speichern);
    PSpeichern->setEnabled(speichern);
    MMessung[0]->setEnabled(balken);
    PCelsi->setEnabled(balken);
    MMessung[1]->setEnabled(kurve);
    POnLi->setEnabled(kurve);
    MOptionen[0]->setEnabled(schnitt);
    PSchnitt->setEnabled(schnitt);
    // These stay disabled whatever the callbacks hold; 3 and 5 are left out because they are
    // separators.
    for (int i : {0, 4, 6}) MAusgabe[i]->setEnabled(false);
    PSchirm->setEnabled(false);
    PGraph->setEnabled(false);
    PyrometerMenü->setEnabled(false);
    PPyro->setEnabled(false);
    MOptionen[5]->setEnabled(false);
    MOptionen[9]->setEnabled(false);
    PRech->setEnabled(false);
}

// Runs on the spracheGesetzt signal. A new caption or tool tip must be added here, or it keeps its
// old text after a change of language.
void Haupt::texteSetzen() {
    DateiMenü->setTitle(T(Tx::DateiMenue));
    MDatei[0]->setText(T(Tx::MDatei0));
    MDatei[1]->setText(T(Tx::MDatei1));
    MDatei[3]->setText(T(Tx::MDatei3));
    MessungMenü->setTitle(T(Tx::MessungMenue));
    MMessung[0]->setText(T(Tx::MMessung0));
    MMessung[1]->setText(T(Tx::MMessung1));
    AusgabeMenü->setTitle(T(Tx::AusgabeMenue));
    MAusgabe[0]->setText(T(Tx::MAusgabe0));
    MAusgabe[4]->setText(T(Tx::MAusgabe4));
    MAusgabe[6]->setText(T(Tx::MAusgabe6));
    OptionenMenü->setTitle(T(Tx::OptionenMenue));
    MOptionen[0]->setText(T(Tx::MOptionen0));
    MOptionen[1]->setText(T(Tx::MOptionen1));
    MOptionen[2]->setText(T(Tx::MOptionen2));
    MOptionen[5]->setText(T(Tx::MOptionen5));
    MOptionen[7]->setText(T(Tx::MOptionen7));
    MOptionen[9]->setText(T(Tx::MOptionen9));
    PyrometerMenü->setText(T(Tx::PyrometerMenue));
    SpracheMenü->setTitle(T(Tx::SpracheMenue));
    PÖffnen->setToolTip(T(Tx::TipOeffnen));
    PSpeichern->setToolTip(T(Tx::TipSpeichern));
    PCelsi->setToolTip(T(Tx::TipCelsi));
    POnLi->setToolTip(T(Tx::TipOnLi));
    PPyro->setToolTip(T(Tx::TipPyro));
    PSchnitt->setToolTip(T(Tx::TipSchnitt));
    PSchirm->setToolTip(T(Tx::TipSchirm));
    PGraph->setToolTip(T(Tx::TipGraph));
    PZeit->setToolTip(T(Tx::TipZeit));
    PRech->setToolTip(T(Tx::TipRech));
    PAnzahl->setToolTip(T(Tx::TipAnzahl));
    PEnd->setToolTip(T(Tx::TipEnd));
    // Ticks the language in use. While G.Sprache is 99, which means none has been chosen, no entry
    // is ticked.
    for (int i = 0; i < 5; ++i) MSprache[i]->setCheckable(true), MSprache[i]->setChecked(i == G.Sprache);
    Statuszeile->texteSetzen();
    RahmenZeit->texteSetzen();
}

// The order matters: measurement state and path are set first, then the configuration is read, and
// only then are symbols and ticks derived from it.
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
    G.Laufwerk = G.Pfad.left(1);
    G.FilterModus = 1;
    signale().statusPfadSetzen(QStringLiteral("Standard.q12"));
    G.Gespeichert = true;

    KonfigLesen();
    // The choice is offered in the title window, so without that window neither this step nor the
    // wait below takes place.
    if (G.Sprache == 99 && titel_) titel_->sprachwahlZeigen(true);

    // From here on the display is brought in line with the values KonfigLesen has just put into G.
    Statuszeile->auffrischen();
    anzahlBildSetzen();
    MOptionen[7]->setChecked(G.Erinnerung == Wahr);
    MOptionen[2]->setChecked(G.Datenkompression == u"+");

    // Nothing goes on until a language is chosen; closing the title window
    // instead ends the program.
    if (G.Sprache == 99 && titel_) {
        // Processes events with no time limit. It ends on a choice, or when the title window is
        // gone or hidden; the check after it tells the two outcomes apart.
        EreignisseBis(Clock::Nie, [this] { return G.Sprache != 99 || !titel_ || !titel_->isVisible(); });
        if (G.Sprache == 99) {
            ohneFrage_ = true;
            // QCoreApplication::exit has no effect before the event loop runs. The zero timer puts
            // the call off until the loop is working.
            QTimer::singleShot(0, this, [this] { ProgrammEnde(); });
            return;
        }
    }
    if (optionen.kalibrieren) WarteschleifenKalibrieren();
}

bool Haupt::event(QEvent* ereignis) {
    // Activation events recur whenever the user returns to the window. The flag limits the closing
    // of the title window to the first one, and the event still goes on to QMainWindow.
    if (ereignis->type() == QEvent::WindowActivate && ersteAktivierung_) {
        ersteAktivierung_ = false;
        if (titel_) titel_->close();
    }
    return QMainWindow::event(ereignis);
}

void Haupt::anzahlBildSetzen() {
    // Anything but "2" shows the symbol for one device.
    PAnzahl->setIcon(Bild(G.AnzahlGeräte == u"2" ? QStringLiteral("zwei.ico") : QStringLiteral("eins.ico")));
}

void Haupt::anzahlUmschalten() {
    // Any value other than "1" switches to "1", so an empty or unexpected setting falls back to
    // one device instead of two.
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
    // All three must hold: there is a measurement, the reminder is switched on and the data has
    // not been saved.
    return G.MessungVorhanden == 1 && G.Erinnerung == Wahr && !G.Gespeichert;
}

void Haupt::messungMenü(int index) {
    QToolButton* knopf = index == 0 ? PCelsi : POnLi;
    // Blocks a second start from the button while the question is open. Both ways out of the
    // method enable it again.
    knopf->setEnabled(false);
    G.JaNeinText = T(Tx::VorigeSpeichern);
    G.Stopp = false;
    if (erinnernVorMessung()) {
        G.JaNeinAntwort = dialogs().jaNein(G.JaNeinText, false);
        if (*G.JaNeinAntwort) {
            // Answering yes opens the save dialog instead of the measurement, which the user then
            // has to start again.
            if (SpeichernZeigen) SpeichernZeigen();
            knopf->setEnabled(true);
            return;
        }
    }
    G.MessungVorhanden = 1;
    dialogs().beschäftigt(true);
    // Locks the whole main window before the measuring window opens. This method returns without
    // lifting the lock or the busy state.
    setEnabled(false);
    G.Erkennen = true;
    KonfigSchreiben();
    // Marked unsaved as soon as the measurement starts, so quitting from now on brings the
    // question if the reminder is on.
    G.Gespeichert = false;
    signale().statusPfadSetzen(QStringLiteral("Standard.q12"));
    if (Messfenster[index]) Messfenster[index]();
    // A child of a disabled window cannot be used, so this takes effect only when the main window
    // is enabled again.
    knopf->setEnabled(true);
}

void Haupt::dateiMenü(int index) {
    switch (index) {
        case 0:
            // Opening a file gets the same reminder as a new measurement; yes leads to the save
            // dialog, and nothing is opened.
            if (erinnernVorMessung()) {
                G.JaNeinText = T(Tx::VorigeSpeichern);
                G.JaNeinAntwort = dialogs().jaNein(G.JaNeinText, false);
                if (*G.JaNeinAntwort) {
                    if (SpeichernZeigen) SpeichernZeigen();
                    return;
                }
            }
            dialogs().beschäftigt(true);
            if (ÖffnenZeigen) ÖffnenZeigen();
            // The open callback returns when its dialog has been closed, so the busy state is
            // cleared only then.
            dialogs().beschäftigt(false);
            break;
        case 1:
            dialogs().beschäftigt(true);
            if (SpeichernModalZeigen) SpeichernModalZeigen();
            dialogs().beschäftigt(false);
            break;
        case 3: beenden(); break;
        default: break;
    }
}

void Haupt::optionenMenü(int index) {
    switch (index) {
        case 0:
            // The status line calls this too, whatever the state of the menu entry, so the
            // callback is checked here as well.
            if (!SchnittZeigen) return;
            dialogs().beschäftigt(true);
            SchnittZeigen();
            dialogs().beschäftigt(false);
            break;
        case 1: intervallÖffnen(); break;
        case 2: {
            // The new state comes from G and not from the tick, because a click in the status line
            // leaves the tick untouched. Only "+" counts as on; it is written back as "+" or a
            // blank.
            const bool an = G.Datenkompression != u"+";
            MOptionen[2]->setChecked(an);
            G.Datenkompression = an ? QStringLiteral("+") : QStringLiteral(" ");
            Statuszeile->PKompress->setPixmap(Bild(an ? QStringLiteral("Kompress.ico") : QStringLiteral("Kompweg.ico"))
                                                  .scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            KonfigSchreiben();
            dialogs().beschäftigt(false);
            break;
        }
        case 7:
            G.Erinnerung = G.Erinnerung == Wahr ? Falsch : Wahr;
            // A click has already flipped the checkable entry. Setting it from G makes sure that
            // tick and stored value agree.
            MOptionen[7]->setChecked(G.Erinnerung == Wahr);
            KonfigSchreiben();
            break;
        default: break;
    }
}

void Haupt::spracheMenü(int index) { SpracheWählen(index); }

void Haupt::hilfeZeigen() {
    const QString name = Hilfedatei();
    const QString pfad = workdir::datei(name);
    // A missing file and a file that cannot be opened get different messages, so the user can tell
    // which it is.
    if (!QFileInfo::exists(pfad)) {
        dialogs().meldung(T(Tx::HilfeFehlt).arg(name), Symbol::Information);
        return;
    }
    if (!dialogs().hilfe(pfad)) dialogs().meldung(T(Tx::HilfeNichtGeoeffnet).arg(name), Symbol::Warnung);
}

void Haupt::intervallÖffnen() {
    // Stays disabled until intervallFertig, so the button cannot open the entry a second time.
    PZeit->setEnabled(false);
    PFeuer->hide();
    RahmenZeit->öffnen();
    // Called after öffnen so that the entry is centred by the size it has once opened.
    bilderPlatzieren();
    G.AnzahlKanäle = 0;
}

void Haupt::intervallFertig() {
    PZeit->setEnabled(true);
    PFeuer->show();
    // Puts the picture back behind the logo and the other widgets of the area.
    PFeuer->lower();
}

// Returns false when the user decides to stay. The question comes only with unsaved data and the
// reminder on.
bool Haupt::beenden() {
    if (!G.Gespeichert && G.Erinnerung == Wahr) {
        G.JaNeinText = T(Tx::BeendenOhneSpeichern);
        G.JaNeinAntwort = dialogs().jaNein(G.JaNeinText, true);
        if (!*G.JaNeinAntwort) return false;
    }
    // Set before ProgrammEnde so that nothing that still looks at the flag while closing takes the
    // data for unsaved.
    G.Gespeichert = true;
    ProgrammEnde();
    return true;
}

void Haupt::closeEvent(QCloseEvent* ereignis) {
    // The end has already been decided by ProgrammEnde or laden, so there is no further question.
    if (ohneFrage_) {
        ereignis->accept();
        return;
    }
    if (!G.Gespeichert && G.Erinnerung == Wahr && !dialogs().frage(T(Tx::BeendenOhneSpeichern))) {
        // Ignoring the event keeps the window open.
        ereignis->ignore();
        return;
    }
    ereignis->accept();
    // Closing this window ends the whole program, other open windows included.
    ProgrammEnde();
}

void Haupt::keyPressEvent(QKeyEvent* ereignis) {
    // Escape stops nothing directly; it clears the two search flags. The key is still passed on to
    // QMainWindow.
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

// Places everything in the picture area by hand, as no layout manages it. In an area 900 wide a
// logo of 200 gets x = 900 − 200 − 7 = 693. It has to run again whenever the area, the hint or the
// interval entry changes size.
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
    // The area can change size while the window does not, for example when the status line grows.
    // Its size() is already the new one when this event arrives.
    if (objekt == Fläche && ereignis->type() == QEvent::Resize) bilderPlatzieren();
    if (objekt == Statuszeile->PKompress && ereignis->type() == QEvent::MouseMove) {
        LButton->setText(T(Tx::HinweisKompression));
        // The size must fit the new text before placing, because bilderPlatzieren works out the
        // hint's position from its height.
        LButton->adjustSize();
        bilderPlatzieren();
        LButton->show();
        LButton->raise();
        // Returning false lets the symbol receive the mouse movement as usual.
        return false;
    }
    return QMainWindow::eventFilter(objekt, ereignis);
}

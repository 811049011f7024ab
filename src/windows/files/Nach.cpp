/*
 * Runs the evaluation window: it opens the standard file, reads it into graph_ once the window is
 * up, and then turns mouse, wheel, keys and buttons into new sections of the measurement. An
 * action first sets the section in graph_, then ganzZeichnen or zoomZeichnen arranges the controls
 * and calls kurvenRechnen, which computes the curves, shows them and brings the statistics up to
 * date. Computing lets events through, so the handlers can be entered in the middle of a drawing;
 * beschäftigt_ turns them away then, and gezeichnet_ does so before there is a graph. G.Stopp ends
 * a reading or drawing in progress and is set when the window closes.
 */
#include "windows/files/Nach.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <cmath>
#include <utility>
#include <QTimer>
#include <QVBoxLayout>

#include "core/base/Arith.h"
#include "core/base/Catalogue.h"
#include "core/base/Dialogs.h"
#include "core/base/Global.h"
#include "core/base/Signale.h"
#include "core/files/Auswertdatei.h"
#include "core/files/Messdatei.h"
#include "core/files/Tabellenzeile.h"
#include "windows/common/Mausrad.h"
#include "windows/files/NachBild.h"
#include "windows/files/NachGrafik.h"
#include "windows/files/NachSeite.h"
#include "windows/files/NachStatistik.h"
#include "windows/files/Graphbild.h"
#include "windows/common/Eingabefeld.h"

Nach::Nach(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Nach"));
    // The callbacks given to graph_ go on only while this is false; a flag left set would end the
    // first reading at once.
    G.Stopp = false;
    setStyleSheet(QStringLiteral("QDialog#Nach { background: white; }"));
    bild_ = new NachBild(this);
    seite_ = new NachSeite(this);
    VHori = new QScrollBar(Qt::Horizontal, this);
    VHori->setObjectName(QStringLiteral("VHori"));
    // The bar's values are the positions that graph_.blättern takes and that a zoom hands back.
    // The steps set here hold until the first zoom brings its own.
    VHori->setRange(0, BildlaufMaximum);
    VHori->setSingleStep(300);
    VHori->setPageStep(1300);
    // Dragging the thumb draws nothing until it is let go.
    VHori->setTracking(false);
    VHori->hide();
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    LKommentar = new QLabel(this);
    LKommentar->setObjectName(QStringLiteral("LKommentar"));
    LKommentar->setStyleSheet(QStringLiteral("font-weight: bold;"));
    LKommentar->hide();
    statistik_ = new NachStatistik(this);
    statistik_->hide();
    // The trend's threshold, when one is set, is the first one asked about.
    if (G.SchwellOption != 0 && !G.SchwellText.trimmed().isEmpty()) statistik_->schwelleSetzen(arith::Val(G.SchwellText));

    auto* links = new QVBoxLayout;
    links->addWidget(bild_, 1);
    links->addWidget(VHori);
    links->addWidget(statistik_);
    links->addWidget(Label3);
    links->addWidget(LKommentar);
    auto* zeile = new QHBoxLayout(this);
    zeile->addLayout(links, 1);
    zeile->addWidget(seite_);

    connect(bild_, &NachBild::neuGroesse, this, &Nach::neuZeichnen);
    connect(bild_->graf, &NachGrafik::gedrueckt, this, &Nach::gedrückt);
    connect(bild_->graf, &NachGrafik::losgelassen, this, &Nach::losgelassen);
    connect(bild_->graf, &NachGrafik::bewegt, this, &Nach::bewegt);
    connect(bild_->graf, &NachGrafik::verlassen, this, &Nach::cursorWeg);
    connect(VHori, &QScrollBar::valueChanged, this, &Nach::blättern);
    // The zoomed view moves by the bar's small change a notch; Ctrl and the
    // wheel zoom around the pointer.
    new Mausrad(bild_->graf, VHori, 1, true);
    connect(bild_->graf, &NachGrafik::radZoom, this, &Nach::radZoomen);
    // The keys move the zoomed view as the scroll bar's arrows and trough do.
    const std::pair<QKeySequence, QAbstractSlider::SliderAction> tasten[] = {
        {QKeySequence(Qt::Key_Left), QAbstractSlider::SliderSingleStepSub},
        {QKeySequence(Qt::Key_Right), QAbstractSlider::SliderSingleStepAdd},
        {QKeySequence(Qt::Key_PageUp), QAbstractSlider::SliderPageStepSub},
        {QKeySequence(Qt::Key_PageDown), QAbstractSlider::SliderPageStepAdd},
        {QKeySequence(Qt::Key_Home), QAbstractSlider::SliderToMinimum},
        {QKeySequence(Qt::Key_End), QAbstractSlider::SliderToMaximum}};
    // Print and open as elsewhere on the desktop; another measurement,
    // chosen or dropped on the window, is shown once the main window has
    // opened it.
    connect(new QShortcut(QKeySequence::Print, this), &QShortcut::activated, this, [this] {
        // drucken hides the button while a printout waits for its comment, so this test also keeps
        // the key from starting a second one over it.
        if (seite_->BDrucken->isVisible() && seite_->BDrucken->isEnabled()) seite_->BDrucken->click();
    });
    // The empty path says that another measurement is wanted but none has been named yet.
    connect(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, this, [this] { andereMessung({}); });
    auto* ablage = new Dateiablage(this);
    // andereMessung tests the same again, because Ctrl+O reaches it without passing this
    // condition.
    ablage->nurWenn([this] { return !seite_->FKommentar->isVisible() && !seite_->FBild->isVisible(); });
    connect(ablage, &Dateiablage::abgelegt, this, &Nach::andereMessung);
    for (const auto& [taste, aktion] : tasten)
        connect(new QShortcut(taste, this), &QShortcut::activated, this, [this, aktion = aktion] {
            // The bar shows only with a zoomed view and is disabled while blättern draws. The
            // action changes the bar's value, and valueChanged then leads to blättern, so keys and
            // mouse take the same path.
            if (VHori->isVisible() && VHori->isEnabled() && !beschäftigt_) VHori->triggerAction(aktion);
        });
    connect(seite_->BZoom, &QPushButton::clicked, this, &Nach::zoomBeginnen);
    connect(seite_->BGesamt, &QPushButton::clicked, this, [this] {
        zoomModus_ = false;
        ganzZeichnen();
    });
    connect(seite_->BDrucken, &QPushButton::clicked, this, &Nach::drucken);
    connect(seite_->BStatistik, &QPushButton::toggled, this, &Nach::statistikZeigen);
    connect(statistik_, &NachStatistik::schwelleGeaendert, this, &Nach::statistikRechnen);
    connect(seite_->BBild, &QPushButton::clicked, this, &Nach::bildBeginnen);
    connect(seite_->BBildSpeichern, &QPushButton::clicked, this, &Nach::bildSpeichern);
    connect(seite_->BBildAbbrechen, &QPushButton::clicked, this, &Nach::bildEnde);
    // The same two in the plot's context menu.
    MBild = new QAction(bild_->graf);
    MBild->setObjectName(QStringLiteral("MBild"));
    MStatistik = new QAction(bild_->graf);
    MStatistik->setObjectName(QStringLiteral("MStatistik"));
    MStatistik->setCheckable(true);
    bild_->graf->addActions({MStatistik, MBild});
    bild_->graf->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(MBild, &QAction::triggered, this, &Nach::bildBeginnen);
    // The menu entry only passes its state to the button; the button's toggled signal alone calls
    // statistikZeigen, which sets the entry in return with its signals blocked.
    connect(MStatistik, &QAction::toggled, seite_->BStatistik, &QPushButton::setChecked);
    connect(seite_->BBeenden, &QPushButton::clicked, this, &QDialog::reject);
    connect(seite_->BKommentarOK, &QPushButton::clicked, this, &Nach::kommentarFertig);
    connect(seite_->TKommentar, &QLineEdit::returnPressed, this, &Nach::kommentarFertig);

    // Must come after MBild and MStatistik are created, since it writes their texts through those
    // pointers.
    texteSetzen();
    seite_->BZoom->hide();
    seite_->BGesamt->hide();
    // Figures and pictures once there is a graph.
    for (QPushButton* k : {seite_->BStatistik, seite_->BBild}) k->setEnabled(false);
    for (QAction* a : {MStatistik, MBild}) a->setEnabled(false);
    const QString pfad = signale().statusPfad();
    setWindowTitle(T(Tx::NachTitel) + pfad);
    Label3->setText(pfad);

    // A missing file leaves the window open but empty, as geladen_ stays false. For an unusable
    // one the closing waits for ersteAktivierung, when the dialog is on the screen and reject can
    // end it.
    switch (AuswertdateiÖffnen(&schadenGefragt_)) {
        case Auswertdatei::Fehlt: return;
        case Auswertdatei::Unbrauchbar: schließen_ = true; return;
        case Auswertdatei::Offen: break;
    }
    geladen_ = true;
}

// The file stays open as long as the window, because each new view and its statistics are handed
// Datei3() again.
Nach::~Nach() { Datei3().schließen(); }

void Nach::texteSetzen() {
    seite_->texteSetzen();
    statistik_->texteSetzen();
    MBild->setText(T(Tx::BBild));
    MStatistik->setText(T(Tx::BStatistik));
}

// Show events come more than once in a window's life, so aktiviert_ lets only the first one start
// the reading. The timer of zero length puts the work off until the event loop runs again, after
// this event has been dealt with.
void Nach::showEvent(QShowEvent* ereignis) {
    QDialog::showEvent(ereignis);
    if (aktiviert_) return;
    aktiviert_ = true;
    QTimer::singleShot(0, this, &Nach::ersteAktivierung);
}

void Nach::ersteAktivierung() {
    if (schließen_) {
        reject();
        return;
    }
    if (!geladen_) return;
    const Messdatei& datei = Datei3();
    // The first view is drawn, and its time above the threshold counted,
    // in the same pass over the file that builds the index.
    const QSize plot = bild_->plotgröße();
    // Events run during the reading, but gezeichnet_ is still false, so mouse moves, the wheel and
    // size changes have no effect until the first view is there.
    const bool gelesen = graph_.laden(
        datei,
        [] {
            QCoreApplication::processEvents();
            return !G.Stopp;
        },
        Vorgriff{plot.width(), plot.height(), statistik_->schwelle()});
    // Without a complete reading nothing is drawn: the buttons for zoom, statistics and picture
    // stay as the constructor left them, hidden or disabled.
    if (!gelesen) return;
    const Dateikopf kopf = datei.kopf(1);
    // Only an F in the header of device 1 gives Fahrenheit; any other character counts as Celsius.
    // The cursor readout and the statistics are given this unit for both devices.
    G.DateiEinheit = kopf.einheit == u'F' ? QStringLiteral(" °F") : QStringLiteral(" °C");
    for (int i = 1; i <= graph_.geräte(); ++i) {
        seite_->LMinWert[size_t(i)]->setText(TemperaturText(graph_.tiefst(i)).trimmed());
        seite_->LMaxWert[size_t(i)]->setText(TemperaturText(graph_.höchst(i)).trimmed());
    }
    if (graph_.anzahl() == 0) {
        dialogs().meldung(T(Tx::Leer), Symbol::Keins);
        return;
    }
    seite_->LStartDatum->setText(kopf.startDatum);
    seite_->LStartZeit->setText(kopf.startZeit);
    seite_->LStopDatum->setText(kopf.endDatum);
    seite_->LStopZeit->setText(kopf.endZeit);
    seite_->LWertzahl->setText(Anzahltext(graph_.anzahl(), QLocale::system()));
    seite_->RGerät[2]->setVisible(graph_.geräte() == 2);
    bild_->zeitenLeeren();
    if (G.Stopp) return;
    ganzZeichnen();
    // What a damaged file lacks is said once the rest is on the screen.
    if (datei.schaden() != Messdatei::Schaden::Keiner && !schadenGefragt_) dialogs().meldung(datei.schadenText(), Symbol::Warnung);
}

// Draws the section that graph_ holds at the plot's present size; callers choose the section
// beforehand. What has been computed is shown even after a stop, but then the result is false and
// the statistics are left out.
bool Nach::kurvenRechnen() {
    // The callback below processes events, so a mouse move, scroll or size change can arrive while
    // graph_ is being filled. Handlers that would change or redraw it return while this is set.
    beschäftigt_ = true;
    const QSize plot = bild_->plotgröße();
    const bool fertig = graph_.zeichnen(Datei3(), plot.width(), plot.height(), [] {
        QCoreApplication::processEvents();
        return !G.Stopp;
    });
    bild_->graf->zeichnen(graph_);
    bild_->beschriften(graph_);
    gezeichnet_ = true;
    beschäftigt_ = false;
    for (QPushButton* k : {seite_->BStatistik, seite_->BBild}) k->setEnabled(true);
    MStatistik->setEnabled(true);
    // A change of size can redraw while the picture's panel is open; the entry must then stay off
    // until bildEnde turns it on again.
    MBild->setEnabled(!seite_->FBild->isVisible());
    // Every view, whole or zoomed or scrolled, has its figures.
    if (fertig) statistikRechnen();
    return fertig;
}

void Nach::ganzZeichnen() {
    seite_->BGesamt->hide();
    VHori->hide();
    // The section goes back to the whole before kurvenRechnen, which would otherwise draw the
    // zoomed part again.
    graph_.ganzeMessung();
    if (G.Stopp) return;
    kurvenRechnen();
    seite_->BZoom->show();
}

// Expects graph_ to hold the new section already, set by zoomen, zoomenUm or blättern; only the
// controls and the drawing are done here.
void Nach::zoomZeichnen() {
    seite_->BZoom->show();
    seite_->BGesamt->show();
    VHori->show();
    if (G.Stopp) return;
    kurvenRechnen();
    // Undoes the disabling in blättern once the drawing is over.
    VHori->setEnabled(true);
}

void Nach::neuZeichnen() {
    if (!gezeichnet_ || beschäftigt_) return;
    if (graph_.gezoomt()) zoomZeichnen();
    else kurvenRechnen();
}

// Starts the mode in which gedrückt, bewegt and losgelassen draw a rectangle on the plot. The
// overall and device 1 boxes make way for the instruction, and losgelassen brings them back.
void Nach::zoomBeginnen() {
    zoomModus_ = true;
    bild_->graf->zoomZeiger(true);
    seite_->BZoom->hide();
    seite_->BGesamt->hide();
    seite_->RAllg->hide();
    seite_->RGerät[1]->hide();
    seite_->LZoomText->show();
}

void Nach::gedrückt(QPoint punkt) {
    if (!zoomModus_ || beschäftigt_) return;
    druckpunkt_ = punkt;
    ziehen_ = true;
}

// Without a press taken by gedrückt there is no first corner, so a release alone does nothing.
void Nach::losgelassen(QPoint punkt) {
    if (!zoomModus_ || !ziehen_) return;
    ziehen_ = false;
    bild_->graf->rechteckSetzen(std::nullopt);
    dialogs().beschäftigt(true);
    const Bildlauf lauf = graph_.zoomen(druckpunkt_.x(), druckpunkt_.y(), punkt.x(), punkt.y());
    {
        // Setting the value would otherwise emit valueChanged, and blättern would move the section
        // just chosen and draw it an extra time.
        const QSignalBlocker still(VHori);
        VHori->setPageStep(lauf.großerSchritt);
        VHori->setSingleStep(lauf.kleinerSchritt);
        VHori->setValue(lauf.position);
    }
    zoomZeichnen();
    if (!G.Stopp) {
        zoomModus_ = false;
        seite_->LZoomText->hide();
        seite_->RAllg->show();
        seite_->RGerät[1]->show();
        seite_->BGesamt->show();
        bild_->graf->zoomZeiger(false);
    }
    dialogs().beschäftigt(false);
}

void Nach::bewegt(QPoint punkt) {
    // Kept even when the move is turned away below, so that blättern and radZoomen can refresh the
    // readout at the latest position after their drawing.
    mauspunkt_ = punkt;
    if (beschäftigt_ || !gezeichnet_ || punkt.y() == 0) return;
    // The readout follows the mouse in zoom mode too; there device 1's
    // columns serve both devices, and the plot shows the rectangle instead
    // of the cursor line.
    for (int i = 1; i <= graph_.geräte(); ++i) {
        if (!zoomModus_) {
            seite_->LCurZeit[size_t(i)]->show();
            seite_->LCurTemp[size_t(i)]->show();
        }
        const auto a = graph_.cursor(zoomModus_ ? 1 : i, punkt.x(), G.DateiEinheit);
        // With no value at this column the labels keep their last text.
        if (!a) continue;
        seite_->LCurZeit[size_t(i)]->setText(a->zeit);
        seite_->LCurTemp[size_t(i)]->setText(a->temperatur);
        // There is one cursor line for both devices, and it follows the column found for device 1.
        if (i == 1 && !zoomModus_) bild_->graf->cursorSetzen(a->spalte);
    }
    if (zoomModus_ && ziehen_) bild_->graf->rechteckSetzen(QRect(druckpunkt_, punkt));
}

// Forgetting the position keeps a later scroll from bringing the readout back. kommentarFertig
// also calls this, so that neither line nor readout gets onto the paper.
void Nach::cursorWeg() {
    mauspunkt_.reset();
    bild_->graf->cursorSetzen(std::nullopt);
    for (int i = 1; i <= 2; ++i) {
        seite_->LCurZeit[size_t(i)]->hide();
        seite_->LCurTemp[size_t(i)]->hide();
    }
}

void Nach::andereMessung(const QString& pfad) {
    // Not while a printout or a picture waits for its comment.
    if (seite_->FKommentar->isVisible() || seite_->FBild->isVisible()) return;
    // Stored before the window closes, since öffnungswunsch is read by whoever opened it.
    wunsch_ = {true, pfad};
    reject();
}

void Nach::radZoomen(QPoint punkt, int rasten) {
    if (beschäftigt_ || !gezeichnet_ || zoomModus_ || seite_->FKommentar->isVisible() || seite_->FBild->isVisible()) return;
    // A notch a fifth of the time shown in or a quarter more out.
    const double faktor = std::pow(0.8, rasten);
    // The whole measurement cannot be widened, so a factor of 1 or more has nothing to do there.
    if (!graph_.gezoomt() && faktor >= 1) return;
    const Bildlauf lauf = graph_.zoomenUm(punkt.x(), faktor);
    // Zooming out can arrive at the whole measurement; then the bar and the button for the whole
    // have to go, which ganzZeichnen sees to.
    if (!graph_.gezoomt()) {
        ganzZeichnen();
    } else {
        {
            // As in losgelassen, the bar takes over the new position without calling blättern.
            const QSignalBlocker still(VHori);
            VHori->setPageStep(lauf.großerSchritt);
            VHori->setSingleStep(lauf.kleinerSchritt);
            VHori->setValue(lauf.position);
        }
        zoomZeichnen();
    }
    if (mauspunkt_ && !beschäftigt_) bewegt(*mauspunkt_);
}

void Nach::blättern(int position) {
    if (beschäftigt_) return;
    graph_.blättern(position);
    // A move made during the drawing would be dropped by the test above while the thumb had
    // already gone on, so the bar is locked until the view has caught up.
    VHori->setEnabled(false);
    zoomZeichnen();
    // The graph moved under a mouse that stayed: the readout follows it.
    if (mauspunkt_ && !beschäftigt_) bewegt(*mauspunkt_);
}

void Nach::statistikZeigen(bool an) {
    statistik_->setVisible(an);
    // The entry's toggled signal would lead back to the button that has just called this.
    const QSignalBlocker still(MStatistik);
    MStatistik->setChecked(an);
    statistikRechnen();
}

// Called after each finished drawing, on a new threshold and when the panel opens. With the panel
// hidden it returns at once, which spares the computing on each scroll.
void Nach::statistikRechnen() {
    if (!statistik_->isVisible() || !gezeichnet_) return;
    statistik_->zeigen(graph_.statistik(Datei3(), statistik_->schwelle()), G.DateiEinheit);
}

// Every way out ends a drawing in progress and leaves zoom mode.
void Nach::done(int ergebnis) {
    // Set before the dialog ends: a drawing may still be running beneath this call, inside its
    // processEvents, and its callback then returns false.
    G.Stopp = true;
    zoomModus_ = false;
    QDialog::done(ergebnis);
}

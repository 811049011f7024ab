/*
 * Shows a running measurement as a graph with device panels, digits and dialogs, and passes the
 * user's wishes on to it. The measurement object messung_ drives the cycle and calls back into
 * this window, its display, for search, start, readings, lost lines and end. Clicks that need a
 * device command only set flags; zwischenZyklen() sends them in the pause between two cycles. The
 * digits run apart from the cycle, on the timer TAnzeige. Ending goes through messung_.beenden()
 * and comes back as beendet(), which closes the window.
 */
#include "windows/measure/Kurve.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/base/Arith.h"
#include "core/base/Catalogue.h"
#include "core/base/Dialogs.h"
#include "core/base/Global.h"
#include "core/base/TypeCodes.h"
#include "core/files/Messdateien.h"
#include "core/measure/BarLogic.h"
#include "core/net/Netzausgang.h"
#include "windows/common/Controls.h"
#include "windows/common/Netzstatus.h"
#include "windows/common/Pictures.h"
#include "windows/measure/Hauptfenster.h"
#include "core/measure/Messoptionen.h"
#include "windows/measure/Grenzen.h"
#include "windows/measure/KurvenBild.h"
#include "windows/measure/KurvenGeraet.h"
#include "windows/measure/KurvenGrafik.h"
#include "windows/measure/Schwelldialog.h"
#include "windows/measure/Zonendialog.h"

using arith::Val;

namespace {

QPushButton* Knopf(const QString& name, QWidget* eltern) {
    auto* k = new QPushButton(eltern);
    k->setObjectName(name);
    k->setAutoDefault(false);
    return k;
}

}  // namespace

// The measurement receives this window as its display before the body has made any widget, so no
// callback may come until then; messung_.laden() stands after them. With starten false the window
// is built but does not start measuring.
Kurve::Kurve(QWidget* hauptfenster, bool starten)
    : QWidget(nullptr, Qt::Window), messung_(Messart::Kurve, {.datei = Messdateien::instanz().schreiber, .anzeige = *this, .netz = Netzausgang::programm()}), haupt_(hauptfenster), starten_(starten) {
    setObjectName(QStringLiteral("Kurve"));
    // An accepted close also deletes the window, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(Bildsymbol(QStringLiteral("OnLi.ico")));
    bild_ = new KurvenBild(this);

    auto* rechts = new QVBoxLayout;
    // Slots count from 1 throughout; element 0 of FGerät is not filled here. Both panels are made
    // even for one channel, and the second is hidden further down.
    for (int i = 1; i <= 2; ++i) {
        FGerät[size_t(i)] = new KurvenGeraet(i, this);
        rechts->addWidget(FGerät[size_t(i)]);
        // A second choice made before the next pause replaces the first, so only the last one is
        // sent.
        connect(FGerät[size_t(i)], &KurvenGeraet::kanalGewuenscht, this, [this](int option) {
            KanalOption = option;
            AktionOffen = true;
        });
        // A flag and not a counter: two clicks within one cycle switch the light once.
        connect(FGerät[size_t(i)], &KurvenGeraet::pilotGewuenscht, this, [this, i] {
            PilotWechsel[size_t(i)] = true;
            AktionOffen = true;
        });
    }
    FSchwell = new Schwelldialog(this);
    FSchwell->hide();
    FBereich = new Zonendialog(this);
    FBereich->hide();
    rechts->addWidget(FSchwell);
    rechts->addWidget(FBereich);
    rechts->addStretch();
    Test = Beschriftung(QString(), QStringLiteral("Test"), this);
    Test->setWordWrap(true);
    Test->setStyleSheet(QStringLiteral("background: #ffff80; color: black; padding: 4px; font-weight: bold;"));
    Test->hide();
    rechts->addWidget(Test);
    auto* größen = new QGridLayout;
    größen->addWidget(Beschriftung(QString(), QStringLiteral("LDatei"), this), 0, 0);
    RDatei = Beschriftung(QString(), QStringLiteral("RDatei"), this);
    größen->addWidget(RDatei, 0, 1, Qt::AlignRight);
    größen->addWidget(Beschriftung(QString(), QStringLiteral("LWerte"), this), 1, 0);
    RWerte = Beschriftung(QString(), QStringLiteral("RWerte"), this);
    größen->addWidget(RWerte, 1, 1, Qt::AlignRight);
    rechts->addLayout(größen);
    auto* netz = new Netzstatus(this);
    netz->setWordWrap(true);
    rechts->addWidget(netz);
    BSchwell = Knopf(QStringLiteral("BSchwell"), this);
    BBereich = Knopf(QStringLiteral("BBereich"), this);
    BGrenz = Knopf(QStringLiteral("BGrenz"), this);
    BBeenden = Knopf(QStringLiteral("BBeenden"), this);
    for (QPushButton* k : {BSchwell, BBereich, BGrenz, BBeenden}) rechts->addWidget(k);

    auto* zeile = new QHBoxLayout(this);
    zeile->addWidget(bild_, 1);
    auto* spalte = new QWidget(this);
    spalte->setLayout(rechts);
    // As wide as its widest dialog needs in the language in force.
    const QMargins rand = rechts->contentsMargins();
    spalte->setFixedWidth(std::max({250, FSchwell->sizeHint().width(), FBereich->sizeHint().width()}) + rand.left() +
                          rand.right());
    zeile->addWidget(spalte);

    connect(BBeenden, &QPushButton::clicked, this, [this] { messung_.beenden(); });
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] {
        // Esc does nothing while the end button is disabled, so it cannot end what the button may
        // not.
        if (BBeenden->isEnabled()) messung_.beenden();
    });
    connect(BSchwell, &QPushButton::clicked, this, &Kurve::schwellDialog);
    connect(BBereich, &QPushButton::clicked, this, &Kurve::zonenDialog);
    connect(FSchwell, &Schwelldialog::fertig, this, &Kurve::dialogFertig);
    connect(FBereich, &Zonendialog::fertig, this, &Kurve::dialogFertig);
    connect(BGrenz, &QPushButton::clicked, this, [this] {
        // Opened without holding up the cycle; the graph follows its result.
        auto* grenzen = new Grenzen(this);
        grenzen->setAttribute(Qt::WA_DeleteOnClose);
        connect(grenzen, &QDialog::finished, this, &Kurve::auslegen);
        grenzen->open();
    });
    connect(bild_->VHell, &QScrollBar::valueChanged, this, [this] {
        // One request is enough however far the slider moves: zwischenZyklen() reads its position
        // only when it sends.
        if (HelligkeitOffen) return;
        HelligkeitOffen = true;
        AktionOffen = true;
    });
    TAnzeige.setInterval(210);
    connect(&TAnzeige, &Zeitgeber::timeout, this, &Kurve::anzeigen);
    TLaser.setInterval(35000);
    TLaser.setSingleShot(true);
    connect(&TLaser, &Zeitgeber::timeout, this, &Kurve::laserAus);

    texteSetzen();
    messung_.laden();
    messung_.wiederverbindenErlauben(WiederverbindenGewählt());
    // Stays off until endeKnopfFreigeben() allows it. Esc and the close box ask this button too,
    // so its state decides for all three ways of ending a running measurement.
    BBeenden->setEnabled(false);
    const bool zwei = G.AnzahlKanäle == 2;
    FGerät[2]->setVisible(zwei);
    // Threshold and zone are offered for a single channel only.
    BSchwell->setVisible(!zwei);
    BBereich->setVisible(!zwei);
    // The stored option decides what is recorded from the start.
    G.SchwellOption = std::clamp(G.SchwellOption, 0, 2);
    FSchwell->option(G.SchwellOption);
    G.SchwellModus = Schwelldialog::modusFür(G.SchwellOption);
    if (G.SchwellOption == 0) G.SchwellText.clear();
    // Comes after the threshold mode is settled, because the layout takes it from G.
    auslegen();
}

Kurve::~Kurve() = default;

void Kurve::texteSetzen() {
    setWindowTitle(T(Tx::MessungTitel));
    BBeenden->setText(T(Tx::BBeenden));
    BGrenz->setText(T(Tx::BGrenz));
    BSchwell->setText(T(Tx::BSchwell));
    BBereich->setText(T(Tx::BBereich));
    // These two labels have no member and are found by their object name. A name changed in the
    // constructor must be changed here as well, since findChild() gives null for one it does not
    // find.
    findChild<QLabel*>(QStringLiteral("LDatei"))->setText(T(Tx::LDatei));
    findChild<QLabel*>(QStringLiteral("LWerte"))->setText(T(Tx::LWerte));
}

// Gathers the graph's settings anew from G, the measurement's state and the zone dialog, then lays
// the graph out and draws the buffered readings again. It is the one way to bring a changed limit,
// zone or threshold onto the graph. Control output and brightness are asked for slot 1 only.
void Kurve::auslegen() {
    if (isMinimized()) return;
    KurvenBild::Einstellung e;
    // Any number of channels other than 2 is laid out as one device.
    e.geräte = G.AnzahlKanäle == 2 ? 2 : 1;
    e.intervallMs = messung_.z.IntervallMs;
    e.stellgrad = messung_.z.StellgradAnzeige(1);
    e.helligkeit = messung_.z.HelligkeitSichtbar(1);
    e.zone = FBereich->an();
    e.zoneVon = FBereich->von();
    e.zoneBis = FBereich->bis();
    e.schwellModus = G.SchwellModus;
    e.schwelle = G.Schwelle;
    bild_->auslegen(e);
    // Must follow the layout, so that the old readings are drawn with the new settings.
    bild_->nachzeichnen(messung_.puffer());
}

void Kurve::showEvent(QShowEvent* ereignis) {
    QWidget::showEvent(ereignis);
    // Show events come again whenever the window reappears; gestartet_ keeps a later one from
    // starting a second measurement.
    if (gestartet_ || !starten_) return;
    gestartet_ = true;
    // The measurement runs inside the window's first activation.
    QTimer::singleShot(0, this, [this] { messung_.aktivieren(); });
}

void Kurve::closeEvent(QCloseEvent* ereignis) {
    // A close during the measurement is refused and only asks for the end. The close() in
    // beendet() comes through here again and is accepted once the measurement is unloaded or no
    // longer running.
    if (messung_.entladen() || !messung_.läuft()) {
        ereignis->accept();
        return;
    }
    // The close box ends the measurement like the end button, and like it
    // not while the devices are being identified.
    ereignis->ignore();
    if (BBeenden->isEnabled()) messung_.beenden();
}

// Space reaching the window itself is dropped (it would press a button).
void Kurve::keyPressEvent(QKeyEvent* ereignis) {
    if (ereignis->key() == Qt::Key_Space) return;
    QWidget::keyPressEvent(ereignis);
}

// An empty baud rate means the search has nothing to show and hides the label. Otherwise baud rate
// and address stand side by side, "19200" and "00" as "19200 00".
void Kurve::sucheZeigen(const Suchstand& stand) {
    Test->setVisible(!stand.baud.isEmpty());
    if (stand.baud.isEmpty()) return;
    Test->setText(stand.baud + u' ' + stand.adresse);
}

void Kurve::adresseZeigen(int slot) { FGerät[size_t(slot)]->RAdr->setText(G.Adresse(slot)); }

// Shows just those controls that the measurement's state reports for this device, and fills them
// with its present settings.
void Kurve::slotVorbereitet(int i) {
    const Messzustand& z = messung_.z;
    KurvenGeraet* f = FGerät[size_t(i)];
    f->PL->setVisible(z.PilotSichtbar(i));
    f->Kanal->setVisible(z.KanalSichtbar(i));
    f->QOptMetall->setVisible(z.MetallOption(i));
    if (z.KanalSichtbar(i)) f->modusZeigen(G.Kanalmodus(i));
    f->RAdr->setText(G.Adresse(i));
    if (i == 1 && z.HelligkeitSichtbar(1)) {
        // Without the blocker, setting the slider would look like a move by the user and send the
        // brightness back to the device.
        const QSignalBlocker still(bild_->VHell);
        bild_->VHell->setValue(z.Helligkeit(1));
    }
}

void Kurve::gestartet() {
    for (int i = 1; i <= G.AnzahlKanäle; ++i) {
        FGerät[size_t(i)]->LTyp->setText(messung_.z.Modellname(i));
        FGerät[size_t(i)]->LRange->setText(G.BereichAnfang(i) + QStringLiteral("...") + G.BereichEnde(i));
    }
    FBereich->LEinheit->setText(G.Einheit(1));
    // Laid out again, as the constructor did it before the measurement had started.
    auslegen();
}

void Kurve::endeKnopfFreigeben(bool frei) { BBeenden->setEnabled(frei); }

void Kurve::zyklusBeginn() { bild_->zyklusBeginn(); }

void Kurve::messwert(const Ablesung& a) {
    bild_->punkt(a.slot, a.temperatur, a.code);
    // A negative value marks a reading without a control output, so nothing is drawn for it.
    if (a.stellgrad >= 0) bild_->stellgrad(a.stellgrad);
}

// The first display follows almost at once; anzeigen() then sets the pace of 310 ms itself.
void Kurve::ersterZyklus() { TAnzeige.start(10); }

void Kurve::statusGelesen(int i) {
    // Only types with two channels have a mode to show; the pilot light is brought up to date for
    // each device.
    if (HatZweiKanäle(G.GeräteTyp(i))) FGerät[size_t(i)]->modusZeigen(G.Kanalmodus(i));
    FGerät[size_t(i)]->pilotZeigen(messung_.z.PilotAn(i));
}

void Kurve::anzeigen() {
    if (G.Stopp) {
        TAnzeige.stop();
        return;
    }
    TAnzeige.start(310);
    // Changes between 0 and 1 at each display, so a blinking value is grey for one display and
    // coloured for the next.
    Blinkphase = 1 - Blinkphase;
    const Messzustand& z = messung_.z;
    for (int i = 1; i <= G.AnzahlKanäle; ++i) {
        QLabel* digi = FGerät[size_t(i)]->Digi;
        digi->setText(DigitalText(z.Temperatur(i), G.GeräteTyp(i), G.Einheit(i)));
        // A dirty window in ratio mode blinks grey.
        const bool grau = z.WarnVorhanden(i) && z.Warnschwelle(i) > 0 && z.Signal(i) < z.Warnschwelle(i) &&
                          G.Kanalmodus(i) == 2 && Blinkphase == 0;
        const QString farbe = grau ? QStringLiteral("#808080") : i == 1 ? QStringLiteral("black") : QStringLiteral("red");
        // A new style sheet polishes the label again: only when the colour changes.
        const QString stil = QStringLiteral("color: %1;").arg(farbe);
        if (digi->styleSheet() != stil) digi->setStyleSheet(stil);
    }
    // Reckoned from the number of values, not read from the file: 100000 values on two channels
    // give 100000 * 11 * 2 + 100 = 2200100, shown as about 2.10 MB. The conversion to double comes
    // first, so the product cannot overflow an integer.
    const double mb = (double(G.AnzahlWerte) * 11 * G.AnzahlKanäle + 100) / 1048576.0;
    RDatei->setText(arith::Format(mb, QStringLiteral("##,##0.00")) + QStringLiteral(" MB"));
    RWerte->setText(QString::number(G.AnzahlWerte));
    // Puts the first device's reading in the title, where it replaces the text from texteSetzen()
    // and can be read in a task bar.
    setWindowTitle(FGerät[1]->Digi->text());
}

// Between two cycles: what the user asked for goes to the devices.
void Kurve::zwischenZyklen() {
    if (!AktionOffen) return;
    // Cleared before anything is sent, so a request that arrives meanwhile sets it again and is
    // served in the next pause.
    AktionOffen = false;
    if (KanalOption > 0) {
        const int option = KanalOption;
        KanalOption = 0;
        // Options 1 and 2 belong to slot 1, 3 and 4 to slot 2, and 5 and 6 are "ka0" for slots 1
        // and 2. Option 3 gives (3 + 1) / 2 = 2 and, being odd, "ka1"; option 6 gives 6 - 4 = 2
        // and "ka0".
        const int slot = option <= 4 ? (option + 1) / 2 : option - 4;
        const QString befehl = option >= 5 ? QStringLiteral("ka0") : option % 2 ? QStringLiteral("ka1") : QStringLiteral("ka2");
        messung_.befehlSenden(slot, befehl);
    }
    for (int i = 1; i <= 2; ++i) {
        if (!PilotWechsel[size_t(i)]) continue;
        PilotWechsel[size_t(i)] = false;
        pilotUmschalten(i);
        bild_->graf->setFocus();
    }
    // Comes after the switching above, so a light turned on in this same pause ends dark as well.
    if (LaserAus) {
        LaserAus = false;
        // Every light off, also one the user switched off already.
        for (int i = 1; i <= G.AnzahlKanäle; ++i) {
            messung_.befehlSenden(i, QStringLiteral("la0"));
            messung_.z.PilotAn(i) = false;
            FGerät[size_t(i)]->pilotZeigen(false);
        }
    }
    if (HelligkeitOffen) {
        // The position goes out as two upper-case hexadecimal digits with a leading zero: 10
        // becomes "og0A", 200 becomes "ogC8".
        messung_.befehlSenden(1, QStringLiteral("og") + QStringLiteral("%1").arg(bild_->VHell->value(), 2, 16, QChar(u'0')).toUpper());
        HelligkeitOffen = false;
    }
}

void Kurve::pilotUmschalten(int i) {
    // A reference to the stored state, so the command has to be chosen before the state is turned
    // round: a dark light sends "la1" and is then noted as on.
    bool& an = messung_.z.PilotAn(i);
    messung_.befehlSenden(i, an ? QStringLiteral("la0") : QStringLiteral("la1"));
    an = !an;
    FGerät[size_t(i)]->pilotZeigen(an);
    // The 35 s run from the first light on; another one switched on keeps them.
    if (!an) TLaser.stop();
    else if (!TLaser.isActive()) TLaser.start();
}

// After 35 s every pilot light goes out again, at the next pause between
// cycles: switched off, never toggled.
void Kurve::laserAus() {
    LaserAus = true;
    AktionOffen = true;
}

// Disabling the end button also blocks Esc and the close box while a dialog is open. The second
// panel is left out, as the dialogs' buttons are visible with one channel only.
void Kurve::bedienungSperren(bool gesperrt) {
    for (QWidget* w : {static_cast<QWidget*>(BGrenz), static_cast<QWidget*>(BBeenden), static_cast<QWidget*>(BSchwell),
                       static_cast<QWidget*>(BBereich), static_cast<QWidget*>(FGerät[1])})
        w->setEnabled(!gesperrt);
}

// The dialogs open beside the graph; the measurement goes on while they are.
void Kurve::schwellDialog() {
    // Stays set until dialogFertig() clears it; the zone dialog does not set it.
    G.SchwellWarten = true;
    bedienungSperren(true);
    // The dialog receives the limits the graph has at present for device 1.
    FSchwell->zeigen(bild_->unten(1), bild_->oben(1));
}

void Kurve::zonenDialog() {
    bedienungSperren(true);
    FBereich->zeigen(bild_->unten(1), bild_->oben(1));
}

void Kurve::dialogFertig() {
    // Serves both dialogs, so it has to note which one was open before it hides them.
    const bool schwelle = FSchwell->isVisible();
    FSchwell->hide();
    FBereich->hide();
    G.SchwellWarten = false;
    bedienungSperren(false);
    auslegen();
    if (schwelle && G.SchwellModus == 0) bild_->zeitenZeigen(true);
}

void Kurve::beschäftigt(bool an) { dialogs().beschäftigt(an); }

// Without a main window haupt_ is null and the call does nothing.
void Kurve::hauptfenster(bool zurück) { HauptfensterUmschalten(haupt_, zurück); }

void Kurve::abgebrochen(const QString& behalten) { dialogs().meldungErgänzen(behalten, Symbol::Fehler); }

// Options → Reconnect: the wait for a line that went away, in the window.
void Kurve::leitungGetrennt(const QString& grund) {
    // Uses the same label as the device search. The catalogue text needs a %1 in every language,
    // or the reason would not appear.
    Test->setText(T(Tx::LeitungWeg).arg(grund));
    Test->setVisible(true);
}

// Changes only the text; the label has been visible since leitungGetrennt().
void Kurve::leitungVersuch(const QString& grund) { Test->setText(T(Tx::LeitungWeg).arg(grund)); }

void Kurve::leitungZurück() { Test->setVisible(false); }

void Kurve::beendet() {
    TAnzeige.stop();
    TLaser.stop();
    dialogs().beschäftigt(false);
    // Stands last, because an accepted close leads to the window's deletion; the timers are
    // stopped by then.
    close();
}

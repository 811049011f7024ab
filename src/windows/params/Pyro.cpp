/*
 * Runs the parameter window for one or two devices, each with its own PyroRahmen, above a shared
 * row of buttons. The constructor builds everything with default lists; the first showEvent then
 * starts füllen, which reads the devices into bild_ and shows the result. Close requests are
 * refused while beschäftigt is true. Closing runs in two stages: entladen ends the session and
 * hides the window, and zumSchluss ends the dialog once no handler is waiting any more. The flag
 * entladen_ keeps the session from being ended twice, and the search is stopped by clearing
 * G.SucheLäuft.
 */
#include "windows/params/Pyro.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QShortcut>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/base/Vorgang.h"
#include "core/base/Wait.h"
#include "core/base/Catalogue.h"
#include "core/base/Dialogs.h"
#include "core/base/Global.h"
#include "core/base/Signale.h"
#include "core/params/Bereiche.h"
#include "core/params/Materialien.h"
#include "core/params/Parameterdatei.h"
#include "core/params/Pyrotyp.h"
#include "windows/common/Controls.h"
#include "windows/common/Eingabefeld.h"
#include "windows/common/Pictures.h"
#include "windows/params/PyroRahmen.h"
#include "windows/params/Sensorrahmen.h"

namespace {

// A button in a QDialog is auto-default unless told otherwise, and Enter in a field would then
// press it.
QPushButton* Knopf(const QString& text, const char* name, QWidget* eltern) {
    auto* k = new QPushButton(text, eltern);
    k->setObjectName(QString::fromUtf8(name));
    k->setAutoDefault(false);
    return k;
}

}  // namespace

Pyro::Pyro(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Pyro"));
    setWindowTitle(T(Tx::PyroTitel));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Anything but the text "2" counts as one device.
    geräte_ = G.AnzahlGeräte == u"2" ? 2 : 1;
    // Cleared for each new window, because showEvent uses it to start the filling just once.
    G.PyroAktiviert = false;
    G.Stopp = false;
    G.Abbruch = false;
    G.SucheLäuft = false;
    G.MaterialGewählt = false;
    dialogs().beschäftigt(true);

    // One device stands in the middle; two stand side by side from 240
    // twips on, 250 twips apart (filled in below, once the margin is known).
    auto* spalten = new QHBoxLayout;
    spalten->setSpacing(0);
    if (geräte_ == 1) spalten->addStretch();
    ListenVorbelegen(bild_);
    const Materialdatei materialien = MaterialdateiLesen();
    materialKodierung_ = materialien.kodierung;
    materialZuGroß_ = materialien.zuGroß;
    // Both frames are created even for one device, the second one hidden. Loops over 1 and 2
    // therefore need no null check. The index into rahmen_ is the device number.
    for (int k = 1; k <= 2; ++k) {
        G.Fahrenheit(k) = 0;
        auto* r = new PyroRahmen(k, this);
        rahmen_[size_t(k)] = r;
        r->listenSetzen(bild_.geräte[size_t(k)]);
        r->materialienSetzen(materialien.zeilen);
        r->materialKodierungSetzen(materialien.kodierung);
        // A file too large to edit is not offered for editing at all: what
        // was added to the list could not be kept.
        r->materialSperren(materialien.zuGroß);
        // As tall as what it holds: a frame stretched to the bottom would stand empty.
        if (k == 2) spalten->addSpacing(17);
        spalten->addWidget(r, 0, Qt::AlignTop);
        // With one device the second frame exists but stays out of sight.
        r->setVisible(k <= geräte_);
        connect(r, &PyroRahmen::abgelehnt, this, [this] { BSchliessen->setFocus(); });
        // A disabled button can't take the focus, so it is left where it is while the window is
        // busy.
        connect(r, &PyroRahmen::zumSchliessen, this, [this] {
            if (BSchliessen->isEnabled()) BSchliessen->setFocus();
        });
        // This locks the whole window, while the signal below locks only the row of buttons.
        connect(r, &PyroRahmen::sperren, this, [this](bool an) { setEnabled(!an); });
        connect(r, &PyroRahmen::knoepfeSperren, this, [this](bool an) { knöpfeFreigeben(!an); });
        // The device number is captured by value, since the loop variable is gone when the signal
        // arrives.
        connect(r, &PyroRahmen::grenzkontakteGewuenscht, this, [this, k](const QString& t) { tauschZeigen(false, k, t); });
        connect(r, &PyroRahmen::sensorGewuenscht, this, [this] { tauschZeigen(true, 1, QString()); });
        // While a range is being entered, the other device's range fields are locked; 3 - k names
        // that device, 2 for 1 and 1 for 2. The kind of entry is kept in grundEingabe_, so that
        // bereichEndet releases with the same value. Disabling BSchliessen also makes beschäftigt
        // true, so the window can't be closed halfway through.
        connect(r, &PyroRahmen::bereichBeginnt, this, [this, k](bool grund) {
            grundEingabe_ = grund;
            rahmen_[size_t(3 - k)]->bereichsfelderSperren(grund, true);
            for (QPushButton* b : {BSchliessen, BTest, BEinmal, BOeffnen, BSpeichern}) b->setEnabled(false);
            if (grund) BGiess->setEnabled(false);
        });
        connect(r, &PyroRahmen::bereichEndet, this, [this, k] {
            rahmen_[size_t(3 - k)]->bereichsfelderSperren(grundEingabe_, false);
            // The buttons are released before the focus moves, because a disabled BSchliessen
            // would not accept it.
            knöpfeFreigeben(true);
            BSchliessen->setFocus();
        });
        connect(r, &PyroRahmen::sucheAbbrechen, this, [] { G.SucheLäuft = false; });
        // Starts the 35 seconds after which the pilot lights of the devices in use are switched
        // off.
        connect(r, &PyroRahmen::pilotEingeschaltet, this, [this] { TLaser.start(); });
        // The two lists hold the same entries.
        connect(r, &PyroRahmen::materialHinzu, this, [this](const QString& eintrag) {
            // The first entry is dropped before the list is handed back, here and when an entry is
            // removed.
            for (int j = 1; j <= 2; ++j) {
                QStringList l = rahmen_[size_t(j)]->materialien().mid(1);
                l << eintrag;
                rahmen_[size_t(j)]->materialienSetzen(l);
            }
        });
        connect(r, &PyroRahmen::materialWeg, this, [this](int position) {
            // The position counts the first entry, which mid(1) has just cut off. Position 3 is
            // therefore index 2 in the shortened list.
            for (int j = 1; j <= 2; ++j) {
                QStringList l = rahmen_[size_t(j)]->materialien().mid(1);
                l.removeAt(position - 1);
                rahmen_[size_t(j)]->materialienSetzen(l);
            }
        });
    }
    // The exchange panel shares the row with the device frames, which tauschZeigen hides when it
    // opens.
    tausch_ = new Sensorrahmen(this);
    spalten->addWidget(tausch_, 0, Qt::AlignTop);
    connect(tausch_, &Sensorrahmen::fertig, this, &Pyro::tauschFertig);
    spalten->addStretch();

    Test = Beschriftung(QString(), QStringLiteral("Test"), this);
    Test->hide();
    BTestweg = Knopf(T(Tx::BAbbrechen), "BTestweg", this);
    BTestweg->hide();
    connect(BTestweg, &QPushButton::clicked, this, [] { G.SucheLäuft = false; });

    Lbd = Beschriftung(T(Tx::LBaudrate), QStringLiteral("Lbd"), this);
    Rbd = new QComboBox(this);
    Rbd->setObjectName(QStringLiteral("Rbd"));
    Rbd->addItems(bild_.baud.einträge);
    // The signal activated comes only from a choice by the user, so setting the index in füllen
    // does not count as choosing a rate.
    connect(Rbd, &QComboBox::activated, this, &Pyro::baudGewählt);
    // A key takes the focus to the close button: a rate is chosen with the mouse.
    Rbd->setFocusPolicy(Qt::ClickFocus);
    BEinmal = Knopf(T(Tx::BEinmal), "BEinmal", this);
    BTest = Knopf(T(Tx::BTest), "BTest", this);
    BGiess = Knopf(T(Tx::BGiessstrahl), "BGieß", this);
    BDrucken = Knopf(T(Tx::BDrucken), "BDrucken", this);
    BSchliessen = Knopf(T(Tx::BSchliessen), "BSchließen", this);
    BOeffnen = Knopf(QString(), "BÖffnen", this);
    BOeffnen->setIcon(Bildsymbol(QStringLiteral("Oeffnen.ico")));
    BOeffnen->setToolTip(T(Tx::TipParameterLaden));
    BSpeichern = Knopf(QString(), "BSpeichern", this);
    BSpeichern->setIcon(Bildsymbol(QStringLiteral("Speichern.ico")));
    BSpeichern->setToolTip(T(Tx::TipParameterSpeichern));
    // Hidden until füllen knows from the devices whether this button is wanted.
    BGiess->hide();

    auto* unten = new QHBoxLayout;
    unten->addWidget(BOeffnen);
    unten->addWidget(BSpeichern);
    unten->addWidget(Lbd);
    unten->addWidget(Rbd);
    unten->addStretch();
    unten->addWidget(Test);
    unten->addWidget(BTestweg);
    unten->addStretch();
    for (QPushButton* k : {BEinmal, BTest, BGiess, BDrucken, BSchliessen}) unten->addWidget(k);
    auto* spalte = new QVBoxLayout(this);
    // At 15 twips per pixel, 240 twips are 16 pixels and 250 twips about 17, the gap set between
    // the frames above. The layout's own margin counts towards the 16: with a margin of 11, 5 are
    // added, and with a margin over 16 nothing.
    if (geräte_ == 2) spalten->insertSpacing(0, std::max(0, 16 - spalte->contentsMargins().left()));
    spalte->addLayout(spalten, 1);
    spalte->addLayout(unten);
    // The test and the two file buttons are offered with one device only.
    BTest->setVisible(geräte_ == 1);
    BOeffnen->setVisible(geräte_ == 1);
    BSpeichern->setVisible(geräte_ == 1);

    TDigi.setInterval(1000);
    TDigi.setSingleShot(true);
    TLaser.setInterval(35000);
    TLaser.setSingleShot(true);
    TSchliess.setInterval(150);
    TSchliess.setSingleShot(true);
    connect(&TDigi, &Zeitgeber::timeout, this, [this] {
        for (int k = 1; k <= 2; ++k) rahmen_[size_t(k)]->digitalZeigen(QString());
    });
    connect(&TLaser, &Zeitgeber::timeout, this, [this] {
        for (int k = 1; k <= geräte_; ++k) rahmen_[size_t(k)]->pilotAus();
    });
    connect(&TSchliess, &Zeitgeber::timeout, this, [this] { entladen(); });
    connect(BEinmal, &QPushButton::clicked, this, &Pyro::einmalMessen);
    werkzeugeVerbinden();
    connect(BDrucken, &QPushButton::clicked, this, &Pyro::drucken);
    // Print as elsewhere on the desktop, where the button would.
    connect(new QShortcut(QKeySequence::Print, this), &QShortcut::activated, this, [this] {
        if (BDrucken->isVisible() && BDrucken->isEnabled()) BDrucken->click();
    });
    connect(BSchliessen, &QPushButton::clicked, this, &Pyro::schließenKnopf);
    connect(BSpeichern, &QPushButton::clicked, this, &Pyro::parameterSpeichern);
    connect(BOeffnen, &QPushButton::clicked, this, &Pyro::parameterÖffnen);
    // A time-out of most commands ends the window.
    connect(&signale(), &Signale::parameterfensterSchliessen, this, [this] {
        if (werkzeugeOffen_ > 0) schließenNachWerkzeug_ = true;
        else entladen();
    });
    knöpfeFreigeben(true);
    G.PyroOffen = true;
    dialogs().beschäftigt(false);
}

// Covers a window that is destroyed without having been closed, for instance along with its
// parent. After entladen there is nothing left to do here.
Pyro::~Pyro() {
    if (!entladen_) {
        entladen_ = true;
        PyroSchließen(bild_);
        G.PyroOffen = false;
    }
}

void Pyro::showEvent(QShowEvent* ereignis) {
    QDialog::showEvent(ereignis);
    // A window that is hidden and shown again is not filled a second time. An unset value counts
    // as not yet activated.
    if (G.PyroAktiviert.value_or(false)) return;
    G.PyroAktiviert = true;
    // Busy from here on: a close request before the filling starts waits too.
    füllt_ = true;
    // The filling starts from the event loop, after this show event has been dealt with, and not
    // inside it.
    QTimer::singleShot(0, this, &Pyro::füllen);
}

// BSchliessen is more than a button here: beschäftigt reads its enabled state, so locking the row
// also refuses close requests.
void Pyro::knöpfeFreigeben(bool frei) {
    for (QPushButton* k : {BSchliessen, BEinmal, BDrucken}) k->setEnabled(frei);
    BGiess->setEnabled(frei);
    BTest->setEnabled(frei);
    BOeffnen->setEnabled(frei);
    BSpeichern->setEnabled(frei);
}

// An empty baud rate means that no search is running and hides the text and its cancel button. A
// rate of 9600 and address 01 show as "9600 01".
void Pyro::sucheZeigen(const Suchstand& stand) {
    Test->setVisible(!stand.baud.isEmpty());
    BTestweg->setVisible(!stand.baud.isEmpty());
    Test->setText(stand.baud.isEmpty() ? QString() : stand.baud + u' ' + stand.adresse);
}

void Pyro::füllen() {
    // As long as this object lives, zumSchluss puts off the end of the dialog, so the members used
    // below stay valid even if a time-out unloads the window meanwhile.
    const Vorgang vorgang;
    füllt_ = true;
    dialogs().beschäftigt(true);
    knöpfeFreigeben(false);
    for (int k = 1; k <= 2; ++k) rahmen_[size_t(k)]->füllenSetzen(true);
    // The first function shows the progress of the search; the second says whether the window is
    // still wanted and turns false once entladen has run.
    const Füllergebnis e = PyroFüllen(
        bild_, [this](const Suchstand& s) { sucheZeigen(s); }, [this] { return !entladen_; });
    if (entladen_) {
        // A time-out closed the window under the filling.
        dialogs().beschäftigt(false);
        return;
    }
    if (e == Füllergebnis::Fertig) {
        for (int k = 1; k <= geräte_; ++k) rahmen_[size_t(k)]->zeigen(bild_.geräte[size_t(k)]);
        if (geräte_ == 2) {
            // Two frames of one width, so the second stands one frame and
            // 250 twips beyond the first.
            const int breite = std::max(rahmen_[1]->sizeHint().width(), rahmen_[2]->sizeHint().width());
            for (int k = 1; k <= 2; ++k) rahmen_[size_t(k)]->setMinimumWidth(breite);
        }
        {
            // Clearing and refilling the list would otherwise send change signals for rates nobody
            // chose.
            const QSignalBlocker still(Rbd);
            Rbd->clear();
            Rbd->addItems(bild_.baud.einträge);
            Rbd->setCurrentIndex(bild_.baud.index);
            // From 7 on, the kept index is one higher than the list's: 6 stays 6, 7 becomes 8.
            baudIndex_ = bild_.baud.index >= 7 ? bild_.baud.index + 1 : bild_.baud.index;
        }
        Rbd->setEnabled(!bild_.baud.gesperrt);
        Lbd->setEnabled(!bild_.baud.gesperrt);
        // The exchange is locked whenever there are two devices; with one, its type code decides.
        rahmen_[1]->tauschSperren(geräte_ == 2 || BaudUndTauschGesperrt(bild_.geräte[1].typcode, geräte_ == 2));
        BGiess->setVisible(bild_.gießstrahl);
        if (!bild_.dateiKnöpfe) {
            BOeffnen->hide();
            BSpeichern->hide();
        }
    }
    // The busy state is lifted for every result that gets here, before the window is closed or
    // handed to the user.
    for (int k = 1; k <= 2; ++k) rahmen_[size_t(k)]->füllenSetzen(false);
    füllt_ = false;
    knöpfeFreigeben(true);
    dialogs().beschäftigt(false);
    // With the port or the address missing, the window closes the way its button does, with the
    // material list stored first. Other failures unload it at once.
    if (e == Füllergebnis::PortFehlt || e == Füllergebnis::AdresseFehlt) schließenKnopf();
    else if (e != Füllergebnis::Fertig) entladen();
    else {
        if (materialZuGroß_) dialogs().meldung(MaterialdateiZuGroßText(), Symbol::Warnung);
        // The emissivity of device 1 is where the user starts.
        rahmen_[1]->emiFeld()->setFocus(Qt::OtherFocusReason);
        // With the value selected, typing replaces it straight away.
        rahmen_[1]->emiFeld()->selectAll();
    }
}

// True during the filling, while a parameter file is being handled, and whenever something has
// locked the close button. closeEvent and done both rely on it.
bool Pyro::beschäftigt() const { return füllt_ || dateiLäuft_ || !BSchliessen->isEnabled(); }

void Pyro::schließenKnopf() {
    if (dateiLäuft_) return;
    QString fehler;
    // Device 1's list stands for both, as they are kept the same. A material file that was too
    // large is left untouched. A failed write is reported but doesn't stop the closing.
    if (!materialZuGroß_ && !MaterialdateiSchreiben(rahmen_[1]->materialien(), materialKodierung_, &fehler))
        dialogs().meldung(T(Tx::ZielNichtGeschrieben).arg(QStringLiteral("mat.txt"), fehler), Symbol::Fehler);
    TSchliess.start();
}

// May be called repeatedly and from several places: the close timer, a time-out, closeEvent or
// done. Only the first call that gets past the check for open dialogs does the work.
void Pyro::entladen() {
    if (entladen_) return;
    // A window of its own is open over it (a print or file dialog, a
    // message): it closes once that is done, never under its loop.
    for (QWidget* w = QApplication::activeModalWidget(); w && w != this; w = w->parentWidget()) {
        if (w->parentWidget() != this) continue;
        QTimer::singleShot(50, this, &Pyro::entladen);
        return;
    }
    // Set before the rest, so that füllen and done already see the window as closed while the
    // steps below run.
    entladen_ = true;
    G.SucheLäuft = false;
    // Whatever ran under the window, its hourglass goes with it.
    dialogs().beschäftigt(false);
    TLaser.stop();
    TSchliess.stop();
    PyroSchließen(bild_);
    G.PyroOffen = false;
    hide();
    zumSchluss();
}

void Pyro::zumSchluss() {
    // The window goes (and is deleted) only once no handler of it waits or
    // talks to a device any more: a time-out closes it from inside such a
    // wait, whose handler still runs in it when the wait returns.
    if (Vorgang::läuft() || EreignisseLaufen()) {
        QTimer::singleShot(20, this, &Pyro::zumSchluss);
        return;
    }
    // Calls the base class directly, which also ends exec if the window was opened that way.
    QDialog::done(QDialog::Rejected);
}

// Opens the exchange panel in place of the device frames. The device number and title matter only
// for the limit contacts. For the sensor, most of the lower row is hidden as well, the close
// button included.
void Pyro::tauschZeigen(bool sensor, int k, const QString& titel) {
    for (int j = 1; j <= 2; ++j) rahmen_[size_t(j)]->hide();
    BOeffnen->setEnabled(false);
    BSpeichern->setEnabled(false);
    if (sensor) {
        for (QWidget* w : std::initializer_list<QWidget*>{BDrucken, BSchliessen, BTest, Lbd, Rbd}) w->hide();
        tausch_->sensorÖffnen();
    } else {
        tausch_->grenzkontakteÖffnen(k, titel);
    }
}

// Undoes both forms of tauschZeigen without knowing which one was open. The file buttons were only
// disabled there, so those that füllen hid stay hidden.
void Pyro::tauschFertig() {
    for (int j = 1; j <= geräte_; ++j) rahmen_[size_t(j)]->show();
    for (QWidget* w : std::initializer_list<QWidget*>{BDrucken, BSchliessen, Lbd, Rbd}) w->show();
    BTest->setVisible(geräte_ == 1);
    knöpfeFreigeben(true);
    BSchliessen->setFocus();
}

void Pyro::keyPressEvent(QKeyEvent* ereignis) {
    // Esc ends a running search; otherwise it asks to close.
    if (ereignis->key() == Qt::Key_Escape && G.SucheLäuft) {
        // The key is used up here; passed on to QDialog, it would also ask to close the window.
        G.SucheLäuft = false;
        return;
    }
    QDialog::keyPressEvent(ereignis);
}

void Pyro::closeEvent(QCloseEvent* ereignis) {
    if (beschäftigt()) {
        ereignis->ignore();
        return;
    }
    // Accepting only hides the window; entladen ends the session, and zumSchluss follows when
    // nothing is waiting any more.
    ereignis->accept();
    entladen();
}

void Pyro::done(int ergebnis) {
    // Esc and the close box are close requests: refused while busy.
    if (!entladen_ && beschäftigt()) return;
    // The first request only starts the unloading. A call after that goes through to QDialog.
    if (!entladen_) entladen();
    else QDialog::done(ergebnis);
}

// What the frame of a device does when the user changes a field: each entry
// checked by the parameter rules, then sent; a refusal puts the old value back.

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "core/base/Catalogue.h"
#include "core/base/Dialogs.h"
#include "core/base/Global.h"
#include "core/base/Vorgang.h"
#include "core/base/Wait.h"
#include "core/params/Materialien.h"
#include "core/params/Parameterregeln.h"
#include "core/params/Pyrotyp.h"
#include "windows/common/Eingabefeld.h"
#include "windows/common/Pictures.h"
#include "windows/params/PyroRahmen.h"

namespace {

// Enter and Delete in the material list's edit field.
class Materialtasten : public QObject {
public:
    // The box becomes the parent and deletes the filter with itself, so nobody has to keep the
    // pointer. Installing it is left to the caller.
    Materialtasten(QComboBox* box, std::function<void()> enter, std::function<void()> löschen)
        : QObject(box), enter_(std::move(enter)), löschen_(std::move(löschen)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const int taste = static_cast<QKeyEvent*>(e)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            // The key is used up here. Passed on, Enter would also reach the box and the window
            // and could set off their own reactions.
            enter_();
            return true;
        }
        if (taste == Qt::Key_Delete) {
            // Called before the edit field gets the key, so the callback still sees which text is
            // selected. The key is then passed on and deletes the characters as usual.
            löschen_();
            return false;
        }
        return false;
    }

private:
    std::function<void()> enter_, löschen_;
};

// A list box takes no key: a selection is changed with the mouse only.
class Listentasten : public QObject {
public:
    Listentasten(QObject* eltern, std::function<void()> taste) : QObject(eltern), taste_(std::move(taste)) {}

protected:
    // Swallows each key press, the arrow keys included, which would otherwise change the
    // selection. The callback decides what happens instead. Mouse events pass through.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        taste_();
        return true;
    }

private:
    std::function<void()> taste_;
};

// A click on a caption takes the focus to its field.
class Beschriftungsklick : public QObject {
public:
    // Installs itself on the label, so creating the object is enough; the label owns it.
    Beschriftungsklick(QLabel* label, QWidget* feld) : QObject(label), feld_(feld) { label->installEventFilter(this); }

protected:
    // The click is passed on in any case. A disabled field gets no focus, as there is nothing to
    // enter in it.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress && feld_->isEnabled()) feld_->setFocus(Qt::MouseFocusReason);
        return false;
    }

private:
    QWidget* feld_;
};

}  // namespace

// Lists are tied to activated and options to clicked, which Qt doesn't raise for setCurrentIndex()
// or setChecked(). Filling the frame and putting back an old value therefore send nothing through
// these connections. A call of click() does raise the signal and runs the handler like the user's
// own click.
void PyroRahmen::verbinden() {
    new Beschriftungsklick(LEmi, REmi);
    new Beschriftungsklick(MEmi, REmi);
    new Beschriftungsklick(Lt90, Rt90);
    new Beschriftungsklick(Ltcl, Rtcl);
    // Enter only asks for the focus to move to the close button. Check and sending hang on the
    // verlassen signal connected below.
    for (Eingabefeld* feld : {REmi, RK, RAb, RTumg})
        connect(feld, &Eingabefeld::bestaetigt, this, &PyroRahmen::zumSchliessen);
    // Each list gets a filter of its own, which it owns.
    for (QComboBox* box : {Rt90, Rtcl, Rma, Rme, Radr})
        box->installEventFilter(new Listentasten(box, [this] { emit zumSchliessen(); }));
    connect(REmi, &Eingabefeld::verlassen, this, &PyroRahmen::emissivitätVerlassen);
    // Esc in this field has a meaning only while the search runs; otherwise the signal is dropped.
    connect(REmi, &Eingabefeld::abgebrochen, this, [this] {
        if (G.SucheLäuft) emit sucheAbbrechen();
    });
    connect(RK, &Eingabefeld::verlassen, this, &PyroRahmen::verhältnisVerlassen);
    connect(RAb, &Eingabefeld::verlassen, this, &PyroRahmen::abschaltungVerlassen);
    connect(RTumg, &Eingabefeld::verlassen, this, &PyroRahmen::umgebungVerlassen);
    // textEdited comes from typing alone, not from setText(), so the OK button appears only when
    // the user has changed the value.
    connect(RTumg, &QLineEdit::textEdited, BTUmg, &QWidget::show);
    connect(Rt90, &QComboBox::activated, this, [this](int p) { listeGewählt(Rt90, QStringLiteral("ez"), p); });
    connect(Rtcl, &QComboBox::activated, this, [this](int p) { listeGewählt(Rtcl, QStringLiteral("lz"), p); });
    connect(Rme, &QComboBox::activated, this, [this](int p) { listeGewählt(Rme, QStringLiteral("is"), p); });
    connect(Rma, &QComboBox::activated, this, &PyroRahmen::analogGewählt);
    // The options don't stand in the order of the modes: one channel is mode 1, ratio mode 2 and
    // metal mode 0. kanalGewählt() turns this mapping round when it puts an option back.
    connect(QOpt[0], &QRadioButton::clicked, this, [this] { kanalGewählt(1); });
    connect(QOpt[1], &QRadioButton::clicked, this, [this] { kanalGewählt(2); });
    connect(QOpt[2], &QRadioButton::clicked, this, [this] { kanalGewählt(0); });
    connect(OMax, &QRadioButton::clicked, this, [this] { speicherGewählt(false); });
    connect(OMin, &QRadioButton::clicked, this, [this] { speicherGewählt(true); });
    connect(Oauto, &QRadioButton::clicked, this, [this] { umgebungGewählt(true); });
    connect(Oman, &QRadioButton::clicked, this, [this] { umgebungGewählt(false); });
    connect(MatBox, &QComboBox::activated, this, &PyroRahmen::materialGewählt);
    // The keys reach the box, which hands them on to its edit field.
    MatBox->installEventFilter(new Materialtasten(
        MatBox, [this] { materialEnter(); },
        [this] {
            // The second value given to MaterialLöschbar() is true only when the whole text is
            // marked: with "Ste" marked in "Steel" it is false. Delete can thus still be used to
            // edit the text.
            const int p = MatBox->currentIndex();
            QLineEdit* feld = MatBox->lineEdit();
            if (!MaterialLöschbar(p, feld->hasSelectedText() && feld->selectedText() == feld->text())) return;
            emit materialWeg(p);
        }));
    connect(PL, &QToolButton::clicked, this, &PyroRahmen::pilotKlick);
}

// Sends one parameter to this frame's device. On failure it clears the answer status and returns
// false without a message; putting the old value back and calling ablehnen() is up to the handler.
// The value may be empty when the command already contains it, as "mi1" does.
bool PyroRahmen::senden(const QString& befehl, const QString& wert) {
    if (ParameterÄndern(k_, befehl, wert)) return true;
    G.Antwortstatus = 0;
    return false;
}

// Silent while the window isn't visible: no sound, no message and no abgelehnt signal. Handlers
// put the old value back before calling this, so the control is already right when the message
// opens and also when none does.
void PyroRahmen::ablehnen() {
    if (!window()->isVisible()) return;
    dialogs().piep();
    dialogs().meldung(Ablehnungstext(), Symbol::Keins);
    emit abgelehnt();
}

// Runs when the field is left and also directly from materialGewählt(), so a typed value and one
// from the material list go through the same check. The old text changes only after the device has
// accepted the new one.
void PyroRahmen::emissivitätVerlassen() {
    const QString alt = REmi->alterText();
    if (EmiLöschtMaterialwahl(REmi->text(), alt, G.MaterialGewählt)) MatBox->setCurrentIndex(0);
    // The mark counts for one entry only. It is cleared after the line above has read it and
    // before the early return, or the next typed value would pass for a material's.
    G.MaterialGewählt = false;
    const EmiErgebnis e = EmissionsgradPrüfen(REmi->text(), alt, g_.emiZehntel, g_.emiMin, g_.emiMax);
    if (e.ergebnis == Prüfung::Unverändert) return;
    REmi->setText(e.anzeige);
    if (e.ergebnis == Prüfung::Abgewiesen) {
        dialogs().meldung(e.meldung, Symbol::Fehler);
        // Replaces the display form set above, so after the message the field holds the last
        // accepted value again.
        REmi->setText(alt);
        REmi->zurückholen();
        return;
    }
    if (senden(QStringLiteral("em"), e.wert)) {
        REmi->alterTextSetzen(e.anzeige);
        return;
    }
    REmi->setText(alt);
    ablehnen();
}

// Asks the device for its type, checks the entry against it and sends. There is no comparison with
// the old value, so leaving the field sends even when nothing was changed.
void PyroRahmen::verhältnisVerlassen() {
    // The type of this very device decides between ratio and soot factor.
    QString ve;
    // The first two characters of the answer are the type code: an answer beginning "54" gives
    // type 54. If the query fails or the answer is shorter than two characters, the code already
    // in G is used.
    if (ParameterÄndern(k_, QStringLiteral("ve"), QString(), &ve) && ve.size() >= 2) G.Typcode = ve.left(2);
    const VerhältnisErgebnis e = VerhältnisPrüfen(RK->text(), G.Typcode);
    RK->setText(e.anzeige);
    // An invalid entry stays in the field for correction. Only a refusal by the device, further
    // down, brings back the old text.
    if (!e.gültig) {
        dialogs().piep();
        dialogs().meldung(e.meldung, Symbol::Fehler);
        RK->zurückholen();
        return;
    }
    if (senden(e.befehl, e.wert)) {
        RK->alterTextSetzen(e.anzeige);
        return;
    }
    RK->setText(RK->alterText());
    ablehnen();
}

// Like the ratio, the threshold is sent each time the field is left, changed or not.
void PyroRahmen::abschaltungVerlassen() {
    const AbschaltErgebnis e = AbschaltschwellePrüfen(RAb->text());
    RAb->setText(e.anzeige);
    if (!e.gültig) {
        dialogs().meldung(e.meldung, Symbol::Fehler);
        RAb->zurückholen();
        return;
    }
    // Only a time-out counts as a refusal here: a "no" is taken as it is.
    QString antwort;
    if (ParameterÄndern(k_, QStringLiteral("aw"), e.wert, &antwort) || antwort == u"no") {
        RAb->alterTextSetzen(e.anzeige);
        return;
    }
    // Ends with the field being fetched back instead of the abgelehnt signal, which is why
    // ablehnen() isn't used here.
    RAb->setText(RAb->alterText());
    if (!window()->isVisible()) return;
    dialogs().piep();
    dialogs().meldung(Ablehnungstext(), Symbol::Keins);
    RAb->zurückholen();
}

// The entry is checked against the device's type, its unit and its basic range. BTUmg is visible
// while an entry is pending: it goes when the value is unchanged or about to be sent and stays
// when the check turns the value down.
void PyroRahmen::umgebungVerlassen() {
    const UmgebungErgebnis e = UmgebungstemperaturPrüfen(RTumg->text(), RTumg->alterText(), g_.typcode,
                                                         G.Fahrenheit(k_) != 0, G.GrundAnfang(k_), G.GrundEnde(k_),
                                                         T(Tx::LTumgebung));
    if (e.ergebnis == Prüfung::Unverändert) {
        BTUmg->hide();
        return;
    }
    if (e.ergebnis == Prüfung::Abgewiesen) {
        dialogs().piep();
        // A field hidden by the automatic mode raises no message, though the sound still comes.
        if (RTumg->isVisible()) dialogs().meldung(e.meldung, Symbol::Fehler);
        RTumg->zurückholen();
        return;
    }
    BTUmg->hide();
    if (senden(QStringLiteral("ut"), e.wert)) RTumg->alterTextSetzen(RTumg->text());
    else {
        RTumg->setText(RTumg->alterText());
        ablehnen();
    }
}

// Common handler for the lists that send their position directly. When it runs, the box already
// shows the new entry while gewählt_ still holds the accepted one; -1 means that none is known.
void PyroRahmen::listeGewählt(QComboBox* liste, const QString& befehl, int position) {
    const int vorher = gewählt_.value(liste, -1);
    if (!ListeSendet(position, vorher)) return;
    if (senden(befehl, ListenWert(position))) {
        gewählt_[liste] = position;
        return;
    }
    {
        // The block ends before the message, so the list's signals are blocked only while the old
        // entry is put back.
        const QSignalBlocker still(liste);
        liste->setCurrentIndex(vorher);
    }
    ablehnen();
}

// Does the same as listeGewählt() for the analog output, with a question before sending and a
// pause after it for certain types.
void PyroRahmen::analogGewählt(int position) {
    const int vorher = gewählt_.value(Rma, -1);
    if (!ListeSendet(position, vorher)) return;
    if (AnalogWarnungNötig(g_.typcode, position, vorher)) {
        G.JaNeinText = AnalogWarnungText();
        G.JaNeinAntwort = dialogs().jaNein(G.JaNeinText, false);
        // Answered with no: the list returns to the old entry and nothing has been sent yet.
        if (!*G.JaNeinAntwort) {
            const QSignalBlocker still(Rma);
            Rma->setCurrentIndex(vorher);
            return;
        }
    }
    const bool angenommen = senden(QStringLiteral("as"), ListenWert(position));
    if (angenommen && AnalogMitPause(g_.typcode)) {
        // The device needs half a second to switch its output.
        dialogs().beschäftigt(true);
        // Keeps the user from sending another change while the output switches.
        window()->setEnabled(false);
        Warten(500);
        window()->setEnabled(true);
        dialogs().beschäftigt(false);
    }
    if (angenommen) {
        gewählt_[Rma] = position;
        return;
    }
    {
        const QSignalBlocker still(Rma);
        Rma->setCurrentIndex(vorher);
    }
    ablehnen();
}

// kanal_ starts at -1, so the first click always sends, even for the mode the device already has.
// The global mode is set before sending and must therefore be put back after a refusal, whereas
// kanal_ changes only once the device has accepted.
void PyroRahmen::kanalGewählt(int modus) {
    if (modus == kanal_) return;
    const int vorher = kanal_;
    G.Kanalmodus(k_) = modus;
    // On type 54 the pilot light goes with one-channel measuring, as pilotKlick() selects it.
    // Changing to ratio therefore shows the light as off.
    if (modus == 2 && g_.typcode == u"54") {
        PL->setIcon(Bildsymbol(QStringLiteral("Lasoff.ico")));
        pilotAn_ = false;
    }
    if (senden(QStringLiteral("ka"), QString::number(modus))) {
        kanal_ = modus;
        return;
    }
    // Refused: the device measures as before.
    if (vorher >= 0) {
        G.Kanalmodus(k_) = vorher;
        // Position of the button for a mode: mode 0 gives 2, mode 1 gives 0 and mode 2 gives 1.
        // With -1 there is no earlier option to return to, hence the test before this block.
        QOpt[size_t(vorher == 0 ? 2 : vorher - 1)]->setChecked(true);
    }
    ablehnen();
}

// Ignored while the frame is being filled and when the option is already the accepted one. After a
// refusal minimum_ still has the old value and tells which button to check again.
void PyroRahmen::speicherGewählt(bool minimum) {
    if (füllen_ || minimum == minimum_) return;
    if (senden(minimum ? QStringLiteral("mi1") : QStringLiteral("mi0"), QString())) {
        minimum_ = minimum;
        return;
    }
    (minimum_ ? OMin : OMax)->setChecked(true);
    ablehnen();
}

// Changes the display only and leaves umgebungAuto_ alone, so it serves for the new choice as well
// as for going back after a refusal.
void PyroRahmen::umgebungZeigen(bool automatisch) {
    for (QWidget* w : std::initializer_list<QWidget*>{LTumg, RTumg, Label5}) w->setVisible(!automatisch);
    (automatisch ? Oauto : Oman)->setChecked(true);
}

void PyroRahmen::umgebungGewählt(bool automatisch) {
    // During filling the state and the display follow the option, but nothing goes to the device.
    if (füllen_) {
        umgebungAuto_ = automatisch;
        umgebungZeigen(automatisch);
        return;
    }
    // A second click on the option already selected would send 25 degrees
    // over the value the user set.
    if (automatisch == umgebungAuto_) return;
    // Kept before either branch overwrites the field, since a refusal has to restore it.
    const QString alterText = RTumg->text();
    umgebungZeigen(automatisch);
    bool angenommen = false;
    if (automatisch) {
        RTumg->clear();
        BTUmg->hide();
        angenommen = senden(QStringLiteral("ut"), UmgebungAutomatik());
    } else {
        const int vorgabe = UmgebungVorgabe(G.Fahrenheit(k_) != 0);
        RTumg->setText(QString::number(vorgabe));
        // The default also becomes the old text, so that leaving the field untouched afterwards
        // compares equal to it.
        RTumg->alterTextSetzen(RTumg->text());
        angenommen = senden(QStringLiteral("ut"), HexVierstellig(vorgabe));
    }
    if (angenommen) {
        umgebungAuto_ = automatisch;
        return;
    }
    // umgebungAuto_ hasn't changed yet and still names the accepted mode; text and old text go
    // back with it.
    umgebungZeigen(umgebungAuto_);
    RTumg->setText(alterText);
    RTumg->alterTextSetzen(alterText);
    ablehnen();
}

// Takes the emissivity out of the chosen entry, puts it in the field and has it sent as if it had
// been typed. An entry without a usable value changes neither the field nor the device.
void PyroRahmen::materialGewählt(int position) {
    const MaterialWahl w = MaterialWählen(MatBox->itemText(position), g_.emiMin);
    if (w.ergebnis == MaterialWahl::Ergebnis::Nichts) return;
    if (w.ergebnis == MaterialWahl::Ergebnis::Ungültig) {
        dialogs().meldung(w.meldung, w.symbol);
        return;
    }
    REmi->setText(w.anzeige);
    // Must be set before the call below, which reads and clears it; it tells that the value comes
    // from the list and not from the keyboard.
    G.MaterialGewählt = true;
    emissivitätVerlassen();
}

void PyroRahmen::materialEnter() {
    const QString text = MatBox->lineEdit()->text();
    if (text.isEmpty()) return;
    const MaterialZusatz z = MaterialPrüfen(text, g_.emiMin, materialKodierung_);
    if (z.ergebnis != MaterialZusatz::Ergebnis::Aufnehmen) {
        dialogs().meldung(z.meldung, z.symbol);
        // Only an invalid text is cleared. After any other refusal it stays in the field.
        if (z.ergebnis == MaterialZusatz::Ergebnis::Ungültig) MatBox->lineEdit()->clear();
        return;
    }
    emit materialHinzu(text);
    // Takes the last entry for the new one. The receiver of materialHinzu must therefore have
    // appended it to this list before the emit returns.
    MatBox->setCurrentIndex(MatBox->count() - 1);
    materialGewählt(MatBox->count() - 1);
}

void PyroRahmen::pilotKlick() {
    if (G.Abbruch) return;
    const bool an = !pilotAn_;
    {
        // While the picture changes: the channel option of a two-colour
        // device follows the light without a command of its own.
        const AbbruchSolange umschalten;
        PL->setIcon(Bildsymbol(an ? QStringLiteral("Lason.ico") : QStringLiteral("Lasoff.ico")));
        // Set before the click below, whose handler can itself switch the light's state off when
        // it goes to ratio.
        pilotAn_ = an;
        // The two-colour device measures one channel while it aims.
        if (g_.typcode == u"54") QOpt[an ? 0 : 1]->click();
    }
    senden(QStringLiteral("la"), an ? QStringLiteral("1") : QStringLiteral("0"));
    // Lets the window time the light, which is switched off again through pilotAus().
    if (an) emit pilotEingeschaltet();
}

// Unlike a click on the button, this neither looks at G.Abbruch nor touches the channel option,
// and it sends "off" even when the light is already shown as off.
void PyroRahmen::pilotAus() {
    PL->setIcon(Bildsymbol(QStringLiteral("Lasoff.ico")));
    pilotAn_ = false;
    senden(QStringLiteral("la"), QStringLiteral("0"));
}

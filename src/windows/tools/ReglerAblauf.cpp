// The controller window's talk with the device: loading, the poll, the
// user's actions and their retry while a poll runs.

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "core/base/Catalogue.h"
#include "core/base/Dialogs.h"
#include "core/base/Global.h"
#include "core/tools/Geraetefrage.h"
#include "windows/common/Eingabefeld.h"
#include "windows/tools/Regler.h"
#include "windows/tools/Reglerbalken.h"

using werkzeug::Frage;
using werkzeug::ParameterSetzen;

namespace {

QString Einheit() { return G.Fahrenheit(G.AktGerät) ? QStringLiteral("°F") : QStringLiteral("°C"); }

}  // namespace

// G.ReglerBereit stays false from the first line to the last, so abfragen() returns at once even
// if Timer1 is already running. Put-off actions and the two waiting flags are cleared before the
// device is asked anything.
void Regler::laden() {
    const Beschäftigt redet(*this);
    G.ReglerBereit = false;
    G.ReglerOffen = true;
    wartend_.fill(false);
    abfrageLäuft_ = handWartet_ = false;
    TBlink.start();
    // Each option chosen here acts as the user's click on it: the device is
    // told the output mode it has, and an active controller to run.
    const regler::Zustand z = regler::ZustandAus(Frage(QStringLiteral("Rs")).value_or(QString()));
    OEinAus[z.aktiv ? 1 : 0]->setChecked(true);
    ausgangsModus(z.aktiv);
    if (z.aktiv) {
        FPID->show();
        Frage(QStringLiteral("Ys1"));
        OAuto[1]->setChecked(true);
        autoManu(true);
        Timer1.start();
        parameterLesen();
    }
    G.ReglerBereit = true;
}

// Both set points take the device's value, because übernehmen() sends ymax_, sollNeu_ and xp_
// whether or not something was entered for them. With no reply, or one that ParameterAus() cannot
// read, the members and the display keep what they held.
void Regler::parameterLesen() {
    const auto antwort = Frage(QStringLiteral("Rp"));
    const auto p = antwort ? regler::ParameterAus(*antwort) : std::nullopt;
    if (!p) return;
    ymax_ = p->ymax;
    RY->setText(regler::Eine(p->ymax));
    sollGerät_ = sollNeu_ = p->soll;
    RSoll->setText(regler::Eine(p->soll));
    xp_ = p->xp;
    RXp->setText(regler::Eine(p->xp));
    LCF->setText(Einheit());
    const std::array<const regler::Zeit*, 2> zeiten = {&p->ti, &p->td};
    for (size_t i = 0; i < 2; ++i) {
        const QString name = i == 0 ? QStringLiteral("Ti") : QStringLiteral("Td");
        // A time in minutes is shown but leaves zeitWert_ as it was; übernehmen() uses that member
        // in seconds mode and the two entry fields in minutes mode.
        if (!zeiten[i]->minuten) zeitWert_[i] = zeiten[i]->sekunden;
        RZeit[i]->setText(zeiten[i]->text);
        LZeitMinSec[i]->setText((zeiten[i]->minuten ? QStringLiteral("min:sec ") : QStringLiteral("s ")) + name);
    }
}

void Regler::stellgradZeigen() {
    const auto antwort = Frage(QStringLiteral("Ys"));
    if (!antwort) return;
    const double y = regler::StellgradAus(*antwort);
    LStell->setText(regler::Eine(y) + u'%');
    PStell->setzen(y);
}

void Regler::abfragen() {
    // A message box of a failed transaction runs its own event loop: the
    // timer must not start a second poll inside the first.
    if (!G.ReglerBereit || !G.ReglerOffen || abfrageLäuft_) return;
    // From here on there is no early return, so the flag and the colour of LDisp are reset on a
    // failure too.
    abfrageLäuft_ = true;
    LDisp->setStyleSheet(QStringLiteral("background: red;"));
    bool ok = false;
    if (const auto ms = Frage(QStringLiteral("ms"))) {
        // The reply counts in tenths: a number of 8005 is shown as 800.5 with the unit.
        LTemp->setText(regler::Eine(regler::Zahl(*ms) / 10) + Einheit());
        // In manual mode the set output is sent again before stellgradZeigen() reads it back. The
        // value is negated, so -400 goes out as Hex4(400).
        if (OAuto[0]->isChecked()) Frage(QStringLiteral("Ys") + regler::Hex4(-VY->value()));
        stellgradZeigen();
        if (const auto rs = Frage(QStringLiteral("Rs"))) {
            ok = true;
            // The visibility of LTuning is the memory of the last poll: still shown, but no longer
            // reported by the device, means that tuning has ended, and the parameters are read
            // once.
            if (regler::ZustandAus(*rs).tuning) {
                LTuning->show();
                LTuneText->show();
            } else {
                // Tuning has just ended: the device has new parameters.
                if (LTuning->isVisible()) parameterLesen();
                LTuning->hide();
                LTuneText->hide();
            }
        }
    }
    // A device that stopped answering gets its one message, not one per poll;
    // the next action on the window starts the poll again.
    if (!ok) Timer1.stop();
    LDisp->setStyleSheet(QStringLiteral("background: black;"));
    abfrageLäuft_ = false;
}

void Regler::aktion(Aktion a) {
    if (geschlossen_) return;
    // Set before the check for a running talk, so an action that is put off also holds back the
    // polls until it has run. Several clicks on the same control share one entry in wartend_ and
    // run once.
    G.ReglerBereit = false;
    // Also while an earlier action or the loading still talks to the device.
    if (abfrageLäuft_ || handWartet_ || beschäftigt()) {
        wartend_[size_t(a)] = true;
        TWiederhol.start();
        return;
    }
    ausführen(a);
}

// One action is taken per tick, the lowest index first: with Stopp (4) and Start (5) both waiting,
// Stopp runs now and Start at the next tick. The entry is cleared before aktion(), which sets it
// again if the device is still busy.
void Regler::wiederholen() {
    TWiederhol.stop();
    for (size_t i = 0; i < wartend_.size(); ++i)
        if (wartend_[i]) {
            wartend_[i] = false;
            aktion(Aktion(i));
            break;
        }
    if (std::find(wartend_.begin(), wartend_.end(), true) != wartend_.end() && !TWiederhol.isActive()) TWiederhol.start();
}

void Regler::ausführen(Aktion a) {
    const Beschäftigt redet(*this);
    switch (a) {
        case Aktion::Selbst: selbstoptimieren(); break;
        // Closing returns past the two lines at the end, which could start Timer1 again and
        // release the poll for a closed window.
        case Aktion::Schliessen: schließen(); return;
        case Aktion::Ausgang: ausgangsModus(OEinAus[1]->isChecked()); break;
        case Aktion::AutoManu: autoManu(OAuto[1]->isChecked()); break;
        case Aktion::Stopp: stoppen(); break;
        case Aktion::Start: starten(); break;
        case Aktion::Uebernehmen: übernehmen(); break;
        case Aktion::Anzahl: break;
    }
    if (OEinAus[1]->isChecked() && !Timer1.isActive()) Timer1.start();
    G.ReglerBereit = true;
}

void Regler::ausgangsModus(bool regeln) {
    Frage(regeln ? QStringLiteral("Rs1") : QStringLiteral("Rs0"));
    FPID->setVisible(regeln);
    if (regeln) {
        eingabenZeigen(OAuto[1]->isChecked());
        parameterLesen();
        Timer1.start();
    } else {
        // With the poll stopped nothing would bring the temperature up to date, so it is cleared.
        Timer1.stop();
        LTemp->clear();
    }
}

void Regler::autoManu(bool automatisch) {
    eingabenZeigen(automatisch);
    if (automatisch) {
        BStop->show();
        BStart->hide();
        Frage(QStringLiteral("Ys1"));
        return;
    }
    {
        // Blocked, so that the jump to 0 raises no valueChanged(); the zero output is sent
        // explicitly below.
        const QSignalBlocker still(VY);
        VY->setValue(0);
    }
    ParameterSetzen(QStringLiteral("Xs"), regler::Hex4(sollGerät_, true));
    Frage(QStringLiteral("Ys0000"));
    BStart->hide();
    BStop->hide();
}

void Regler::starten() {
    Frage(QStringLiteral("Ys1"));
    BStop->show();
    BStart->hide();
}

void Regler::stoppen() {
    // sollGerät_ is the value last read from the device, so a new set point that has not been
    // applied is not sent by a stop.
    ParameterSetzen(QStringLiteral("Xs"), regler::Hex4(sollGerät_, true));
    Frage(QStringLiteral("Ys0000"));
    BStart->show();
    BStop->hide();
}

void Regler::übernehmen() {
    // A field left with a value out of its range has kept the focus: nothing
    // is sent until it holds a valid one.
    if (!alleFelderGültig()) return;
    TY->clear();
    ParameterSetzen(QStringLiteral("Yx"), regler::Hex4(ymax_));
    TSoll->clear();
    ParameterSetzen(QStringLiteral("Xs"), regler::Hex4(sollNeu_));
    TXp->clear();
    ParameterSetzen(QStringLiteral("Xp"), regler::Hex4(xp_));
    for (size_t i = 0; i < 2; ++i) {
        // Ti and Td are sent when one of their two fields holds text; with both empty the device
        // keeps its time.
        const bool eingetragen = !TZeit[i]->text().isEmpty() || !TZeitMin[i]->text().isEmpty();
        if (eingetragen) {
            const QString wert = minuten_[i] ? regler::Minutentext(TZeitMin[i]->text(), TZeit[i]->text())
                                             : regler::Sekundentext(zeitWert_[i]);
            ParameterSetzen(i == 0 ? QStringLiteral("Ti") : QStringLiteral("Td"), wert);
        }
        TZeit[i]->clear();
        TZeitMin[i]->clear();
    }
    Frage(QStringLiteral("Ys1"));
    BStart->hide();
    BStop->setVisible(OAuto[1]->isChecked());
    // Read back, so that display and members follow what the device now reports. The focus moves
    // before the button is hidden, as Qt would otherwise pass it on by itself.
    parameterLesen();
    BSchliessen->setFocus(Qt::OtherFocusReason);
    BUebernehmen->hide();
    BSelf->hide();
}

void Regler::selbstoptimieren() {
    for (QWidget* w : std::initializer_list<QWidget*>{BSelf, BUebernehmen, BStop, LBereich}) w->hide();
    BSchliessen->setFocus(Qt::OtherFocusReason);
    const auto ms = Frage(QStringLiteral("ms"));
    if (!ms) return;
    const double ist = regler::Zahl(*ms) / 10;
    const double von = regler::Zahl(G.BereichAnfang(G.AktGerät)), bis = regler::Zahl(G.BereichEnde(G.AktGerät));
    // A refusal comes before anything that changes the device is sent; the set point field is
    // emptied and focused for a new entry.
    if (!regler::SelbstoptimierungMöglich(sollNeu_, ist, von, bis)) {
        BStop->setVisible(OAuto[1]->isChecked());
        dialogs().meldung(T(Tx::ReglerSelbstAbgelehnt), Symbol::Fehler, QStringLiteral("Self Tune"));
        TSoll->clear();
        TSoll->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Shown before tuning begins, so that the poll that first finds it ended reads the new
    // parameters.
    LTuning->show();
    LTuneText->show();
    TSoll->clear();
    ParameterSetzen(QStringLiteral("Rt"), regler::Hex4(sollNeu_));
    for (Eingabefeld* f : {TXp, TZeit[0], TZeitMin[0], TZeit[1], TZeitMin[1], TY}) f->clear();
    BStop->show();
    BStart->hide();
    parameterLesen();
    BSchliessen->setFocus(Qt::OtherFocusReason);
}

void Regler::handSenden() {
    const Beschäftigt redet(*this);
    // Timer1 rests during the exchange. handWartet_ is released after it, and until then aktion()
    // puts the user's actions off.
    Timer1.stop();
    Frage(QStringLiteral("Ys") + regler::Hex4(-VY->value()));
    stellgradZeigen();
    Timer1.start();
    handWartet_ = false;
    G.ReglerBereit = true;
}

void Regler::schließen() {
    // Set first, so that aktion() drops whatever still arrives. QDialog::reject() is named
    // outright because Regler overrides reject().
    geschlossen_ = true;
    for (Zeitgeber* t : {&TWiederhol, &Timer1, &TBlink, &TimerY, &TMinSec}) t->stop();
    G.ReglerOffen = false;
    QDialog::reject();
}

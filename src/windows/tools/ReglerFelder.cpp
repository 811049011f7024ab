// The controller window's entry fields: keys, range hints, the checks on
// leaving, and the choice between seconds and minutes for Ti and Td.

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "core/base/Catalogue.h"
#include "core/base/Dialogs.h"
#include "core/base/Global.h"
#include "windows/common/Eingabefeld.h"
#include "windows/tools/Regler.h"

using regler::Feld;

// The answer for TZeit depends on the unit chosen: the same field is a time in seconds or the
// seconds part of min:s. Callers must therefore ask again each time and not keep the result. An
// unknown field counts as Minuten, which feldPrüfen() accepts unchecked.
Feld Regler::art(const Eingabefeld* feld) const {
    if (feld == TSoll) return Feld::Soll;
    if (feld == TXp) return Feld::Xp;
    if (feld == TY) return Feld::Ymax;
    for (size_t i = 0; i < 2; ++i) {
        if (feld == TZeitMin[i]) return Feld::Minuten;
        if (feld == TZeit[i]) return minuten_[i] ? Feld::Minuten : Feld::Zeit;
    }
    return Feld::Minuten;
}

void Regler::felderVerbinden() {
    for (Eingabefeld* f : {TSoll, TXp, TZeit[0], TZeit[1], TZeitMin[0], TZeitMin[1], TY}) {
        connect(f, &Eingabefeld::betreten, this, [this, f] { feldBetreten(art(f)); });
        // textEdited comes only from the user's typing, so the clear() calls after sending do not
        // bring the Apply button back.
        connect(f, &QLineEdit::textEdited, this, [this, f] {
            BUebernehmen->show();
            const Feld a = art(f);
            if (f == TSoll || (a == Feld::Zeit && f != TZeitMin[0] && f != TZeitMin[1])) BSelf->show();
        });
        connect(f, &Eingabefeld::bestaetigt, this, [this, f] {
            // Enter in a minutes field goes on to its seconds.
            for (size_t i = 0; i < 2; ++i)
                if (f == TZeitMin[i]) {
                    if (!f->text().isEmpty()) TZeit[i]->setFocus(Qt::TabFocusReason);
                    return;
                }
            if (!f->text().isEmpty()) BUebernehmen->setFocus(Qt::TabFocusReason);
        });
        connect(f, &Eingabefeld::verlassen, this, [this, f] {
            const Feld a = art(f);
            if (a == Feld::Zeit) {
                // Checked a moment later: a click on "min:s" clears the field first.
                zeitVerlassen_ = f;
                TMinSec.start();
                return;
            }
            feldPrüfen(f, a);
        });
    }
    TMinSec.setInterval(50);
    TMinSec.setSingleShot(true);
    connect(&TMinSec, &Zeitgeber::timeout, this, [this] {
        // The kind is worked out afresh here. If the click switched to minutes meanwhile, the
        // field is now empty and of kind Minuten, and it passes without a beep.
        if (zeitVerlassen_ && zeitVerlassen_->isVisible()) feldPrüfen(zeitVerlassen_, art(zeitVerlassen_));
        zeitVerlassen_ = nullptr;
    });
}

void Regler::feldBetreten(Feld a) {
    LBereich->setText(regler::Bereichshinweis(a, G.BereichAnfang(G.AktGerät), G.BereichEnde(G.AktGerät),
                                              T(Tx::ReglerOder), T(Tx::ReglerInvers))
                          .replace(u'\r', u'\n'));
    LBereich->show();
}

// Empty fields and minutes pass without touching the stored values. A value out of range is
// refused with a beep and zurückholen(), and the old stored value stays; a valid one goes into the
// member that übernehmen() or selbstoptimieren() sends later.
bool Regler::feldPrüfen(Eingabefeld* feld, Feld a) {
    if (feld->text().isEmpty() || a == Feld::Minuten) return true;
    const double wert = regler::Zahl(feld->text());
    const double von = regler::Zahl(G.BereichAnfang(G.AktGerät)), bis = regler::Zahl(G.BereichEnde(G.AktGerät));
    if (!regler::Zulässig(a, wert, von, bis)) {
        dialogs().piep();
        feld->zurückholen();
        return false;
    }
    if (feld == TSoll) sollNeu_ = wert;
    else if (feld == TXp) xp_ = wert;
    else if (feld == TY) ymax_ = wert;
    else zeitWert_[feld == TZeit[0] ? 0 : 1] = wert;
    LBereich->clear();
    return true;
}

// Checks at once what the 50 ms timer would check later, so the timer is cancelled first. It stops
// at the first bad field, giving one beep, and skips hidden fields.
bool Regler::alleFelderGültig() {
    TMinSec.stop();
    zeitVerlassen_ = nullptr;
    for (Eingabefeld* f : {TSoll, TXp, TZeit[0], TZeit[1], TY})
        if (f->isVisible() && !feldPrüfen(f, art(f))) return false;
    return true;
}

void Regler::zeiteinheit(int i, bool minuten) {
    const auto k = size_t(i);
    minuten_[k] = minuten;
    // Both parts are emptied so that digits typed for one unit cannot be sent as the other: 90
    // seconds must not turn into 90 in a min:s field.
    TZeit[k]->clear();
    TZeitMin[k]->clear();
    LBereich->clear();
    TZeit[k]->zeichenSetzen(minuten ? QString() : regler::Zeichen(Feld::Zeit));
    TZeit[k]->setMaxLength(minuten ? 2 : 5);
    TZeit[k]->setFixedWidth(minuten ? 34 : 80);
    TZeitMin[k]->setVisible(minuten);
    LDoppelpunkt[k]->setVisible(minuten);
    (minuten ? TZeitMin[k] : TZeit[k])->setFocus(Qt::OtherFocusReason);
}

// Slider and entry fields exclude each other. Hiding the fields also hides Apply and Self Tune,
// but showing them does not bring those back; typing does.
void Regler::eingabenZeigen(bool zeigen) {
    VY->setVisible(!zeigen);
    for (QWidget* w : std::initializer_list<QWidget*>{TSoll, TXp, TZeit[0], TZeit[1], TY, FZeit[0], FZeit[1]})
        w->setVisible(zeigen);
    for (size_t i = 0; i < 2; ++i) {
        TZeitMin[i]->setVisible(zeigen && minuten_[i]);
        LDoppelpunkt[i]->setVisible(zeigen && minuten_[i]);
    }
    if (!zeigen) {
        BUebernehmen->hide();
        BSelf->hide();
    }
}

// The frame's entries that set a range or a switching point, and those that
// change how the program reaches or reads the device (address, unit).

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "core/base/Vorgang.h"
#include "core/base/Arith.h"
#include "core/base/Catalogue.h"
#include "core/base/Config.h"
#include "core/base/Dialogs.h"
#include "core/base/Global.h"
#include "core/base/Wait.h"
#include "core/link/Identify.h"
#include "core/params/Bereiche.h"
#include "core/params/Geraetewechsel.h"
#include "core/params/Parameterregeln.h"
#include "windows/common/Eingabefeld.h"
#include "windows/params/PyroRahmen.h"

namespace {

// Text becomes a whole number in three steps: arith::Val parses it, arith::RundenGerade rounds it,
// and the cast narrows it to int. The range checks below compare these rounded values, not the
// text as typed.
int Zahl(const QString& text) { return int(arith::RundenGerade(arith::Val(text))); }

// An OK button that hides while it holds the focus would hand it to the next
// field, the first of the sub-range, and start an entry there: it lets the
// focus go first, which the close button takes when the range is done.
void OkVerbergen(QPushButton* ok) {
    if (ok->hasFocus()) ok->clearFocus();
    ok->hide();
}

// The OK button of a range keeps the focus until the range is applied: it
// lets it go once, after a range field was entered.
class OkHalten : public QObject {
public:
    // The button is the parent, so the filter goes when the button goes and nobody keeps a pointer
    // to it. The flag is held by reference: both filters and the frame's handlers work on the same
    // bereichseingabe_, which has to outlive the buttons' events.
    OkHalten(QPushButton* knopf, bool& eingabe) : QObject(knopf), knopf_(knopf), eingabe_(eingabe) {
        knopf->installEventFilter(this);
    }

protected:
    // The result is false on every path, so the button still handles its own events; the filter
    // merely reacts to them. A hidden button is left alone, or it would pull the focus back after
    // its range was applied.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::FocusOut || !knopf_->isVisible()) return false;
        // The flag is used up here: the first loss of focus after a range field was entered clears
        // it and passes, a second one without a new entry brings the focus back.
        if (eingabe_) eingabe_ = false;
        else QTimer::singleShot(0, knopf_, [k = knopf_] {
            // The focus is still changing during FocusOut, so it is set again from the event loop.
            // By then the button may be hidden: OkVerbergen clears the focus and hides it straight
            // after, and this second test of visibility keeps that focus from returning.
            if (k->isVisible()) k->setFocus(Qt::OtherFocusReason);
        });
        return false;
    }

private:
    QPushButton* knopf_;
    bool& eingabe_;
};

}  // namespace

void PyroRahmen::bereicheVerbinden() {
    // Basic range and sub-range share the same handlers and differ in the grund flag. The lambdas
    // copy von, bis and grund, because these are locals of the loop and are gone when the signals
    // arrive.
    for (const bool grund : {false, true}) {
        Eingabefeld* von = grund ? GrundVon : TeilVon;
        Eingabefeld* bis = grund ? GrundBis : TeilBis;
        for (Eingabefeld* f : {von, bis}) connect(f, &Eingabefeld::betreten, this, [this, grund] { bereichBetreten(grund); });
        connect(von, &Eingabefeld::bestaetigt, this, [=, this] { anfangEnter(von, bis, grund); });
        connect(von, &Eingabefeld::verlassen, this, [=, this] { anfangVerlassen(von, bis, grund); });
        connect(bis, &Eingabefeld::bestaetigt, this, [=, this] { endeEnter(von, bis, grund); });
        connect(bis, &Eingabefeld::verlassen, this, [=, this] { endeVerlassen(bis, grund); });
        // textEdited reports typing but not setText, so texts filled in by the program do not
        // bring up the OK button.
        connect(bis, &QLineEdit::textEdited, grund ? BGrundOK : BAusfuehren, &QWidget::show);
    }
    new OkHalten(BAusfuehren, bereichseingabe_);
    new OkHalten(BGrundOK, bereichseingabe_);
    connect(BAusfuehren, &QPushButton::clicked, this, [this] { teilbereichAnwenden(); });
    connect(BGrundOK, &QPushButton::clicked, this, [this] { grundbereichAnwenden(); });

    connect(RSchalt, &Eingabefeld::verlassen, this, &PyroRahmen::schaltVerlassen);
    connect(RSchalt, &Eingabefeld::abgebrochen, this, [this] {
        if (G.SucheLäuft) emit sucheAbbrechen();
    });
    connect(RHyst, &Eingabefeld::verlassen, this, &PyroRahmen::hystVerlassen);
    connect(RSP1, &Eingabefeld::verlassen, this, [this] {
        // The limits are read from the basic range fields at the moment the set point is left, so
        // a range changed since the connection was made counts at once.
        sollwertVerlassen(RSP1, QStringLiteral("s1"), arith::Val(GrundVon->text()), arith::Val(GrundBis->text()));
    });
    connect(RSP2, &Eingabefeld::verlassen, this, [this] {
        sollwertVerlassen(RSP2, QStringLiteral("s2"), arith::Val(GrundVon->text()), arith::Val(GrundBis->text()));
    });
    connect(RHy, &Eingabefeld::verlassen, this, [this] { sollwertVerlassen(RHy, QStringLiteral("hy"), 2, 100); });
    connect(RYx, &Eingabefeld::verlassen, this, [this] { sollwertVerlassen(RYx, QStringLiteral("Yx"), 0, 100); });
    for (Eingabefeld* f : {RSchalt, RHyst, RSP1, RSP2, RHy, RYx})
        connect(f, &Eingabefeld::bestaetigt, this, &PyroRahmen::zumSchliessen);

    // activated, like clicked of the two unit buttons, reports the user's choice and not a change
    // made by setCurrentIndex or setChecked. The handlers can therefore restore the previous
    // choice without starting themselves again.
    connect(Radr, &QComboBox::activated, this, &PyroRahmen::adresseGewählt);
    connect(OFC[0], &QRadioButton::clicked, this, [this] { einheitGewählt(false); });
    connect(OFC[1], &QRadioButton::clicked, this, [this] { einheitGewählt(true); });
}

void PyroRahmen::bereichBetreten(bool grund) {
    // Only the user starts an entry: the focus that passes a range field
    // while the window fills it is none.
    if (füllen_) return;
    bereichseingabe_ = true;
    (grund ? BGrundOK : BAusfuehren)->show();
    // Sent on every entry into one of the four range fields, so also when moving from start to end
    // of the same range; a receiver must cope with repeats before bereichEndet comes.
    emit bereichBeginnt(grund);
}

void PyroRahmen::anfangEnter(Eingabefeld* von, Eingabefeld* bis, bool grund) {
    const int grundAnfang = Zahl(G.GrundAnfang(k_));
    // The sub-range may not start below the stored basic start. The basic range has no range above
    // it, so its limit is the lowest 16-bit value, -32768.
    const Anfangseingabe e = AnfangEnter(von->text(), grund ? -32768 : grundAnfang);
    if (e.zuKlein) {
        // Refilled with the basic start; the field keeps the focus.
        dialogs().piep();
        von->setText(arith::Vierstellig(QString::number(grundAnfang)));
        von->selectAll();
        return;
    }
    von->setText(e.text);
    bis->setFocus(Qt::OtherFocusReason);
}

void PyroRahmen::anfangVerlassen(Eingabefeld* von, Eingabefeld* bis, bool grund) {
    // Both starts are fitted against the stored basic range, whatever the
    // end field holds meanwhile; the entry goes on in the end field.
    const int grundAnfang = grund ? -32768 : Zahl(G.GrundAnfang(k_));
    const Anfangsverlassen v = AnfangVerlassen(von->text(), grundAnfang, Zahl(G.GrundEnde(k_)));
    if (v.piep) dialogs().piep();
    von->setText(v.text);
    // The end field is overwritten only if the check supplies a new end; otherwise what the user
    // has there stays.
    if (v.ende) bis->setText(*v.ende);
    // The focus moves on only during a user's entry, with an end field that can take it and in the
    // active window. Without these tests, filling the window or leaving it for another one would
    // drag the focus into the end field.
    if (bereichseingabe_ && !füllen_ && bis->isEnabled() && window()->isActiveWindow()) bis->setFocus(Qt::OtherFocusReason);
}

void PyroRahmen::endeEnter(Eingabefeld* von, Eingabefeld* bis, bool grund) {
    const int grundEnde = grund ? 32767 : Zahl(G.GrundEnde(k_));
    // The span is measured from the start field as shown, while the upper limit comes from the
    // stored basic range, or is 32767 for the basic range itself.
    const Endeingabe e = EndeEnter(bis->text(), Zahl(von->text()), grundEnde);
    if (e.zuGroß) {
        dialogs().piep();
        bis->setText(arith::Vierstellig(QString::number(grundEnde)));
        bis->selectAll();
        return;
    }
    // The end is emptied and keeps the focus, so the entry cannot reach the OK button before a new
    // end has been given.
    if (e.spanneZuKlein) {
        dialogs().meldung(T(Tx::SpanneZuKlein), Symbol::Warnung);
        bis->clear();
        bis->setFocus(Qt::OtherFocusReason);
        return;
    }
    bis->setText(e.text);
    QPushButton* ok = grund ? BGrundOK : BAusfuehren;
    ok->show();
    ok->setFocus(Qt::OtherFocusReason);
}

void PyroRahmen::endeVerlassen(Eingabefeld* bis, bool grund) {
    // The basic end is just trimmed and formatted here; its limits are applied later, in
    // grundbereichAnwenden. The sub-range end is checked at once against the stored basic end.
    if (grund) {
        bis->setText(arith::Vierstellig(bis->text().trimmed()));
        return;
    }
    const Endverlassen v = EndeVerlassen(bis->text(), Zahl(G.GrundEnde(k_)));
    if (v.piep) dialogs().piep();
    bis->setText(v.text);
}

void PyroRahmen::teilbereichAnwenden(bool ausDatei) {
    const Vorgang vorgang;
    const int a = Zahl(TeilVon->text());
    const int b = Zahl(TeilBis->text());
    // A file's range was taken from a device: it goes without the span test.
    if (!ausDatei && b - a < Mindestspanne) {
        // This return skips bereichFertig on purpose of the flow: the OK button stays visible and
        // the range entry is still running, so the user can correct the values and press OK again.
        dialogs().meldung(T(Tx::SpanneZuKlein), Symbol::Warnung);
        return;
    }
    dialogs().beschäftigt(true);
    OkVerbergen(BAusfuehren);
    G.BereichAnfang(k_) = TeilVon->text().trimmed();
    G.BereichEnde(k_) = TeilBis->text().trimmed();
    G.GrafikUnten(k_) = arith::Vierstellig(G.BereichAnfang(k_));
    G.GrafikOben(k_) = arith::Vierstellig(G.BereichEnde(k_));
    KonfigSchreiben();
    if (!BereichSenden(k_, a, b, false, [this](bool an) { emit sperren(an); }, !ausDatei)) {
        // After a failed transfer both stored limits are emptied, so that the values just entered
        // do not stand as the device's range.
        G.BereichAnfang(k_).clear();
        G.BereichEnde(k_).clear();
        dialogs().piep();
        dialogs().meldung(T(Tx::KeineUebertragung), Symbol::Keins);
    } else if (g_.schaltkontakt) {
        QString sl;
        // The switching point is read back after the range has changed. The first four hex digits
        // hold it, for example 00C8 gives 200; a shorter reply leaves the field as it is.
        if (ParameterÄndern(k_, QStringLiteral("sl"), QString(), &sl) && sl.size() >= 4) {
            RSchalt->setText(QString::number(HexZuZahl(sl.left(4))));
            // The value read becomes the old value too. Otherwise schaltVerlassen would take it
            // for a user's change and send it back to the device.
            alterSchaltwert_ = RSchalt->text();
        }
    } else if (g_.grenzkontakte) {
        SchaltpunkteEinpassen(k_, a, b);
    }
    dialogs().beschäftigt(false);
    bereichFertig();
}

void PyroRahmen::grundbereichAnwenden(bool ausDatei) {
    const Vorgang vorgang;
    // A file's range goes as it stands: no clamping, no span test.
    const Grundbereich g = ausDatei ? Grundbereich{Zahl(GrundVon->text()), Zahl(GrundBis->text()), false}
                                    : GrundbereichKlemmen(Zahl(GrundVon->text()), Zahl(GrundBis->text()));
    if (g.geklemmt) {
        dialogs().piep();
        // The fields get the clamped numbers before they are stored below, so the stored texts
        // agree with the numbers that are sent.
        GrundVon->setText(QString::number(g.anfang));
        GrundBis->setText(QString::number(g.ende));
    }
    if (!ausDatei && g.ende - g.anfang < Mindestspanne) {
        dialogs().meldung(T(Tx::SpanneZuKlein), Symbol::Warnung);
        return;
    }
    dialogs().beschäftigt(true);
    OkVerbergen(BGrundOK);
    G.GrundAnfang(k_) = GrundVon->text().trimmed();
    G.GrundEnde(k_) = GrundBis->text().trimmed();
    G.GrafikUnten(k_) = arith::Vierstellig(G.BereichAnfang(k_).trimmed());
    G.GrafikOben(k_) = arith::Vierstellig(G.BereichEnde(k_).trimmed());
    KonfigSchreiben();
    if (!BereichSenden(k_, g.anfang, g.ende, true, [this](bool an) { emit sperren(an); }, !ausDatei)) {
        G.GrundAnfang(k_).clear();
        G.GrundEnde(k_).clear();
        dialogs().piep();
        dialogs().meldung(T(Tx::KeineUebertragung), Symbol::Keins);
    } else {
        // The sub-range follows the new input range where it can be changed.
        if (TeilVon->isEnabled()) TeilVon->setText(G.BereichAnfang(k_) = G.GrundAnfang(k_));
        // The inner assignment sets the stored limit and passes the same text on to the field, so
        // the two cannot differ. A disabled field keeps both its text and its stored limit.
        if (TeilBis->isEnabled()) TeilBis->setText(G.BereichEnde(k_) = G.GrundEnde(k_));
    }
    dialogs().beschäftigt(false);
    bereichFertig();
}

void PyroRahmen::bereichFertig() {
    // The flag falls before the signal goes out, so whoever reacts to bereichEndet by moving the
    // focus finds no entry running. Both apply methods come here after a failed transfer as well.
    bereichseingabe_ = false;
    emit bereichEndet();
}

void PyroRahmen::schaltVerlassen() {
    if (RSchalt->text() == alterSchaltwert_) return;
    const int v = Zahl(RSchalt->text());
    RSchalt->setText(QString::number(v));
    // Both limits are allowed values: with a sub-range of 300 to 1300, 300 and 1300 pass and 1301
    // is refused. The old text is put back before the field is fetched again.
    if (v < Zahl(G.BereichAnfang(k_)) || v > Zahl(G.BereichEnde(k_))) {
        dialogs().meldung(SchaltbereichMeldung(G.BereichAnfang(k_), G.BereichEnde(k_)), Symbol::Fehler);
        RSchalt->setText(alterSchaltwert_);
        RSchalt->zurückholen();
        return;
    }
    // A refusal is silent here: the field shows the old value again.
    if (ParameterÄndern(k_, QStringLiteral("sl"), HexVierstellig(v))) alterSchaltwert_ = RSchalt->text();
    else RSchalt->setText(alterSchaltwert_);
}

void PyroRahmen::hystVerlassen() {
    QString antwort;
    // The limits come from the device each time the field is left, even if its text turns out to
    // be unchanged.
    ParameterÄndern(k_, QStringLiteral("hl?"), QString(), &antwort);
    // Two limits of two hex digits each, nothing more: a reply of another
    // length is no reading of them.
    if (antwort.endsWith(u'\r')) antwort.chop(1);
    const Grenzen g = antwort.size() == 4 ? GrenzenAusAntwort(antwort, 2) : Grenzen{};
    if (RHyst->text() == alteHysterese_) return;
    const int v = Zahl(RHyst->text());
    RHyst->setText(QString::number(v));
    if (v < g.unten || v > g.oben) {
        // Limits that could not be read appear as empty texts in the message, not as numbers that
        // the device never gave.
        const QString unten = g.bekannt ? MitVorzeichenstelle(g.unten) : QString();
        const QString oben = g.bekannt ? MitVorzeichenstelle(g.oben) : QString();
        dialogs().meldung(SchaltbereichMeldung(unten, oben), Symbol::Fehler);
        RHyst->setText(alteHysterese_);
        RHyst->zurückholen();
        return;
    }
    // The command takes two hex digits, so the upper half of the four-digit form is cut off: 18
    // becomes 0012 and is sent as 12.
    if (ParameterÄndern(k_, QStringLiteral("hl"), HexVierstellig(v).right(2))) alteHysterese_ = RHyst->text();
    else RHyst->setText(alteHysterese_);
}

void PyroRahmen::sollwertVerlassen(Eingabefeld* feld, const QString& befehl, double unten, double oben) {
    const double v = arith::Val(feld->text());
    if (v < unten || v > oben) {
        feld->setText(feld->alterText());
        dialogs().piep();
        dialogs().piep();
        feld->zurückholen();
        return;
    }
    // Set points travel in tenths as four hex digits: 12.8 becomes 128 and is sent as 0080.
    ParameterÄndern(k_, befehl, HexVierstellig(arith::RundenGerade(v * 10.0)).right(4));
    G.Antwortstatus = 0;
    // The accepted entry becomes the text to which a later value outside the limits falls back.
    feld->alterTextSetzen(feld->text());
}

void PyroRahmen::adresseGewählt(int position) {
    const Vorgang vorgang;
    // gewählt_ holds the last position the device accepted. The list itself already shows the new
    // one here, so the way back has to come from this map.
    const int vorher = gewählt_.value(Radr, -1);
    if (position == vorher) return;
    auto zurück = [this, vorher] {
        const QSignalBlocker still(Radr);
        Radr->setCurrentIndex(vorher);
    };
    if (position == 98) {
        zurück();
        emit zumSchliessen();
        return;
    }
    dialogs().beschäftigt(true);
    REmi->setFocus(Qt::OtherFocusReason);
    emit knoepfeSperren(true);
    const Wechsel w = AdresseWechseln(k_, Radr->itemText(position), [this](bool an) { emit sperren(an); });
    if (w == Wechsel::Übernommen) {
        gewählt_[Radr] = position;
    } else {
        zurück();
        // The window may have been closed while the address was being changed; the refusal is then
        // not announced.
        if (window()->isVisible()) {
            dialogs().piep();
            dialogs().meldung(Ablehnungstext(), Symbol::Keins);
        }
    }
    emit knoepfeSperren(false);
    dialogs().beschäftigt(false);
    emit zumSchliessen();
}

void PyroRahmen::einheitGewählt(bool fahrenheit) {
    const Vorgang vorgang;
    if ((G.Fahrenheit(k_) != 0) == fahrenheit) return;
    dialogs().beschäftigt(true);
    // Locked from the command to the end of the new identification: the
    // device restarts meanwhile.
    emit knoepfeSperren(true);
    emit sperren(true);
    // Kept from before the command, as the radio buttons already show the click; if nothing was
    // written, the button of this unit is checked again.
    const bool vorher = G.Fahrenheit(k_) != 0;
    const bool gesendet = EinheitWechseln(k_, fahrenheit, {});
    einheitenZeigen();
    if (gesendet) {
        Warten(100);
        neuLesen();
    } else {
        // The configuration word could not be read: nothing was written.
        OFC[vorher ? 1 : 0]->setChecked(true);
    }
    emit sperren(false);
    emit knoepfeSperren(false);
    dialogs().beschäftigt(false);
    // The error is reported after the locks are released, so they do not last as long as the
    // message stays open.
    if (!gesendet && window()->isVisible()) {
        dialogs().piep();
        dialogs().meldung(G.KommFehlerText, Symbol::Fehler);
    }
}

// After a new unit: the device is identified again and every value that
// depends on the unit is read anew.
void PyroRahmen::neuLesen() {
    // The search address is set to this slot's own address before the identification starts. The
    // range fields are filled after it, from the values then stored.
    G.SuchAdresse = G.Adresse(k_);
    int erfolg = 0;
    GerätErkennen(erfolg, k_);
    GrundVon->setText(G.GrundAnfang(k_));
    GrundBis->setText(G.GrundEnde(k_));
    TeilVon->setText(G.BereichAnfang(k_));
    TeilBis->setText(G.BereichEnde(k_));
    einheitenZeigen();
    QString antwort;
    if (g_.schaltkontakt) {
        if (ParameterÄndern(k_, QStringLiteral("sl"), QString(), &antwort)) RSchalt->setText(QString::number(HexZuZahl(antwort.left(4))));
        if (ParameterÄndern(k_, QStringLiteral("hl"), QString(), &antwort)) RHyst->setText(QString::number(HexZuZahl(antwort)));
        // The texts just read count as the old values, so leaving these fields untouched sends no
        // command.
        alterSchaltwert_ = RSchalt->text();
        alteHysterese_ = RHyst->text();
    }
    if (g_.umgebung && ParameterÄndern(k_, QStringLiteral("ut"), QString(), &antwort)) {
        const int wert = HexZuZahl(antwort.left(4));
        RTumg->setText(QString::number(wert));
        // The buttons are clicked rather than checked, so that their handlers run as for a user.
        if (wert == UmgebungAutomatikWert && Oman->isChecked()) Oauto->click();
        else if (wert >= -98 && Oauto->isChecked()) {
            // Automatic is already chosen, and clicking it alone would change nothing. The detour
            // through manual switches it afresh and ends on automatic again.
            Oman->click();
            Oauto->click();
        }
    }
    if (g_.rd8000 && ParameterÄndern(k_, QStringLiteral("sp"), QString(), &antwort) && antwort.size() >= 12) {
        // The reply carries three values of four hex digits, in tenths: 0BBD is 3005 and is shown
        // as 300.5. Twelve characters are required above so that none of the three is cut short.
        RSP1->setText(QString::number(HexZuZahl(antwort.mid(0, 4)) / 10.0, 'g', 10));
        RSP2->setText(QString::number(HexZuZahl(antwort.mid(4, 4)) / 10.0, 'g', 10));
        RHy->setText(QString::number(HexZuZahl(antwort.mid(8, 4)) / 10.0, 'g', 10));
    }
    G.Antwortstatus = 0;
}

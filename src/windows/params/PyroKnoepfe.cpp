// The parameter window's own buttons and list: a single measurement, the
// printout, the baud rate of line 1.

#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>

#include "core/base/Arith.h"
#include "core/base/Catalogue.h"
#include "core/base/Dialogs.h"
#include "core/base/Global.h"
#include "core/base/Vorgang.h"
#include "core/base/Wait.h"
#include "core/link/Transaction.h"
#include "core/params/Geraetewechsel.h"
#include "core/params/Parameterregeln.h"
#include "windows/common/Druckwahl.h"
#include "windows/common/Eingabefeld.h"
#include "windows/common/Fensterdruck.h"
#include "windows/params/Pyro.h"
#include "windows/params/PyroRahmen.h"

// Asks the devices 1 to geräte_ in turn with "ms". The answer counts tenths, so "1234" is shown as
// 123.4. A device whose answer isn't complete keeps what its frame showed before.
void Pyro::einmalMessen() {
    const Vorgang vorgang;
    Warten(100);
    for (int k = 1; k <= geräte_; ++k) {
        G.AktGerät = k;
        QString antwort;
        if (SendeBefehl(G.Adresse(k) + QStringLiteral("ms\r"), antwort, k) == antwort::Vollständig)
            rahmen_[size_t(k)]->digitalZeigen(arith::Format(arith::Val(antwort) / 10.0, QStringLiteral("###0.0")));
    }
    TDigi.start();
}

void Pyro::drucken() {
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setDocName(QStringLiteral("parameters"));
    // Asked before anything is hidden: a cancelled choice leaves the window as it was.
    if (!druckwahl().wählen(drucker, this, false)) return;
    BDrucken->hide();
    BSchliessen->hide();
    const QPalette vorher = palette();
    QPalette weiß = vorher;
    weiß.setColor(QPalette::Window, Qt::white);
    setPalette(weiß);
    // The picture is taken while both buttons are hidden and the background is white. The old
    // palette comes back before a message can open.
    const QImage bild = FensterBild(this);
    setPalette(vorher);
    if (!BildDrucken(bild, drucker)) dialogs().meldung(T(Tx::DruckFehler), Symbol::Warnung);
    BDrucken->show();
    BSchliessen->show();
}

void Pyro::baudGewählt(int position) {
    // List position 7 stands for table index 8 (115200): 7 is no rate.
    const int t = position >= 7 ? position + 1 : position;
    if (t == baudIndex_) return;
    const Vorgang vorgang;
    dialogs().beschäftigt(true);
    rahmen_[1]->emiFeld()->setFocus(Qt::OtherFocusReason);
    Rbd->setEnabled(false);
    knöpfeFreigeben(false);
    // The callback locks the whole window when it is handed true and frees it when handed false.
    const Wechsel w = BaudrateWechseln(t, [this](bool an) { setEnabled(!an); });
    if (w == Wechsel::Übernommen) {
        baudIndex_ = t;
    } else {
        // Puts the old rate back with the list's signals blocked. The mapping above runs backwards
        // here: table index 8 returns to position 7, index 6 stays position 6.
        const QSignalBlocker still(Rbd);
        Rbd->setCurrentIndex(baudIndex_ >= 8 ? baudIndex_ - 1 : baudIndex_);
        if (isVisible()) {
            dialogs().piep();
            dialogs().meldung(Ablehnungstext(), Symbol::Keins);
        }
    }
    Rbd->setEnabled(true);
    knöpfeFreigeben(true);
    dialogs().beschäftigt(false);
    BSchliessen->setFocus();
}

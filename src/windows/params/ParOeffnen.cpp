#include "windows/params/ParOeffnen.h"

#include <QPointer>
#include <QPushButton>

#include "core/base/Catalogue.h"
#include "core/base/Dialogs.h"
#include "core/params/Parameterdatei.h"
#include "windows/common/FileBrowser.h"

ParOeffnen::ParOeffnen(std::function<void(const Parameterdatei&)> anwenden, QWidget* parent)
    : Oeffnungsdialog(QStringLiteral("ParÖffnen"), T(Tx::ParOeffnenTitel), T(Tx::LDateiPyr), {}, parent),
      anwenden_(std::move(anwenden)) {
    liste_->musterSetzen(QStringLiteral("*.pyr"));
    dialogs().beschäftigt(false);
}

// Cancel or the close box while a file is applied: the dialog closes when the
// last line is done, not under the running handler.
void ParOeffnen::done(int ergebnis) {
    // Dropping the call loses nothing, since öffnen closes the dialog itself once the file is
    // applied.
    if (!läuft_) QDialog::done(ergebnis);
}

bool ParOeffnen::öffnen() {
    const QString name = liste_->gewählteDatei();
    // OK is disabled while a file is applied, but the list is not, so a double click could get
    // here again.
    if (name.isEmpty() || läuft_) return false;
    BOK->setEnabled(false);
    dialogs().beschäftigt(true);
    QString fehler;
    const std::optional<Parameterdatei> datei = ParameterdateiLesen(liste_->pfadVon(name), &fehler);
    if (!datei) {
        // The busy state ends and OK is enabled before the message appears, so another file can be
        // chosen afterwards.
        dialogs().beschäftigt(false);
        BOK->setEnabled(true);
        dialogs().meldung(fehler, Symbol::Warnung);
        return false;
    }
    // Applying sends commands and waits; the parameter window may close
    // meanwhile and take this dialog with it.
    QPointer<ParOeffnen> selbst(this);
    läuft_ = true;
    // The callback receives a reference to a local value; whoever needs the data after returning
    // has to copy it.
    anwenden_(*datei);
    dialogs().beschäftigt(false);
    // Once the dialog is gone, no member may be touched. The result is still true, because the
    // file was handed over.
    if (!selbst) return true;
    // Must come before accept, which ends in done and would be ignored while läuft_ is set.
    läuft_ = false;
    BOK->setEnabled(true);
    accept();
    return true;
}

ParOeffnen* ParOeffnenZeigen(QWidget* parent, std::function<void(const Parameterdatei&)> anwenden) {
    auto* fenster = new ParOeffnen(std::move(anwenden), parent);
    // Closing deletes the dialog, so a caller that keeps the returned pointer should hold it in a
    // QPointer.
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->setModal(false);
    fenster->show();
    return fenster;
}

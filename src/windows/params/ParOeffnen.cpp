/*
 * Offers the ".pyr" files of a folder, reads the chosen one and hands its contents to the callback
 * anwenden_. OK and a double click both end in öffnen, which does the reading and applying.
 * Applying can take a while and lets other events in, so läuft_ blocks a second start and holds
 * back closing until the callback has returned.
 */
#include "windows/params/ParOeffnen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/Catalogue.h"
#include "core/base/Dialogs.h"
#include "core/params/Parameterdatei.h"
#include "windows/files/FileBrowser.h"

ParOeffnen::ParOeffnen(std::function<void(const Parameterdatei&)> anwenden, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      anwenden_(std::move(anwenden)) {
    dialogs().beschäftigt(true);
    setObjectName(QStringLiteral("ParÖffnen"));
    setWindowTitle(T(Tx::ParOeffnenTitel));
    liste_ = new FileBrowser(this);

    BOK = new QPushButton(QStringLiteral("&OK"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    BOK->setDefault(true);
    BAbbrechen = new QPushButton(T(Tx::BAbbrechen), this);
    BAbbrechen->setObjectName(QStringLiteral("BAbbrechen"));

    auto* raster = new QGridLayout(this);
    raster->addWidget(DialogLabel(T(Tx::LDateiPyr), QStringLiteral("Label3"), this), 0, 0);
    raster->addWidget(liste_->Datei1, 1, 0, 5, 1);
    raster->addWidget(DialogLabel(T(Tx::LVerzeichnis), QStringLiteral("Label2"), this), 0, 1);
    raster->addWidget(liste_->Aktu_Verz, 1, 1);
    raster->addWidget(liste_->Verzeichnis1, 2, 1, 2, 1);
    raster->addWidget(DialogLabel(T(Tx::LLaufwerkOeffnen), QStringLiteral("Label1"), this), 4, 1);
    raster->addWidget(liste_->Laufwerk1, 5, 1);
    auto* knöpfe = new QVBoxLayout;
    knöpfe->addWidget(BOK);
    knöpfe->addWidget(BAbbrechen);
    knöpfe->addStretch();
    raster->addLayout(knöpfe, 0, 2, 6, 1);
    raster->setRowStretch(2, 1);
    raster->setColumnMinimumWidth(0, 220);
    raster->setColumnMinimumWidth(1, 260);
    liste_->Datei1->setMinimumHeight(200);

    connect(BOK, &QPushButton::clicked, this, &ParOeffnen::ok);
    connect(BAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    // A double click goes straight to öffnen; the message about a missing choice belongs to the OK
    // button alone.
    connect(liste_, &FileBrowser::dateiDoppelklick, this, [this] { öffnen(); });

    liste_->laden();
    liste_->musterSetzen(QStringLiteral("*.pyr"));
    dialogs().beschäftigt(false);
}

void ParOeffnen::ok() {
    if (liste_->gewählteDatei().isEmpty()) {
        dialogs().meldung(T(Tx::BitteDateiAuswaehlen), Symbol::Warnung);
        return;
    }
    öffnen();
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

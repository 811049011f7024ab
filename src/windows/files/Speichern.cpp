/*
 * Copies the measurement in the standard file to a name the user chooses, together with its
 * pouring-stream file where one belongs to it. The constructor tests whether the standard file can
 * be read and sets bereit_ only then; SpeicherdialogZeigen throws the dialog away unshown
 * otherwise. Each showing looks for the pouring-stream file again and leaves the answer in
 * G.Gießstrahlaufzeichnung, which speichern reads to decide on the second copy. The dialog is
 * accepted only after the main copy has succeeded.
 */
#include "windows/files/Speichern.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/base/Catalogue.h"
#include "core/base/Dialogs.h"
#include "core/base/Global.h"
#include "core/base/Signale.h"
#include "core/base/WorkDir.h"
#include "core/files/FileOps.h"
#include "core/files/Messdateisperre.h"
#include "windows/common/Controls.h"
#include "windows/common/FileBrowser.h"

Speichern::Speichern(QWidget* parent)
    : Speicherdialog(QStringLiteral("Speichern"), T(Tx::SpeichernTitel), QStringLiteral("*"), QStringLiteral(".q12"), parent) {
    LGieß = Beschriftung(T(Tx::LGiess), QStringLiteral("LGieß"), this);
    LGieß->setWordWrap(true);
    LGieß->setStyleSheet(QStringLiteral("background: #ffff80; color: black; padding: 4px;"));
    LGieß->hide();
    raster_->addWidget(LGieß, 5, 0, 1, 3);
    connect(BAbbrechen, &QPushButton::clicked, this, &QDialog::reject);

    // Opened only to see that it can be read; the QFile closes itself on leaving. The early return
    // leaves bereit_ false.
    QFile standard(workdir::datei(workdir::StandardDatei));
    if (!standard.open(QIODevice::ReadOnly)) {
        dialogs().meldung(T(Tx::KeineStandarddatei), Symbol::Warnung);
        return;
    }
    liste_->laden();
    liste_->musterSetzen(QStringLiteral("*.q12"));
    dialogs().beschäftigt(false);
    bereit_ = true;
}

void Speichern::showEvent(QShowEvent* ereignis) {
    Speicherdialog::showEvent(ereignis);
    gießdateiPrüfen();
}

// The pouring-stream file belongs to the standard file when both were closed
// together and so carry the same modification time.
void Speichern::gießdateiPrüfen() {
    G.Gießstrahlaufzeichnung = false;
    LGieß->hide();
    const QFileInfo q12(workdir::datei(workdir::StandardDatei));
    const QFileInfo gs(workdir::datei(workdir::GiessDatei));
    // Compared in whole seconds: 10.2 s and 10.9 s belong together, 10.9 s and 11.0 s do not.
    if (q12.exists() && gs.exists() && q12.lastModified().toSecsSinceEpoch() == gs.lastModified().toSecsSinceEpoch()) {
        G.Gießstrahlaufzeichnung = true;
        LGieß->show();
    }
}

void Speichern::ok() {
    if (nameGegeben()) speichern();
}

void Speichern::speichern() {
    // Also a name that only becomes the standard file's by the extension rule.
    if (IstStandardName(Eingabe->text()) || IstStandardName(SpeicherName(Eingabe->text()))) {
        dialogs().meldung(T(Tx::NichtAufSichSelbst), Symbol::Warnung);
        return;
    }
    const QString name = SpeicherName(Eingabe->text());
    Eingabe->setText(name);
    BOK->setEnabled(false);
    BAbbrechen->setEnabled(false);
    const QString ziel = liste_->pfadVon(name);
    if (!überschreibenErlaubt(ziel)) return;
    // The status path names the target before the copy starts, so the old one is kept to be put
    // back if the copy fails.
    const QString vorher = signale().statusPfad();
    signale().statusPfadSetzen(ziel);
    const QString standard = workdir::datei(workdir::StandardDatei);
    QString fehler;
    if (!DateiErsetzenDurch(ziel, standard, &fehler)) {
        signale().statusPfadSetzen(vorher);
        dialogs().meldung(T(Tx::KopieFehler).arg(standard, ziel, fehler), Symbol::Fehler);
        BOK->setEnabled(true);
        BAbbrechen->setEnabled(true);
        return;
    }
    if (G.Gießstrahlaufzeichnung) {
        const QString gs = workdir::datei(workdir::GiessDatei);
        // Takes the four characters ".q12" off the target: "Guss.q12" gives "Guss.gs" in the same
        // folder. A failure here is reported, but the measurement still counts as saved.
        const QString gsZiel = ziel.left(ziel.size() - 4) + QStringLiteral(".gs");
        if (!DateiErsetzenDurch(gsZiel, gs, &fehler))
            dialogs().meldung(T(Tx::KopieFehler).arg(gs, gsZiel, fehler), Symbol::Fehler);
    }
    MessungGespeichert();
    BOK->setEnabled(true);
    BAbbrechen->setEnabled(true);
    accept();
}

void SpeicherdialogZeigen(QWidget* parent, bool modal) {
    auto* fenster = new Speichern(parent);
    if (!fenster->bereit()) {
        delete fenster;
        return;
    }
    // On the heap, because the non-modal window outlives this function; it deletes itself on
    // closing.
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    if (modal) {
        fenster->exec();
    } else {
        fenster->setModal(false);
        fenster->show();
    }
}

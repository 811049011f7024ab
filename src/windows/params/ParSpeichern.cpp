/*
 * Saves a device's parameters under a name the user enters. speichern completes the name, settles
 * the overwrite question, has the text built by the function handed in, writes it and closes the
 * dialog. Both buttons are locked meanwhile, since events run during the work.
 */
#include "windows/params/ParSpeichern.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "core/base/Catalogue.h"
#include "core/base/Dialogs.h"
#include "core/base/Wait.h"
#include "core/params/Parameterdatei.h"
#include "windows/common/FileBrowser.h"

ParSpeichern::ParSpeichern(std::function<QByteArray()> dateitext, QWidget* parent)
    : Speicherdialog(QStringLiteral("ParSpeichern"), T(Tx::ParSpeichernTitel), QStringLiteral("*"), QStringLiteral(".pyr"),
                     parent),
      dateitext_(std::move(dateitext)) {
    connect(BAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    liste_->laden();
    liste_->musterSetzen(QStringLiteral("*.pyr"));
    dialogs().beschäftigt(false);
}

void ParSpeichern::ok() {
    if (nameGegeben()) speichern();
}

void ParSpeichern::knöpfe(bool an) {
    BOK->setEnabled(an);
    BAbbrechen->setEnabled(an);
}

bool ParSpeichern::speichern() {
    // The name actually used goes back into the box, so the user sees what the file will be
    // called.
    const QString name = ParameterdateiName(Eingabe->text());
    Eingabe->setText(name);
    knöpfe(false);
    const QString ziel = liste_->pfadVon(name);
    if (!überschreibenErlaubt(ziel)) return false;
    // Building the text asks the device and runs events; the parameter
    // window may close meanwhile and take this dialog with it.
    QPointer<ParSpeichern> selbst(this);
    const QByteArray text = dateitext_();
    if (!selbst) return false;
    QString fehler;
    // After a failed write the buttons are released, so the user can try another name.
    if (!ParameterdateiSchreiben(ziel, text, &fehler)) {
        dialogs().meldung(T(Tx::ZielNichtGeschrieben).arg(ziel, fehler), Symbol::Fehler);
        knöpfe(true);
        return false;
    }
    dialogs().beschäftigt(true);
    // The hourglass stays for 750 ms. The dialog may be gone afterwards, hence the second test of
    // selbst.
    Warten(750);
    dialogs().beschäftigt(false);
    if (!selbst) return true;
    knöpfe(true);
    accept();
    return true;
}

void ParSpeichernZeigen(QWidget* parent, std::function<QByteArray()> dateitext) {
    auto* fenster = new ParSpeichern(std::move(dateitext), parent);
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->exec();
}

/*
 * Asks for a file name, writes the bytes a callback delivers to that file and closes on success. A
 * click in the file list fills the name field; OK or a double click checks the field in ok() and
 * goes on to speichern(). There the buttons are locked from the overwrite question on, and a
 * failed write unlocks them for another try. The callback and the final wait may see the dialog
 * destroyed, so its members are used again only after a check.
 */
#include "windows/params/ParSpeichern.h"

#include <QEvent>
#include <QFileInfo>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/base/Catalogue.h"
#include "core/base/Dialogs.h"
#include "core/base/Global.h"
#include "core/base/Wait.h"
#include "core/params/Parameterdatei.h"
#include "windows/files/FileBrowser.h"

ParSpeichern::ParSpeichern(std::function<QByteArray()> dateitext, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      dateitext_(std::move(dateitext)) {
    dialogs().beschäftigt(true);
    setObjectName(QStringLiteral("ParSpeichern"));
    setWindowTitle(T(Tx::ParSpeichernTitel));

    liste_ = new FileBrowser(this);
    Eingabe = new QLineEdit(QStringLiteral("*"), this);
    Eingabe->setObjectName(QStringLiteral("Eingabe"));
    Eingabe->setAlignment(Qt::AlignRight);
    SternWählen(Eingabe);
    BOK = new QPushButton(QStringLiteral("OK"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    BOK->setDefault(true);
    BAbbrechen = new QPushButton(T(Tx::BAbbrechen), this);
    BAbbrechen->setObjectName(QStringLiteral("BAbbrechen"));

    auto* name = new QHBoxLayout;
    name->addWidget(Eingabe, 1);
    name->addWidget(DialogLabel(QStringLiteral(".pyr"), QStringLiteral("Label4"), this));
    SpeicherdialogRaster(this, name, *liste_, BOK, BAbbrechen);

    connect(BOK, &QPushButton::clicked, this, &ParSpeichern::ok);
    connect(BAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    // The list is filtered to *.pyr, so cutting four characters removes the ending: ofen.pyr
    // leaves ofen.
    connect(liste_, &FileBrowser::dateiGeklickt, this, [this](const QString& datei) { Eingabe->setText(datei.left(datei.size() - 4)); });
    connect(liste_, &FileBrowser::dateiDoppelklick, this, [this] { ok(); });

    liste_->laden();
    liste_->musterSetzen(QStringLiteral("*.pyr"));
    dialogs().beschäftigt(false);
}

void ParSpeichern::showEvent(QShowEvent* ereignis) {
    QDialog::showEvent(ereignis);
    Eingabe->setFocus(Qt::OtherFocusReason);
}

void ParSpeichern::ok() {
    // The field starts as "*", so OK without a typed name is refused here. speichern() does not
    // repeat this test when it is called directly.
    if (Eingabe->text().isEmpty() || Eingabe->text() == u"*") {
        dialogs().meldung(T(Tx::BitteDateinamen), Symbol::Warnung);
        return;
    }
    speichern();
}

void ParSpeichern::knöpfe(bool an) {
    BOK->setEnabled(an);
    BAbbrechen->setEnabled(an);
}

bool ParSpeichern::speichern() {
    const QString name = ParameterdateiName(Eingabe->text());
    Eingabe->setText(name);
    knöpfe(false);
    const QString ziel = liste_->pfadVon(name);
    if (QFileInfo::exists(ziel)) {
        G.JaNeinText = T(Tx::DateiExistiert);
        G.JaNeinAntwort = dialogs().jaNein(G.JaNeinText, false);
        // Declining the overwrite ends the whole dialog, so the buttons stay locked and the text
        // is never asked for.
        if (!*G.JaNeinAntwort) {
            reject();
            return false;
        }
    }
    // Building the text asks the device and runs events; the parameter
    // window may close meanwhile and take this dialog with it.
    QPointer<ParSpeichern> selbst(this);
    const QByteArray text = dateitext_();
    if (!selbst) return false;
    QString fehler;
    if (!ParameterdateiSchreiben(ziel, text, &fehler)) {
        dialogs().meldung(T(Tx::ZielNichtGeschrieben).arg(ziel, fehler), Symbol::Fehler);
        knöpfe(true);
        return false;
    }
    dialogs().beschäftigt(true);
    Warten(750);
    dialogs().beschäftigt(false);
    // The file is already written, so the result is true even if the dialog vanished during the
    // wait; only the buttons and accept() need it alive.
    if (!selbst) return true;
    knöpfe(true);
    accept();
    return true;
}

void ParSpeichernZeigen(QWidget* parent, std::function<QByteArray()> dateitext) {
    auto* fenster = new ParSpeichern(std::move(dateitext), parent);
    // With this attribute exec() deletes the dialog on return, so the pointer must not be used
    // afterwards.
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->exec();
}

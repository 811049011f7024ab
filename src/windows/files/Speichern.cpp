/*
 * Copies the standard measurement file, together with the pouring-stream file that belongs to it,
 * to a name typed or picked from a list. The constructor sets bereit_ if the standard file can be
 * opened, and SpeicherdialogZeigen asks for that before showing the window. Showing it compares
 * the two files and leaves the result in G.Gießstrahlaufzeichnung, which speichern reads later to
 * decide on the second copy. The OK button goes through ok, which turns away a missing name, and
 * then speichern, which checks the target, asks before overwriting and copies.
 */
#include "windows/files/Speichern.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include "core/base/Catalogue.h"
#include "core/base/Config.h"
#include "core/base/Dialogs.h"
#include "core/base/Global.h"
#include "core/base/Signale.h"
#include "core/base/WorkDir.h"
#include "windows/files/FileBrowser.h"
#include "core/files/FileOps.h"
#include "core/files/Messdateisperre.h"

Speichern::Speichern(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Speichern"));
    setWindowTitle(T(Tx::SpeichernTitel));

    liste_ = new FileBrowser(this);
    Eingabe = new QLineEdit(QStringLiteral("*"), this);
    Eingabe->setObjectName(QStringLiteral("Eingabe"));
    Eingabe->setAlignment(Qt::AlignRight);
    SternWählen(Eingabe);
    Label4 = DialogLabel(QStringLiteral(".q12"), QStringLiteral("Label4"), this);
    LGieß = DialogLabel(T(Tx::LGiess), QStringLiteral("LGieß"), this);
    LGieß->setWordWrap(true);
    LGieß->setStyleSheet(QStringLiteral("background: #ffff80; color: black; padding: 4px;"));
    LGieß->hide();
    BOK = new QPushButton(QStringLiteral("OK"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    BOK->setDefault(true);
    BAbbrechen = new QPushButton(T(Tx::BAbbrechen), this);
    BAbbrechen->setObjectName(QStringLiteral("BAbbrechen"));

    auto* name = new QHBoxLayout;
    name->addWidget(Eingabe, 1);
    name->addWidget(Label4);
    QGridLayout* raster = SpeicherdialogRaster(this, name, *liste_, BOK, BAbbrechen);
    raster->addWidget(LGieß, 5, 0, 1, 3);

    connect(BOK, &QPushButton::clicked, this, &Speichern::ok);
    connect(BAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    // The list shows *.q12 files, and the field takes the name without these four characters:
    // "probe.q12" becomes "probe".
    connect(liste_, &FileBrowser::dateiGeklickt, this, [this](const QString& datei) { Eingabe->setText(datei.left(datei.size() - 4)); });
    // The double click passes no name on; ok takes what stands in Eingabe.
    connect(liste_, &FileBrowser::dateiDoppelklick, this, [this] { ok(); });

    QFile standard(workdir::datei(workdir::StandardDatei));
    // Opening the file, rather than asking whether it exists, also catches one that cannot be
    // read. The early return leaves bereit_ false.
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
    QDialog::showEvent(ereignis);
    // The files may have changed since the window was last shown, so they are compared at every
    // showing.
    gießdateiPrüfen();
    Eingabe->setFocus(Qt::OtherFocusReason);
}

// The pouring-stream file belongs to the standard file when both were closed
// together and so carry the same modification time.
void Speichern::gießdateiPrüfen() {
    // The flag is global and may still be set from an earlier measurement, so it is cleared before
    // the test.
    G.Gießstrahlaufzeichnung = false;
    LGieß->hide();
    const QFileInfo q12(workdir::datei(workdir::StandardDatei));
    const QFileInfo gs(workdir::datei(workdir::GiessDatei));
    // Whole seconds are compared: files written at 5.1 and 5.8 seconds match, while 5.9 and 6.1 do
    // not.
    if (q12.exists() && gs.exists() && q12.lastModified().toSecsSinceEpoch() == gs.lastModified().toSecsSinceEpoch()) {
        G.Gießstrahlaufzeichnung = true;
        LGieß->show();
    }
}

void Speichern::ok() {
    if (Eingabe->text().isEmpty() || Eingabe->text() == u"*") {
        dialogs().meldung(T(Tx::BitteDateinamen), Symbol::Warnung);
        return;
    }
    speichern();
}

void Speichern::speichern() {
    // Also a name that only becomes the standard file's by the extension rule.
    if (IstStandardName(Eingabe->text()) || IstStandardName(SpeicherName(Eingabe->text()))) {
        dialogs().meldung(T(Tx::NichtAufSichSelbst), Symbol::Warnung);
        return;
    }
    const QString name = SpeicherName(Eingabe->text());
    // The field shows the completed name, which is the one used from here on.
    Eingabe->setText(name);
    // The question below runs its own event loop, so the buttons are locked to keep a second save
    // from starting meanwhile.
    BOK->setEnabled(false);
    BAbbrechen->setEnabled(false);
    const QString ziel = liste_->pfadVon(name);
    if (QFileInfo::exists(ziel)) {
        G.JaNeinText = T(Tx::DateiExistiert);
        G.JaNeinAntwort = dialogs().jaNein(G.JaNeinText, false);
        // A no gives up the whole save and closes the dialog; it does not return to the name
        // field.
        if (!*G.JaNeinAntwort) {
            reject();
            return;
        }
    }
    const QString vorher = signale().statusPfad();
    // The status path moves to the target before the copy, so the old one is kept and put back if
    // the copy fails. The dialog then stays open for another try.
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
        // The second file takes the same name with its own ending: "probe.q12" goes with
        // "probe.gs".
        const QString gsZiel = ziel.left(ziel.size() - 4) + QStringLiteral(".gs");
        // A failure here is reported but does not undo the save, since the measurement itself has
        // already been copied.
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
    // The user has been told the reason by the constructor, so the window is dropped without being
    // shown.
    if (!fenster->bereit()) {
        delete fenster;
        return;
    }
    // The window deletes itself on closing, in both modes, so fenster must not be used after exec
    // returns.
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    if (modal) {
        fenster->exec();
    } else {
        fenster->setModal(false);
        fenster->show();
    }
}

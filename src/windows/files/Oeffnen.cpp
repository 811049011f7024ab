#include "windows/files/Oeffnen.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/Catalogue.h"
#include "core/base/Dialogs.h"
#include "core/base/Signale.h"
#include "core/base/WorkDir.h"
#include "core/files/FileOps.h"
#include "core/files/OldFormat.h"
#include "core/files/Messdatei.h"
#include "core/files/Messdateisperre.h"
#include "windows/common/Controls.h"
#include "windows/common/FileBrowser.h"

Oeffnen::Oeffnen(QWidget* parent)
    : Oeffnungsdialog(QStringLiteral("Öffnen"), T(Tx::OeffnenTitel), T(Tx::LDatei),
                      {QStringLiteral("*.q12"), QStringLiteral("*.q10 (old)")}, parent) {
    LProzent = Prozentanzeige(this);
    knöpfe_->addWidget(LProzent);
    liste_->musterSetzen(QStringLiteral("*.q12"));
    connect(Combo1, &QComboBox::currentIndexChanged, this, &Oeffnen::typGewählt);
    dialogs().beschäftigt(false);
}

void Oeffnen::typGewählt(int index) {
    liste_->musterSetzen(index == 0 ? QStringLiteral("*.q12") : QStringLiteral("*.q10"));
}

bool Oeffnen::öffnen() {
    const QString name = liste_->gewählteDatei();
    if (name.isEmpty() || läuft_) return false;
    return öffnenAus(liste_->pfadVon(name));
}

bool Oeffnen::dateiÖffnen(const QString& pfad) {
    if (läuft_) return false;
    const QFileInfo datei(pfad);
    // The dialog as if the user had gone there: the folder, the file type of
    // the ending, the file chosen; the conversion of an old file shows its
    // progress in it.
    liste_->verzeichnisSetzen(datei.absolutePath());
    const bool alt = datei.suffix().compare(QStringLiteral("q10"), Qt::CaseInsensitive) == 0;
    Combo1->setCurrentIndex(alt ? 1 : 0);
    for (QListWidgetItem* e : liste_->Datei1->findItems(datei.fileName(), Qt::MatchFixedString | Qt::MatchCaseSensitive)) {
        liste_->Datei1->setCurrentItem(e);
        e->setSelected(true);
    }
    if (alt) show();
    return öffnenAus(datei.absoluteFilePath());
}

bool Oeffnen::öffnenAus(const QString& pfad) {
    läuft_ = true;
    BOK->setEnabled(false);
    dialogs().beschäftigt(true);
    const QString name = QFileInfo(pfad).fileName();
    const QString standard = workdir::datei(workdir::StandardDatei);
    bool ok = true;
    QString fehler;
    const bool selbst = IstStandardName(name) && QFileInfo(pfad).canonicalFilePath() == QFileInfo(standard).canonicalFilePath();
    // Opening replaces the standard file: not while another process records
    // into it.
    const bool alt = Combo1->currentIndex() == 1;
    bool geschrieben = false;
    if ((alt || !selbst) && !MessdateiSperren(&fehler)) {
        ok = false;
    } else if (alt) {
        LProzent->setText(QStringLiteral("0%"));
        LProzent->show();
        // The window stays responsive while the conversion runs.
        const Umwandlung u = AltDateiUmwandeln(pfad, QString(), [this](int prozent) {
            LProzent->setText(QString::number(prozent) + u'%');
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        LProzent->hide();
        ok = geschrieben = u.ok;
        fehler = u.fehler;
    } else if (selbst) {
        // The standard file itself: nothing to copy.
    } else {
        // A file that is no measurement at all would leave the evaluation
        // nothing to show; it does not replace the standard file.
        Messdatei prüfung;
        if (!prüfung.öffnen(pfad)) {
            ok = false;
            fehler = prüfung.fehler();
        } else if (prüfung.schaden() == Messdatei::Schaden::ZuKurz ||
                   prüfung.schaden() == Messdatei::Schaden::FremdeGeräteZahl) {
            ok = false;
            fehler = T(Tx::KeineMessdatei).arg(name, prüfung.schadenText());
        } else {
            prüfung.schließen();
            QString grund;
            ok = DateiErsetzenDurch(standard, pfad, &grund);
            geschrieben = ok;
            if (!ok) fehler = T(Tx::KopieFehler).arg(pfad, standard, grund);
        }
    }
    if (geschrieben) MessdateiÜbernommen();
    else MessdateiLoslassen();
    dialogs().beschäftigt(false);
    BOK->setEnabled(true);
    läuft_ = false;
    if (!ok) {
        dialogs().meldung(fehler, Symbol::Fehler);
        return false;
    }
    signale().statusPfadSetzen(pfad);
    accept();
    return true;
}

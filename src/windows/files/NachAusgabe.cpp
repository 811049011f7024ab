// The evaluation graph's printout and picture: the print dialog, the comment
// and the window on paper; the comment, size and file of a saved picture.

#include "windows/files/Nach.h"

#include <QAction>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>

#include "core/base/Catalogue.h"
#include "core/base/Dialogs.h"
#include "core/base/Signale.h"
#include "core/base/WorkDir.h"
#include "core/files/Messdatei.h"
#include "windows/common/Dateiwahl.h"
#include "windows/common/Eingabefeld.h"
#include "windows/common/Druckwahl.h"
#include "windows/common/Fensterdruck.h"
#include "windows/files/Graphbild.h"
#include "windows/files/NachBild.h"
#include "windows/files/NachGrafik.h"
#include "windows/files/NachSeite.h"

void Nach::drucken() {
    drucker_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // A printout to a file is offered the measurement's name.
    drucker_->setDocName(QFileInfo(signale().statusPfad()).completeBaseName() + QStringLiteral("-graph"));
    if (!druckwahl().wählen(*drucker_, this, true)) {
        drucker_.reset();
        return;
    }
    // "Total" too: no button is on the paper.
    gesamtSichtbar_ = seite_->BGesamt->isVisible();
    for (QPushButton* k : {seite_->BDrucken, seite_->BBeenden, seite_->BZoom, seite_->BGesamt, seite_->BStatistik, seite_->BBild})
        k->hide();
    seite_->TKommentar->clear();
    seite_->FKommentar->show();
    seite_->TKommentar->setFocus();
}

// The comment is in: the window as it stands goes to the printer, with the
// comment under the graph and curve 2 marked.
void Nach::kommentarFertig() {
    if (!drucker_) return;
    LKommentar->setText(seite_->TKommentar->text());
    const bool scrollbar = VHori->isVisible();
    VHori->hide();
    LKommentar->show();
    seite_->FKommentar->hide();
    bild_->graf->markierungenZeichnen(graph_);
    cursorWeg();
    const QImage bild = FensterBild(this);
    if (!BildDrucken(bild, *drucker_)) dialogs().meldung(T(Tx::DruckFehler), Symbol::Warnung);
    drucker_.reset();
    for (QPushButton* k : {seite_->BDrucken, seite_->BBeenden, seite_->BZoom, seite_->BStatistik, seite_->BBild}) k->show();
    seite_->BGesamt->setVisible(gesamtSichtbar_);
    VHori->setVisible(scrollbar);
    LKommentar->hide();
    LKommentar->clear();
    for (int i = 1; i <= graph_.geräte(); ++i) {
        seite_->LCurZeit[size_t(i)]->show();
        seite_->LCurTemp[size_t(i)]->show();
    }
    // The marks were for the paper.
    bild_->graf->zeichnen(graph_);
}

void Nach::knöpfeZeigen(bool an) {
    for (QPushButton* k : {seite_->BDrucken, seite_->BBeenden, seite_->BZoom, seite_->BStatistik, seite_->BBild}) k->setVisible(an);
    if (!an || graph_.gezoomt()) seite_->BGesamt->setVisible(an);
    MBild->setEnabled(an);
}

// Comment and size first, then the file.
void Nach::bildBeginnen() {
    if (!gezeichnet_ || zoomModus_ || seite_->FBild->isVisible()) return;
    knöpfeZeigen(false);
    seite_->TBreite->setText(QString::number(bildgröße_.width()));
    seite_->THöhe->setText(QString::number(bildgröße_.height()));
    seite_->FBild->show();
    seite_->TBildKommentar->setFocus();
}

void Nach::bildSpeichern() {
    bildgröße_ = QSize(seite_->TBreite->text().toInt(), seite_->THöhe->text().toInt());
    const QString name = QFileInfo(signale().statusPfad()).completeBaseName();
    const QString vorschlag = workdir::datei((name.isEmpty() ? QStringLiteral("graph") : name) + QStringLiteral(".svg"));
    QString pfad = dateiwahl().speichern(this, T(Tx::BildDialogTitel), vorschlag,
                                         QStringLiteral("SVG (*.svg);;PDF (*.pdf);;PNG (*.png)"));
    if (pfad.isEmpty()) return;
    if (QFileInfo(pfad).suffix().isEmpty()) pfad += QStringLiteral(".svg");
    Bildtexte texte;
    texte.titel = Label3->text();
    texte.kommentar = seite_->TBildKommentar->text();
    texte.einheit = Bildeinheiten(Datei3());
    texte.startTag = Datei3().beginn().date();
    dialogs().beschäftigt(true);
    QString fehler;
    const bool gut = GraphbildSpeichern(pfad, Datei3(), graph_, bildgröße_, texte, &fehler);
    dialogs().beschäftigt(false);
    if (!gut) {
        dialogs().meldung(fehler, Symbol::Warnung);
        return;
    }
    bildEnde();
}

void Nach::bildEnde() {
    seite_->FBild->hide();
    knöpfeZeigen(true);
}

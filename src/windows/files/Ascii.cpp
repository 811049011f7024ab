#include "windows/files/Ascii.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QPushButton>

#include "core/base/Catalogue.h"
#include "core/base/SichereDatei.h"
#include "core/base/Dialogs.h"
#include "core/base/Signale.h"
#include "core/base/WorkDir.h"
#include "core/files/Auswertdatei.h"
#include "core/files/Exportname.h"
#include "core/files/Messdatei.h"
#include "core/files/Tabellenzeile.h"
#include "core/files/Textexport.h"
#include "windows/common/Dateiablage.h"
#include "windows/common/Controls.h"
#include "windows/common/FileBrowser.h"

Ascii::Ascii(QWidget* parent) : Speicherdialog(QStringLiteral("Ascii"), T(Tx::AsciiTitel), QStringLiteral("*.txt"), QString(), parent) {
    // No limit on the length: a name that is too long is refused whole with
    // its message, never cut to what fits (typed over the "*" of "*.txt",
    // a limit of 12 would keep only 8 characters of it).
    LProzent = Prozentanzeige(this);
    knöpfe_->addWidget(LProzent);

    ablage_ = new Dateiablage(this);
    ablage_->nurWenn([this] { return !läuft_; });
    connect(BAbbrechen, &QPushButton::clicked, this, &Ascii::abbrechen);

    QFile standard(workdir::datei(workdir::StandardDatei));
    if (!standard.open(QIODevice::ReadOnly)) {
        dialogs().meldung(T(Tx::KeineStandarddatei), Symbol::Warnung);
        return;
    }
    liste_->laden();
    liste_->musterSetzen(QStringLiteral("*.txt"));
    bereit_ = true;
}

void Ascii::ok() {
    switch (ExportnamePrüfen(Eingabe->text())) {
        case Exportnamenfehler::Leer: dialogs().meldung(T(Tx::BitteDateinamen), Symbol::Warnung); return;
        case Exportnamenfehler::ZuLang: dialogs().meldung(T(Tx::DateinameZuLang), Symbol::Warnung); return;
        case Exportnamenfehler::Keiner: exportieren(); return;
    }
}

// Cancel ends a running export at its next value (what is written stays),
// otherwise it closes the window.
void Ascii::abbrechen() {
    if (läuft_) abbruch_ = true;
    else reject();
}

// The close box and Esc during an export cancel it; the window goes when the
// export has stopped, not while it still writes.
void Ascii::done(int ergebnis) {
    if (läuft_) {
        abbruch_ = true;
        return;
    }
    QDialog::done(ergebnis);
}

void Ascii::exportieren() {
    if (läuft_) return;
    const QString name = ExportName(Eingabe->text());
    Eingabe->setText(name);
    BOK->setEnabled(false);
    const QString ziel = liste_->pfadVon(name);
    if (!überschreibenErlaubt(ziel)) return;
    Messdatei datei;
    if (!datei.öffnen(workdir::datei(workdir::StandardDatei))) {
        dialogs().meldung(datei.fehler(), Symbol::Warnung);
        BOK->setEnabled(true);
        return;
    }
    // A damaged header is offered its repair before the export reads the file.
    const bool gefragt = ReparaturAnbieten(datei);
    // The text appears whole or not at all; a pipe or a device gets the stream.
    SichereDatei text(ziel);
    if (!text.öffnen()) {
        dialogs().meldung(T(Tx::ZielNichtGeschrieben).arg(ziel, text.fehler()), Symbol::Fehler);
        BOK->setEnabled(true);
        return;
    }
    dialogs().beschäftigt(true);
    LProzent->setText(QStringLiteral("0%"));
    LProzent->show();
    läuft_ = true;
    abbruch_ = false;
    QString fehler;
    qint64 werte = 0;
    ExportErgebnis ergebnis = TextExportSchreiben(datei, text, QLocale::system(), [this](int prozent) {
        LProzent->setText(QStringLiteral("%1%").arg(prozent));
        QCoreApplication::processEvents();
        return !abbruch_;
    }, &fehler, &werte);
    // A cancelled export keeps the lines written so far, as a file of its own.
    if (ergebnis != ExportErgebnis::Schreibfehler && !text.abschließen()) {
        ergebnis = ExportErgebnis::Schreibfehler;
        fehler = text.fehler();
    }
    läuft_ = false;
    LProzent->hide();
    dialogs().beschäftigt(false);
    BOK->setEnabled(true);
    if (ergebnis == ExportErgebnis::Schreibfehler)
        dialogs().meldung(T(Tx::ZielNichtGeschrieben).arg(ziel, fehler), Symbol::Fehler);
    else if (ergebnis == ExportErgebnis::Fertig && datei.schaden() != Messdatei::Schaden::Keiner && !gefragt)
        dialogs().meldung(datei.schadenText(), Symbol::Warnung);
    // The status line says how many value lines went where, also of a
    // cancelled export.
    const QString zeilen = Anzahltext(werte, QLocale::system());
    if (ergebnis == ExportErgebnis::Fertig) signale().statusMeldungSetzen(T(Tx::ExportZeilen).arg(zeilen, ziel));
    else if (ergebnis == ExportErgebnis::Abgebrochen) signale().statusMeldungSetzen(T(Tx::ExportAbgebrochen).arg(zeilen, ziel));
    if (ergebnis == ExportErgebnis::Abgebrochen) reject();
    else if (ergebnis == ExportErgebnis::Fertig) accept();
}

Ascii* AsciiFensterZeigen(QWidget* parent) {
    auto* fenster = new Ascii(parent);
    if (!fenster->bereit()) {
        delete fenster;
        return nullptr;
    }
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->setModal(false);
    fenster->show();
    return fenster;
}

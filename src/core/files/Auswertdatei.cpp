/*
 * Opens the standard file in the object Datei3() hands out and sorts the outcome into three
 * results, with a beep and a message for both failures. The size and device count are checked
 * before the repair offer, so a file refused here gets no such question. The repair works on the
 * path, so the object is closed before it and opened again afterwards.
 */
#include "core/files/Auswertdatei.h"

#include <QFileInfo>

#include "core/base/Catalogue.h"
#include "core/base/Config.h"
#include "core/base/Dialogs.h"
#include "core/base/WorkDir.h"
#include "core/files/Kopfreparatur.h"
#include "core/files/Messdatei.h"
#include "core/files/Messdateien.h"
#include "core/files/Messdateisperre.h"

namespace {

// A header and less than one record.
constexpr qint64 Leergröße = 104;

}  // namespace

Auswertdatei AuswertdateiÖffnen(bool* schadenGefragt) {
    Messdatei& datei = Datei3();
    if (!datei.öffnen(workdir::datei(workdir::StandardDatei))) {
        dialogs().piep();
        dialogs().meldung(T(Tx::KeineStandardQ12), Symbol::Warnung);
        return Auswertdatei::Fehlt;
    }
    // Size goes first, for the message too: 104 bytes or fewer is reported as empty whatever
    // schaden() says, while 105 bytes can only fail on the device count.
    if (datei.größe() <= Leergröße || datei.schaden() == Messdatei::Schaden::FremdeGeräteZahl) {
        dialogs().piep();
        dialogs().meldung(datei.größe() <= Leergröße ? T(Tx::DateiIstLeer) : datei.schadenText(), Symbol::Warnung);
        return Auswertdatei::Unbrauchbar;
    }
    const bool gefragt = ReparaturAnbieten(datei);
    if (schadenGefragt) *schadenGefragt = gefragt;
    KonfigSchreiben();
    return Auswertdatei::Offen;
}

bool ReparaturAnbieten(Messdatei& datei) {
    const Messdatei::Schaden schaden = datei.schaden();
    if (!Messdatei::Reparierbar(schaden)) return false;
    // A measurement that runs is ahead of its header by design.
    if (Messdateien::instanz().messungLäuft) return false;
    // The repair and the reopening go by this path, not by what datei has open, so datei must be
    // the standard file.
    const QString pfad = workdir::datei(workdir::StandardDatei);
    // Another process recording into the file: its header follows.
    if (!MessdateiSperren(nullptr)) return false;
    const QString name = QFileInfo(pfad).fileName();
    const QString frage =
        schaden == Messdatei::Schaden::KopfZurück || schaden == Messdatei::Schaden::Abgeschnitten
            ? T(schaden == Messdatei::Schaden::KopfZurück ? Tx::ReparaturFrageKopfZurueck : Tx::ReparaturFrageAbgeschnitten)
                  .arg(name)
                  .arg(datei.angegeben())
                  .arg(datei.vorhanden())
            : T(Tx::ReparaturFrage).arg(datei.schadenText());
    if (dialogs().frage(frage)) {
        // The file stays this program's own (or someone else's) as it was.
        const bool eigene = !FremdeMessungVorhanden();
        datei.schließen();
        const Kopfreparatur r = KopfReparieren(pfad);
        if (r.ergebnis == Kopfreparatur::Ergebnis::Repariert && eigene) StandardStandMerken();
        datei.öffnen(pfad);
        // Aktuell passes without a message, as Repariert does; other results show the repair's own
        // text.
        if (r.ergebnis != Kopfreparatur::Ergebnis::Repariert && r.ergebnis != Kopfreparatur::Ergebnis::Aktuell)
            dialogs().meldung(r.meldung, Symbol::Fehler);
    }
    // Yes and no both come through here, so the lock taken above is released on either answer.
    MessdateiLoslassen();
    return true;
}

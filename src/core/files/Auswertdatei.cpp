#include "core/files/Auswertdatei.h"

#include "core/base/Catalogue.h"
#include "core/base/Config.h"
#include "core/base/Dialogs.h"
#include "core/base/WorkDir.h"
#include "core/files/Messdatei.h"

namespace {

// A header and less than one record.
constexpr qint64 Leergröße = 104;

}  // namespace

Auswertdatei AuswertdateiÖffnen() {
    Messdatei& datei = Datei3();
    if (!datei.öffnen(workdir::datei(workdir::StandardDatei))) {
        dialogs().piep();
        dialogs().meldung(T(Tx::KeineStandardQ12), Symbol::Warnung);
        return Auswertdatei::Fehlt;
    }
    if (datei.größe() <= Leergröße || datei.schaden() == Messdatei::Schaden::FremdeGeräteZahl) {
        dialogs().piep();
        dialogs().meldung(datei.größe() <= Leergröße ? T(Tx::DateiIstLeer) : datei.schadenText(), Symbol::Warnung);
        return Auswertdatei::Unbrauchbar;
    }
    KonfigSchreiben();
    return Auswertdatei::Offen;
}

// calorvue-cli repair FILE: the header of a measurement that ended without its
// last header update (a killed logger, a pulled plug) brought up to date in
// place from the records that are in the file.

#include <QFileInfo>

#include "cli/Commands.h"
#include "core/files/FileOps.h"
#include "core/files/Kopfreparatur.h"
#include "core/files/Messdateisperre.h"

int RepairBefehl(const QStringList& argumente) {
    if (argumente.size() != 1 || argumente[0].isEmpty()) {
        Fehlerausgabe(QStringLiteral("usage: calorvue-cli repair FILE"));
        return 2;
    }
    const QString pfad = argumente[0];
    // A folder's measurement file may have a measurement writing it; repair
    // neither races its last header update nor writes while it runs.
    const QFileInfo info(pfad);
    Messdateisperre sperre(info.canonicalPath());
    if (info.exists() && IstStandardName(QFileInfo(info.canonicalFilePath()).fileName()) &&
        !sperre.nehmen(Messdateisperre::Halter::Reparatur)) {
        Fehlerausgabe(sperre.meldung());
        return 2;
    }
    const Kopfreparatur r = KopfReparieren(pfad);
    switch (r.ergebnis) {
        case Kopfreparatur::Ergebnis::Repariert:
        case Kopfreparatur::Ergebnis::Aktuell: Ausgabe(r.meldung); return 0;
        default: Fehlerausgabe(r.meldung); return 2;
    }
}

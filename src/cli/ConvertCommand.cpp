#include "cli/Commands.h"
#include "core/files/OldFormat.h"

int ConvertBefehl(const QStringList& argumente) {
    // An empty target would name the standard file of the working directory.
    if (argumente.size() != 2 || argumente[0].isEmpty() || argumente[1].isEmpty()) {
        Fehlerausgabe(QStringLiteral("usage: calorvue-cli convert OLD.q10 NEW.q12"));
        return 2;
    }
    const Umwandlung u = AltDateiUmwandeln(argumente[0], argumente[1]);
    if (!u.ok) {
        Fehlerausgabe(u.fehler);
        return 2;
    }
    return 0;
}

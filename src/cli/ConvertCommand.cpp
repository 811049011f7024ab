#include "cli/Commands.h"
#include "core/files/OldFormat.h"

int ConvertBefehl(const QStringList& argumente) {
    if (argumente.size() != 2) {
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

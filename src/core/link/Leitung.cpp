/*
 * Restarts a line with two carriage returns and a closing and reopening of the port, and tests one
 * with a single reading request.
 */
#include "core/link/Leitung.h"

#include "core/base/Wait.h"
#include "core/link/Port.h"
#include "core/link/Transaction.h"

namespace {
void Pause(int ms) {
    if (ms > 0) Warten(ms);
}
}  // namespace

void LeitungZurücksetzen(Port& port, const Leitungspausen& pausen) {
    Pause(pausen.vorher);
    port.schreiben("\r\r");
    Pause(pausen.zwischen);
    port.schließen();
    Pause(pausen.zwischen);
    port.öffnen();
    Pause(pausen.danach);
}

bool MesswertKommt(Port& port, const QString& adresse) {
    port.eingangLeeren();
    port.schreiben((adresse + QStringLiteral("ms\r")).toLatin1());
    Warten(250);
    // The length is compared before reading; more or fewer than six bytes count as no reading.
    return port.wartend() == 6 && IstMesswertAntwort(port.lesen());
}

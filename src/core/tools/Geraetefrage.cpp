/*
 * Addresses the device in slot G.AktGerät by three routes: query and parameter pass through the
 * link code's transaction, while the direct write builds its own frame and expects no answer.
 */
#include "core/tools/Geraetefrage.h"

#include "core/base/Global.h"
#include "core/base/Windows1252.h"
#include "core/link/Abfrage.h"
#include "core/link/Port.h"
#include "core/link/Transaction.h"
#include "core/link/Verbindung.h"

namespace werkzeug {

std::optional<QString> Frage(const QString& befehl) { return ::Frage(G.AktGerät, befehl); }

bool ParameterSetzen(const QString& befehl, const QString& wert) {
    // ParameterSenden gets no text arguments, so command and value must stand in G before the
    // call.
    G.Parameterbefehl = befehl;
    G.Parameterwert = wert;
    bool ok = false;
    ParameterSenden(ok, G.AktGerät);
    return ok;
}

void DirektSchreiben(const QString& befehl, const QByteArray& wert) {
    Port& port = PortFürSlot(G.AktGerät);
    // With the port closed the frame is dropped silently; the caller gets no sign of it.
    if (!port.offen()) return;
    port.schreiben(Windows1252(G.Adresse(G.AktGerät) + befehl) + wert + '\r');
}

}  // namespace werkzeug

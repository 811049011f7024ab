/*
 * Queries run through the shared G: AktGerät and Befehl are set before SendeBefehl, and only
 * Antwortstatus 1 yields the reply.
 */
#include "core/link/Abfrage.h"

#include "core/base/Global.h"
#include "core/link/Transaction.h"

std::optional<QString> Frage(int slot, const QString& befehl) {
    G.AktGerät = slot;
    G.Befehl = G.Adresse(slot) + befehl + u'\r';
    QString antwort;
    SendeBefehl(G.Befehl, antwort, slot);
    if (G.Antwortstatus != 1) return std::nullopt;
    return antwort;
}

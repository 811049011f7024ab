/*
 * Sends a command to a slot through the shared transaction, which leaves slot and command text in
 * G; Frage reduces the outcome to a complete reply or nothing.
 */
#include "core/link/Abfrage.h"

#include "core/base/Global.h"
#include "core/link/Transaction.h"

Befehlsergebnis Befehlen(int slot, const QString& befehl) {
    G.AktGerät = slot;
    G.Befehl = G.Adresse(slot) + befehl + u'\r';
    Befehlsergebnis e;
    e.status = SendeBefehl(G.Befehl, e.antwort, slot);
    // Text of an incomplete reply is dropped, so abgelehnt() never compares a fragment with "no".
    if (e.status != antwort::Vollständig) e.antwort.clear();
    return e;
}

bool Befehlsergebnis::abgelehnt() const { return status == antwort::Zeitablauf || antwort == u"no"; }

std::optional<QString> Frage(int slot, const QString& befehl) {
    Befehlsergebnis e = Befehlen(slot, befehl);
    if (e.status != antwort::Vollständig) return std::nullopt;
    return e.antwort;
}

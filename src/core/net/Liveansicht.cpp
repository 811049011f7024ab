/*
 * Passes the events of the measurement on to the shared live data, which the web server reads from
 * its own thread.
 */
#include "core/net/Liveansicht.h"

#include "core/base/Global.h"

// daten_ is declared before server_, so it exists before the server takes its reference and
// outlives it at the end.
Liveansicht::Liveansicht(LiveEinstellung einstellung, Livedaten::Zustand anfang)
    : server_(daten_, einstellung), adresse_(einstellung.adresse) {
    daten_.zustandSetzen(anfang);
}
Liveansicht::~Liveansicht() = default;

bool Liveansicht::starten(QString& fehler) { return server_.starten(fehler); }

void Liveansicht::messungBegonnen(const QList<Geräteangaben>& geräte) {
    daten_.geräteSetzen(geräte);
    daten_.zustandSetzen(Livedaten::Zustand::Misst);
}

void Liveansicht::ablesung(const Ablesung& a, QLatin1StringView code) {
    daten_.ablesung(NetzablesungAus(G.StartTag, a, G.Fahrenheit(a.slot) != 0, code));
}

void Liveansicht::messungBeendet() { daten_.zustandSetzen(Livedaten::Zustand::Beendet); }

void Liveansicht::leitungWeg(bool weg) {
    daten_.zustandSetzen(weg ? Livedaten::Zustand::WartetAufLeitung : Livedaten::Zustand::Misst);
}

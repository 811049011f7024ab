/*
 * Turns the events of a measurement into updates of daten_, from which server_ serves the page.
 * Before a measurement begins and at each reading, the graph limits and the threshold are fetched
 * from G again, so a change made meanwhile reaches the page with the next reading.
 */
#include "core/net/Liveansicht.h"

#include "core/base/Arith.h"
#include "core/base/Global.h"

// daten_ is declared before server_, so it exists when the server receives it and is destroyed
// after it.
Liveansicht::Liveansicht(LiveEinstellung einstellung, Livedaten::Zustand anfang)
    : server_(daten_, einstellung), adresse_(einstellung.adresse) {
    daten_.zustandSetzen(anfang);
    anzeigeAuffrischen();
}

void Liveansicht::schwelleVorgeben(std::optional<double> schwelle) {
    vorgegeben_ = schwelle;
    anzeigeAuffrischen();
}

void Liveansicht::anzeigeAuffrischen() {
    Quelle q;
    for (int i = 1; i <= 2; ++i) {
        q.unten[size_t(i - 1)] = G.GrafikUnten(i);
        q.oben[size_t(i - 1)] = G.GrafikOben(i);
    }
    q.option = G.SchwellOption;
    q.text = G.SchwellText;
    q.geräte = G.AnzahlGeräte;
    // Part of the comparison too, so that a threshold newly given or withdrawn is handed on
    // although G is unchanged.
    q.vorgegeben = vorgegeben_;
    // Asked at every reading: compared first, handed on only when changed.
    if (quelle_ == q) return;
    quelle_ = q;
    // Starts without thresholds: when neither source below sets one, the page loses the one it
    // had.
    std::array<Livedaten::Anzeige, 2> anzeige;
    for (size_t k = 0; k < 2; ++k) {
        anzeige[k].unten = int(arith::Val(q.unten[k]));
        anzeige[k].oben = int(arith::Val(q.oben[k]));
        // Limits that cannot be drawn (the file was edited by hand): 50 apart.
        if (anzeige[k].oben <= anzeige[k].unten) anzeige[k].oben = anzeige[k].unten + 50;
    }
    // The trend window records by a threshold with one device only.
    if (q.vorgegeben) anzeige[0].schwelle = q.vorgegeben;
    else if (q.option != 0 && !q.text.trimmed().isEmpty() && q.geräte != u"2") anzeige[0].schwelle = arith::RundenGerade(arith::Val(q.text));
    daten_.anzeigeSetzen(anzeige);
}
Liveansicht::~Liveansicht() = default;

bool Liveansicht::starten(QString& fehler) { return server_.starten(fehler); }

// daten_ locks separately for each call, so a reader can look in between. The state comes last:
// whoever sees it change to Misst finds the new devices and an emptied trend.
void Liveansicht::messungBegonnen(const QList<Geräteangaben>& geräte) {
    anzeigeAuffrischen();
    daten_.geräteSetzen(geräte);
    daten_.zustandSetzen(Livedaten::Zustand::Misst);
}

void Liveansicht::ablesung(const Netzablesung& n) {
    anzeigeAuffrischen();
    daten_.ablesung(n);
}

void Liveansicht::messungBeendet() { daten_.zustandSetzen(Livedaten::Zustand::Beendet); }

// The line's return sets Misst whatever the state was before, so this belongs between
// messungBegonnen and messungBeendet.
void Liveansicht::leitungWeg(bool weg) {
    daten_.zustandSetzen(weg ? Livedaten::Zustand::WartetAufLeitung : Livedaten::Zustand::Misst);
}

/*
 * One nesting depth, shared by Vorgang and EinzelnerVorgang, decides when the flags in G are
 * cleared.
 */
#include "core/base/Vorgang.h"

#include "core/base/Global.h"

namespace {

int tiefe = 0;

void FlaggenLöschen() {
    G.Stopp = false;
    G.Abbruch = false;
}

}  // namespace

Vorgang::Vorgang() {
    if (tiefe++ == 0) FlaggenLöschen();
}

Vorgang::~Vorgang() {
    // The test keeps the depth from going negative when zurücksetzen() ran during an object's
    // life.
    if (tiefe > 0 && --tiefe == 0) FlaggenLöschen();
}

bool Vorgang::läuft() { return tiefe > 0; }

EinzelnerVorgang::EinzelnerVorgang() : eigen_(tiefe == 0) { ++tiefe; }

EinzelnerVorgang::~EinzelnerVorgang() {
    if (tiefe > 0) --tiefe;
    if (eigen_ && tiefe == 0) G.Stopp = false;
}

void Vorgang::zurücksetzen() { tiefe = 0; }

AbbruchSolange::AbbruchSolange() { G.Abbruch = true; }

AbbruchSolange::~AbbruchSolange() { G.Abbruch = false; }

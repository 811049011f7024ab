/*
 * Brings process-wide state back to its start by assigning a newly built Global to G, then
 * resetting the singletons and modules that keep state of their own.
 */
#include "core/Programm.h"

#include "core/link/PortMap.h"

#include "core/base/Config.h"
#include "core/base/Global.h"
#include "core/base/Signale.h"
#include "core/base/Vorgang.h"
#include "core/files/Messdateien.h"
#include "core/link/Verbindung.h"
#include "core/measure/Messuhr.h"

void ProgrammZurücksetzen() {
    G = Global{};
    Verbindung::instanz().zurücksetzen();
    Messdateien::instanz().zurücksetzen();
    Messuhr::instanz().zurücksetzen();
    signale().zurücksetzen();
    KonfigFehlerVergessen();
    KonfigLaufwerteVergessen();
    for (int n = 1; n <= 8; ++n) PortFürDiesenLauf(n, {});
    Vorgang::zurücksetzen();
}

/*
 * Creates the shared set of measurement files on first use, never deletes it, and resets it.
 */
#include "core/files/Messdateien.h"

Messdateien& Messdateien::instanz() {
    static auto* d = new Messdateien;
    return *d;
}

void Messdateien::zurücksetzen() {
    schreiber.zurücksetzen();
    datei3.schließen();
    sperre.freigeben();
    bekannt = {};
    messungLäuft = false;
}

#pragma once
// The open measurement files, owned in one place: the standard file that a
// running measurement writes ("file 2", with the pouring-stream file), its
// lock, and the one the evaluation windows read ("file 3").

#include "core/files/Dateistand.h"
#include "core/files/Messdatei.h"
#include "core/files/Messdateisperre.h"
#include "core/files/Messschreiber.h"

class Messdateien {
public:
    static Messdateien& instanz();

    Messschreiber schreiber;
    Messdatei datei3;
    // The working directory's file, held while a measurement writes it or
    // while it is unsaved (Messdateisperre.h).
    Messdateisperre sperre;
    // The standard file as this program last wrote, opened or saved it.
    Dateistand bekannt;
    // A measurement of this program runs (from taking the lock to its end).
    bool messungLäuft = false;

    // Both closed, nothing remembered.
    void zurücksetzen();

private:
    Messdateien() = default;
};

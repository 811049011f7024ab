#pragma once
// The open measurement files, owned in one place: the standard file that a
// running measurement writes ("file 2", with the pouring-stream file) and the
// one the evaluation windows read ("file 3").

#include "core/files/Messdatei.h"
#include "core/files/Messschreiber.h"

class Messdateien {
public:
    static Messdateien& instanz();

    Messschreiber schreiber;
    Messdatei datei3;

    // Both closed, nothing remembered.
    void zurücksetzen();

private:
    Messdateien() = default;
};

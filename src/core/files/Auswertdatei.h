#pragma once
// The standard file opened as file 3 for an evaluation window (graph, table):
// a missing, empty or foreign file beeps and says so.

class Messdatei;

enum class Auswertdatei {
    Fehlt,        // not there or not readable: the window stays empty
    Unbrauchbar,  // empty or not a measurement: the window closes
    Offen,
};

// schadenGefragt: set when a damaged header was offered its repair, so that
// the window does not report the damage a second time.
Auswertdatei AuswertdateiÖffnen(bool* schadenGefragt = nullptr);

// A standard file whose header a measurement left behind its records (or
// that lost records at its end) is offered the repair of its header, unless a
// measurement is writing it. On yes the header is brought up to date and the
// file opened again; a repair that fails says why. True when the user was
// asked.
bool ReparaturAnbieten(Messdatei& datei);

#pragma once
// The standard file opened as file 3 for an evaluation window (graph, table):
// a missing, empty or foreign file beeps and says so.

enum class Auswertdatei {
    Fehlt,        // not there or not readable: the window stays empty
    Unbrauchbar,  // empty or not a measurement: the window closes
    Offen,
};

Auswertdatei AuswertdateiÖffnen();

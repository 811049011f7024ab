#pragma once
// Bringing a measurement file's header up to date from the records in it: the
// count, the end and each device's lowest and highest value that a measurement
// ended without (a killed logger, a pulled plug) are written in place; the
// records stay where they are, only a piece of a time step at the end (a
// write cut short) goes. Which files it mends is the readers' judgement
// (Messdatei::schaden). calorvue-cli repair and the evaluation windows
// share it. The caller holds the folder's lock (Messdateisperre).

#include <QString>

class Messdatei;

struct Kopfreparatur {
    enum class Ergebnis {
        Repariert,     // the header now gives the values that are there
        Aktuell,       // the header was up to date; nothing written
        NichtLesbar,   // missing, no regular file, unreadable or no measurement
        KeineMessung,  // starts like one but is not: nothing written
        Fehler,        // it changed while read, or could not be written
    };
    Ergebnis ergebnis = Ergebnis::NichtLesbar;
    // What happened, in the language in force (empty never).
    QString meldung;
    qint64 anzahl = 0;   // the values the header gives now
    qint64 vorher = 0;   // the values it gave before
};

Kopfreparatur KopfReparieren(const QString& pfad);


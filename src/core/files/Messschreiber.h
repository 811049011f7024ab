#pragma once
// Writing the standard file during a measurement ("file 2"), the pouring-
// stream file beside it, and the measurement clock that stamps each value.

#include <QString>

// Starts a new STANDARD.Q12 (and STANDARD.GS when Gießstrahlaufzeichnung is
// set) with its header; the file stays open at the first record. False when
// the file could not be created; Messdateifehler() says why.
bool StandardDateiAnlegen();

// One time step: one record per device from Messwert, Zeitstempel, MessDatum,
// Kanalmodus, Emissionsgrad, Verhältnis; every 49th step in pouring-stream
// mode also the "tg" result when it changed.
bool WerteSchreiben();

// End time, extremes and value count into the header, and everything written
// so far handed to the system, so that a killed program leaves a file that
// reads back up to here.
bool DateikopfNachtragen();

// Writes the end mark "E" behind the last record (trend window).
bool EndmarkeSchreiben();

// Closes the standard file and the pouring-stream file; the latter then gets
// the modification time of the former, which is how the save dialog knows
// that they belong together.
void MessdateienSchließen();
bool MessdateiOffen();

// The last write error, empty when all went well.
QString Messdateifehler();

// The measurement clock: milliseconds since midnight, 0 to 86,399,999, from
// SekundenStart and the stopwatch; keeps Heute up to date and restarts itself
// when midnight has passed.
long long TageszeitMs();

// The emissivity code of a record of slot i.
int EmissivitätsCode(int i);

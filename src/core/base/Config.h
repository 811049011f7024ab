#pragma once
// Calorvue.cfg: 20 lines, CR LF, in the working directory. KonfigLesen runs once
// at start; from then on the variables in G are the truth and every change of a
// stored setting is followed by KonfigSchreiben.

#include <QString>

// Reads the file into G and applies the language. Any fault (missing file, too
// few lines, line 1 or 7 not a whole number) rebuilds the defaults with a
// warning, writes a new file and applies the language.
void KonfigLesen();

// Refreshes the status line (signale().einstellungenGeaendert) and rewrites
// the whole file. Returns false when the file could not be written; the user
// is told once per failing stretch, and the program goes on with the settings
// in memory.
bool KonfigSchreiben();

// Language menu: switch to sprache, write the configuration only when it
// changed, and apply the texts again in any case.
void SpracheWählen(int sprache);

// Forgets that a write failure was reported (a fresh program).
void KonfigFehlerVergessen();

// The defaults of a rebuilt file, applied to G.
void KonfigStandardwerte();

// The 20 lines as written (without line ends), and the field rule used to read
// them back: leading blanks skipped, a field ends at a comma, a field that
// begins with a double quote runs to the closing quote.
QStringList KonfigZeilen();
QString KonfigFeld(const QString& zeile);

// Settings given for one run (calorvue-cli log --interval ...): G holds the
// run's value, while every write of the file keeps the one it had.
enum class Laufwert { Intervall, ComPort1, Adresse1, Baudrate };
// Call before the run's value goes into G.
void KonfigNurFürDiesenLauf(Laufwert feld);
void KonfigLaufwerteVergessen();

#pragma once
// The text export: every device of a measurement file as tab-separated text
// for other programs. Windows-1252 (Windows1252.h), CR LF at every line end.
// Per device nine header lines (with two devices a "No:" line before them),
// two title lines and a line per value with the fields of the table
// (Tabellenzeile.h); with two devices an empty line after each block. Labels
// in the language in force (G.Sprache), numbers and dates in the locale given.

#include <QIODevice>
#include <QLocale>
#include <QString>

#include "core/files/Exportfortschritt.h"
#include "core/files/Messdatei.h"

// Writes the export into ziel; on Schreibfehler *fehler says why. What is
// written before a cancel or a failure stays; *werte counts its value lines.
ExportErgebnis TextExportSchreiben(const Messdatei& datei, QIODevice& ziel, const QLocale& locale,
                                   const Exportfortschritt& fortschritt = {}, QString* fehler = nullptr,
                                   qint64* werte = nullptr);

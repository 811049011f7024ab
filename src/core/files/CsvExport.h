#pragma once
// The export for spreadsheets, pandas and plotting tools: UTF-8 comma-separated
// values with a header line and a row per record, the same in every language
// and locale:
//   time,device,temperature,unit,emissivity,k_factor,code
//   2026-03-14T08:00:00.100,1,1012.5,C,0.950,,
// The time is ISO 8601 to the millisecond (the start day plus the record's
// day offset, local time as recorded). A code the cycle recorded in place of
// a reading (over range, waiting, pilot light, device error) leaves the
// temperature empty and names itself in the code column; a ratio code gives
// the correction factor K instead of the emissivity.

#include <QIODevice>
#include <QString>

#include "core/files/Exportfortschritt.h"
#include "core/files/Messdatei.h"

// The header line and one row (both without the newline), for a reading taken
// now: the logger prints its readings in this form as they come. A reply that
// carries a state names it as code (the record holds a substitute then); the
// temperature stays empty.
extern const char* const CsvKopfzeile;
QByteArray CsvZeile(const QDate& start, int gerät, const Datensatz& satz, bool fahrenheit,
                    QLatin1StringView code = {});

ExportErgebnis CsvExportSchreiben(const Messdatei& datei, QIODevice& ziel, const Exportfortschritt& fortschritt = {},
                                  QString* fehler = nullptr);

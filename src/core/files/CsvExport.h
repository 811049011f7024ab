#pragma once
// The export for spreadsheets, pandas and plotting tools: UTF-8 comma-separated
// values with a header line and a row per record, the same in every language
// and locale:
//   time,device,temperature,unit,emissivity,k_factor,code
//   2026-03-14T08:00:00.100+01:00,1,1012.5,C,0.950,,
// The time is ISO 8601 to the millisecond (the start day plus the record's
// day offset, local time as recorded) with the offset of local time from UTC
// on this computer, as the MQTT payload carries it. A code the cycle
// recorded in place of a reading (over range, waiting, pilot light, device
// error) leaves the temperature empty and names itself in the code column; a
// ratio code gives the correction factor K instead of the emissivity.

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QIODevice>
#include <QString>
#include <memory>

#include "core/files/Exportfortschritt.h"
#include "core/files/Messdatei.h"

// The header line and one row (both without the newline), for a reading taken
// now: the logger prints its readings in this form as they come. A reply that
// carries a state names it as code (the record holds a substitute then); the
// temperature stays empty.
extern const char* const CsvKopfzeile;
// The offset of local time from UTC at that hour of the day, "+01:00".
QByteArray UtcVersatz(const QDate& tag, int stunde);
QByteArray CsvZeile(const QDate& start, int gerät, const Datensatz& satz, bool fahrenheit,
                    QLatin1StringView code = {});

// The rows of readings of one start date one after the other, as CsvZeile
// writes them, without a memory allocation a row: the dates' texts are made
// once, the time stamp up to its milliseconds once a second.
class CsvZeitstempel;
class CsvZeilen {
public:
    explicit CsvZeilen(const QDate& start);
    ~CsvZeilen();
    CsvZeilen(const CsvZeilen&) = delete;
    CsvZeilen& operator=(const CsvZeilen&) = delete;

    const QDate& start() const { return start_; }
    // The row, valid until the next one.
    QByteArrayView zeile(int gerät, const Datensatz& satz, bool fahrenheit, QLatin1StringView code = {});

private:
    QDate start_;
    std::unique_ptr<CsvZeitstempel> zeit_;
    char puffer_[192];
};

ExportErgebnis CsvExportSchreiben(const Messdatei& datei, QIODevice& ziel, const Exportfortschritt& fortschritt = {},
                                  QString* fehler = nullptr);

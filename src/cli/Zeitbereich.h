#pragma once
// The times that stats and plot take (--from, --to), and the times they
// print: milliseconds from midnight of the measurement's start day, as the
// evaluation counts them.
//
// A time is written as the CSV export writes it, ISO 8601 in local time
// with its offset from UTC (2026-03-14T08:00:00.100+01:00; a time with
// another offset, or Z, is the local time of that instant), also without the
// offset, the milliseconds or the seconds; or as a clock time of the
// measurement (08:00, 08:00:05, 08:00:05.250): on the start day, or on the
// day after when it lies before the start, as the graph's time axis goes on
// past midnight.

#include <QDate>
#include <QString>
#include <optional>

// nullopt for a text that is neither, and for an ISO time when the file
// gives no start date.
std::optional<qint64> ZeitLesen(const QString& text, const QDate& startDatum, qint64 startMs);

// ISO 8601 with milliseconds and the offset from UTC, as the CSV export
// writes it; "-" without a start date.
QString IsoZeit(const QDate& startDatum, qint64 ms);

// The options --from and --to of a command, taken out of its arguments.
struct Zeitbereich {
    QString von, bis;  // as written; empty when not given
};
// Takes "--from TIME" and "--to TIME" out of argumente; false (with the
// message on stderr) when one lacks its time.
bool ZeitbereichNehmen(QStringList& argumente, Zeitbereich& bereich);

class Auswertgraph;
class Messdatei;
// The range in ms from midnight of the start day, both ends included: the
// whole file without --from and --to. False, with the message on stderr,
// for a time that cannot be read or a range that runs backwards.
bool BereichLesen(const Zeitbereich& bereich, const Messdatei& datei, const Auswertgraph& graph, qint64& von, qint64& bis);

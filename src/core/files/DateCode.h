#pragma once
// Dates as the measurement files keep them: days since 1899-12-30 as a double,
// the fraction being the time of day; and the texts the readers show.

#include <QDateTime>
#include <QString>

double DatumZahl(const QDateTime& zeitpunkt);
QDateTime AusDatumZahl(double tage);
// Whether a header's date-time can be one a measurement wrote: a number from
// the first day after the zero of the count (0 is the count's zero, a date
// never written) to the year 9999. Every reader and the repair judge by it.
bool IstMessdatum(double tage);
// Whole days from one date to the other.
qint64 TageZwischen(const QDate& von, const QDate& bis);

// The system's short date ("13.12.2026" in Germany).
QString KurzesDatum(const QDate& datum);
// "hh:mm:ss".
QString Uhrzeit(const QTime& zeit);

// Seconds as "hh:mm:ss", a leading "0" replaced by a blank (" 9:05:03").
QString SekundenZuZeit(float sekunden);

#pragma once
// The statistics of a time range of a measurement, per device: how many
// temperatures, the lowest and the highest with their times, mean and
// standard deviation, the span the records cover, and how long the
// temperature stayed above a threshold. What is no temperature (the codes
// OVER, WAIT, PILT, ERR1, ERR2, and gaps) is counted apart, never averaged.
//
// A temperature holds until the next record of its device: the time above a
// threshold adds, for each two records one after the other within the
// range, the time between them when the first is a temperature above it.
// Across a gap in the stamps it holds for the measurement's usual spacing
// only; the rest is the gap's time, unmeasured.
//
// Blocks of the index that lie inside the range are taken whole; only those
// cut by the range's ends (or undecided by the threshold) are read record by
// record, so a range costs what it cuts, not what it holds.

#include <QString>
#include <QtGlobal>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "core/files/Wertart.h"

class Auswertindex;
class Messdatei;

struct Gerätestatistik {
    qint64 sätze = 0;                 // records in the range, of every kind
    qint64 werte = 0;                 // of them temperatures
    std::array<qint64, WertartAnzahl> arten{};
    float tiefst = 0, höchst = 0;     // with werte > 0
    qint64 tiefstZeit = 0, höchstZeit = 0;  // their first occurrence, ms from midnight of the start day
    double mittel = 0;
    double m2 = 0;                    // sum of squared deviations from the mean
    qint64 ersteZeit = 0, letzteZeit = 0;   // first and last record in the range
    qint64 überMs = 0;                // time above the threshold, measured time only
    qint64 zeitlücken = 0;            // gaps in the stamps (Auswertindex::lücke)
    qint64 lückenMs = 0;              // the time they leave unmeasured

    // The standard deviation of the temperatures as a sample (n - 1); 0 for
    // fewer than two.
    double standardabweichung() const { return werte > 1 ? std::sqrt(m2 / double(werte - 1)) : 0.0; }
    qint64 spanneMs() const { return sätze > 0 ? letzteZeit - ersteZeit : 0; }
    qint64 codes() const { return sätze - werte - arten[size_t(Wertart::Lücke)]; }
    // Gaps of either kind: in the stamps, and records that mark one.
    qint64 lücken() const { return zeitlücken + arten[size_t(Wertart::Lücke)]; }
};

struct Bereichsstatistik {
    int geräte = 0;
    std::optional<double> schwelle;
    std::array<Gerätestatistik, 3> gerät{};  // 1 and 2
};

// The whole file: every record, whatever its time.
inline constexpr qint64 ZeitOffen = std::numeric_limits<qint64>::max();

// The records with times from vonMs to bisMs (both included, ms from
// midnight of the start day); the index must be built from the same file.
Bereichsstatistik StatistikRechnen(const Messdatei& datei, const Auswertindex& index, qint64 vonMs = -ZeitOffen,
                                   qint64 bisMs = ZeitOffen, std::optional<double> schwelle = std::nullopt);

// A duration as h:mm:ss, the hours going past 24.
QString Dauertext(qint64 ms);

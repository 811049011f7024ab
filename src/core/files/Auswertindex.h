#pragma once
// A measurement file summed up per device in blocks of 256 time steps, in one
// pass over its bytes: what the graph draws of a block that falls into one
// pixel column, and what the statistics of a range need of a block that lies
// inside it. Above the blocks a pyramid: each node of level L sums up 16
// nodes of level L - 1 (4,096 steps, 65,536, ...), so that a column or a
// range that holds many blocks is taken in a few nodes. Drawing, zooming and
// the statistics of a range then cost what the screen shows, not what the
// file holds; the records themselves are read only where a block is cut by a
// column's edge or the range's. For ten million steps the index takes about
// 10 MB, the pyramid a fifteenth more.
//
// Times are milliseconds from midnight of the start day (day offset × a day
// plus the time of day), exact as the records have them.

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "core/files/Binary.h"
#include "core/files/Wertart.h"

class Messdatei;

struct Indexblock {
    // First what the graph reads of every node it visits, together in the
    // first cache line, as a zoomed view of a large file visits thousands.
    // What the graph draws: gaps (below -300) left out, codes in (they lie
    // off the axis). zMin > zMax: nothing but gaps.
    float zMin = 0, zMax = 0;
    float erst = 0, letzt = 0;        // the first and last value as recorded
    qint64 tAnfang = 0, tEnde = 0;    // times of the first and last record
    qint64 tZMax = 0;                 // time of zMax (its first occurrence)
    // The longest time between two records of the device one after the
    // other, the first record's time from the one before the block included:
    // a block within which the stamps leave a gap has one above lückeAbMs().
    qint64 größterAbstand = 0;
    bool lückenfrei = true;           // no gap for the graph
    // The times never fall within the block and each lies within its day:
    // every record's time then lies between tAnfang and tEnde.
    bool geordnet = true;
    // Statistics: temperatures only (Wertart::Temperatur).
    qint32 n = 0;
    float sMin = 0, sMax = 0;
    qint64 tSMin = 0, tSMax = 0;
    double mittel = 0, m2 = 0;        // mean and sum of squared deviations
    qint64 halt = 0;                  // ms from each temperature to the next record, within the block
    qint64 haltÜber = 0;              // of them, from temperatures above the index's threshold
    std::array<qint32, WertartAnzahl> arten{};  // records by kind
};

class Auswertindex {
public:
    static constexpr qint64 Blockschritte = 256;
    static constexpr qint64 Fächer = 16;  // nodes of a level that one node above sums up

    // Handed each block once it is summed up, with its records when they
    // came in one piece (11 bytes per device, the devices of a step one
    // after the other), else nullptr.
    using Blockfolge = std::function<void(qint64 block, const char* daten)>;

    // One pass over the file's whole time steps. weiter is asked now and
    // then; false stops, leaves the index empty and gives false. With a
    // threshold, each block and node also knows the time its temperatures
    // spent above it (haltÜber).
    bool bauen(const Messdatei& datei, const std::function<bool()>& weiter = {}, std::optional<double> schwelle = std::nullopt,
               const Blockfolge& folge = {});

    int geräte() const { return geräte_; }
    qint64 schritte() const { return schritte_; }
    std::optional<double> schwelle() const { return schwelle_; }
    qint64 blöcke() const { return geräte_ ? qint64(stufen_[1].empty() ? 0 : stufen_[1][0].size()) : 0; }
    const Indexblock& block(int gerät, qint64 b) const { return stufen_[size_t(gerät)][0][size_t(b)]; }

    // The pyramid: level 0 holds the blocks; node k of level L the blocks
    // k × 16^L to (k + 1) × 16^L - 1.
    int stufen() const { return geräte_ ? int(stufen_[1].size()) : 0; }
    qint64 knoten(int stufe) const { return qint64(stufen_[1][size_t(stufe)].size()); }
    const Indexblock& knoten(int gerät, int stufe, qint64 k) const { return stufen_[size_t(gerät)][size_t(stufe)][size_t(k)]; }
    static qint64 blöckeJeKnoten(int stufe) {
        qint64 n = 1;
        for (int s = 0; s < stufe; ++s) n *= Fächer;
        return n;
    }
    // The time steps of block b (from 0): erster to letzter, counted from 1.
    static qint64 erster(qint64 b) { return b * Blockschritte + 1; }
    qint64 letzter(qint64 b) const { return std::min(schritte_, (b + 1) * Blockschritte); }

    // A gap in the stamps: a spacing beyond the measurement's own, more
    // than three times the median spacing of its steps and more than 2 s
    // (a line or device away, a reconnect). The graph breaks its line there,
    // the statistics count it and leave its time out of the time above a
    // threshold.
    qint64 regelabstandMs() const { return regelabstand_; }
    static constexpr qint64 KleinsteLückeMs = 2000;
    qint64 lückeAbMs() const { return std::max<qint64>(3 * regelabstand_, KleinsteLückeMs); }
    bool lücke(qint64 abstandMs) const { return abstandMs > lückeAbMs(); }

    // The extremes as a measurement keeps them, for a header that lacks
    // them: gaps and what is no number left out, and nothing from 7000 up
    // taken as the highest. From the blocks, reading only those whose
    // extreme is such a value.
    std::optional<float> höchst(const Messdatei& datei, int gerät) const;
    std::optional<float> tiefst(const Messdatei& datei, int gerät) const;

private:
    std::optional<float> extrem(const Messdatei& datei, int gerät, bool höchste) const;
    void pyramideBauen();

    int geräte_ = 0;
    qint64 schritte_ = 0;
    qint64 regelabstand_ = 0;
    std::optional<double> schwelle_;
    std::array<std::vector<std::vector<Indexblock>>, 3> stufen_;
};

// Nodes one after the other summed up as one (the pyramid's step, and what
// a range takes whole).
void Anhängen(Indexblock& a, const Indexblock& b, std::optional<double> schwelle);

// The time of a record (bytes as the file has them) in ms from midnight of
// the start day.
inline qint64 SatzzeitMs(const char* satz) {
    return 86400000LL * static_cast<unsigned char>(satz[0]) + le::I32(satz + 5);
}

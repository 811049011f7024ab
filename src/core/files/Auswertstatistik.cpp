#include "core/files/Auswertstatistik.h"

#include "core/files/Auswertindex.h"
#include "core/files/Messdatei.h"

namespace {

// The figures of one device as the walk through the range gathers them.
class Sammler {
public:
    Sammler(Gerätestatistik& s, std::optional<double> schwelle, const Auswertindex& index)
        : s_(s), schwelle_(schwelle), index_(index) {}

    // A record in the range.
    void satz(float v, qint64 t) {
        const Wertart art = WertartVon(v);
        // Must come before the count is raised and the previous record replaced: it reads both.
        folgt(t);
        ++s_.sätze;
        ++s_.arten[size_t(art)];
        if (art == Wertart::Temperatur) {
            if (s_.werte == 0 || v < s_.tiefst) {
                s_.tiefst = v;
                s_.tiefstZeit = t;
            }
            if (s_.werte == 0 || v > s_.höchst) {
                s_.höchst = v;
                s_.höchstZeit = t;
            }
            // Welford: one value at a time.
            ++s_.werte;
            // The count is already raised here. 20 then 24: d = 4, the mean becomes 22, and m2
            // grows by 4 × 2 = 8.
            const double d = double(v) - s_.mittel;
            s_.mittel += d / double(s_.werte);
            s_.m2 += d * (double(v) - s_.mittel);
        }
        vorher_ = true;
        tVor_ = t;
        wertVor_ = v;
        vorTemperatur_ = art == Wertart::Temperatur;
    }

    // A block that lies wholly in the range; blockÜber: the time its own
    // records spent above the threshold (decided for the whole block).
    void block(const Indexblock& b, qint64 blockÜber) {
        // Adds the stretch from the previous block's last record to this block's first, which the
        // block's own time leaves out.
        folgt(b.tAnfang);
        qint64 sätze = 0;
        for (size_t k = 0; k < b.arten.size(); ++k) {
            s_.arten[k] += b.arten[k];
            sätze += b.arten[k];
        }
        s_.sätze += sätze;
        // The call above set this to the block's first record.
        s_.letzteZeit = b.tEnde;
        s_.überMs += blockÜber;
        if (b.n > 0) {
            if (s_.werte == 0 || b.sMin < s_.tiefst) {
                s_.tiefst = b.sMin;
                s_.tiefstZeit = b.tSMin;
            }
            if (s_.werte == 0 || b.sMax > s_.höchst) {
                s_.höchst = b.sMax;
                s_.höchstZeit = b.tSMax;
            }
            // Two groups joined (Chan et al.).
            const double na = double(s_.werte), nb = double(b.n), n = na + nb;
            // Means 20 and 24 of two values each: d = 4, the mean becomes 22, and m2 grows by 16 ×
            // 2 × 2 / 4 = 16. With no values before, the block's mean and m2 are taken over as
            // they are.
            const double d = b.mittel - s_.mittel;
            s_.mittel += d * nb / n;
            s_.m2 += b.m2 + d * d * na * nb / n;
            s_.werte += b.n;
        }
        vorher_ = true;
        tVor_ = b.tEnde;
        wertVor_ = b.letzt;
        vorTemperatur_ = WertartVon(b.letzt) == Wertart::Temperatur;
    }

    // A record outside the range parts the pairs.
    void außen() { vorher_ = false; }

    // Strictly above; without a threshold nothing is.
    bool über(float v) const { return schwelle_ && double(v) > *schwelle_; }

private:
    // The pair of the previous record and this one, at time t.
    void folgt(qint64 t) {
        if (s_.sätze == 0) s_.ersteZeit = t;
        s_.letzteZeit = t;
        if (!vorher_) return;
        qint64 gehalten = std::max<qint64>(0, t - tVor_);
        if (index_.lücke(gehalten)) {
            const qint64 regel = std::min(gehalten, index_.regelabstandMs());
            ++s_.zeitlücken;
            s_.lückenMs += gehalten - regel;
            gehalten = regel;
        }
        if (vorTemperatur_ && über(wertVor_)) s_.überMs += gehalten;
    }

    Gerätestatistik& s_;
    std::optional<double> schwelle_;
    const Auswertindex& index_;
    bool vorher_ = false;
    qint64 tVor_ = 0;
    float wertVor_ = 0;
    bool vorTemperatur_ = false;
};

enum class Art { Außen, Ganz, Einzeln };

}  // namespace

Bereichsstatistik StatistikRechnen(const Messdatei& datei, const Auswertindex& index, qint64 vonMs, qint64 bisMs,
                                   std::optional<double> schwelle) {
    Bereichsstatistik e;
    e.geräte = index.geräte();
    e.schwelle = schwelle;
    const int geräte = e.geräte;
    std::array<std::optional<Sammler>, 3> sammler;
    for (int i = 1; i <= geräte; ++i) sammler[size_t(i)].emplace(e.gerät[size_t(i)], schwelle, index);
    // The index may know the time above this very threshold already.
    const bool überBekannt = schwelle && index.schwelle() && *index.schwelle() == *schwelle;

    // The time a node's temperatures spent above the threshold, when the
    // index settles it without the records.
    auto überAusIndex = [&](const Indexblock& k) -> std::optional<qint64> {
        if (!schwelle || k.n == 0 || double(k.sMax) <= *schwelle) return 0;
        if (überBekannt) return k.haltÜber;
        // Every temperature above it: the whole time they held.
        if (double(k.sMin) > *schwelle) return k.halt;
        return std::nullopt;
    };
    // A node of the pyramid that lies wholly in the range and is settled for
    // every device is taken whole: the blocks it holds, or 0.
    auto knotenNehmen = [&](qint64 b) -> qint64 {
        for (int stufe = index.stufen() - 1; stufe >= 1; --stufe) {
            const qint64 je = Auswertindex::blöckeJeKnoten(stufe);
            if (b % je != 0 || b / je >= index.knoten(stufe)) continue;
            std::array<qint64, 3> über{};
            bool ganz = true;
            for (int i = 1; i <= geräte && ganz; ++i) {
                const Indexblock& k = index.knoten(i, stufe, b / je);
                const std::optional<qint64> ü = überAusIndex(k);
                ganz = k.geordnet && !index.lücke(k.größterAbstand) && k.tAnfang >= vonMs && k.tEnde <= bisMs && ü;
                if (ü) über[size_t(i)] = *ü;
            }
            if (!ganz) continue;
            for (int i = 1; i <= geräte; ++i) sammler[size_t(i)]->block(index.knoten(i, stufe, b / je), über[size_t(i)]);
            return std::min(je, index.blöcke() - b);
        }
        return 0;
    };

    // With every block in time order the range begins at the first block
    // that reaches it, found by halving, and ends before the first that
    // lies past it.
    bool geordnet = index.stufen() > 0;
    if (geordnet) {
        const int oben = index.stufen() - 1;
        for (int i = 1; i <= geräte; ++i)
            for (qint64 k = 0; k < index.knoten(oben); ++k) {
                const Indexblock& z = index.knoten(i, oben, k);
                geordnet &= z.geordnet && (k == 0 || z.tAnfang >= index.knoten(i, oben, k - 1).tEnde);
            }
    }
    qint64 b = 0;
    if (geordnet && vonMs > -ZeitOffen) {
        qint64 lo = 0, hi = index.blöcke();
        while (lo < hi) {
            const qint64 mitte = lo + (hi - lo) / 2;
            bool davor = true;
            for (int i = 1; i <= geräte; ++i) davor &= index.block(i, mitte).tEnde < vonMs;
            if (davor) lo = mitte + 1;
            else hi = mitte;
        }
        b = lo;
    }

    while (b < index.blöcke()) {
        if (const qint64 knoten = knotenNehmen(b)) {
            b += knoten;
            continue;
        }
        std::array<Art, 3> art{};
        std::array<qint64, 3> blockÜber{};
        std::array<bool, 3> schwellenweise{};
        bool lesen = false;
        for (int i = 1; i <= geräte; ++i) {
            const Indexblock& k = index.block(i, b);
            Art& a = art[size_t(i)];
            if (!k.geordnet || index.lücke(k.größterAbstand)) a = Art::Einzeln;
            else if (k.tEnde < vonMs || k.tAnfang > bisMs) a = Art::Außen;
            else if (k.tAnfang < vonMs || k.tEnde > bisMs) a = Art::Einzeln;
            else a = Art::Ganz;
            if (a == Art::Ganz) {
                // Some temperatures above it, some not: the time of those,
                // from the records.
                const std::optional<qint64> ü = überAusIndex(k);
                if (ü) blockÜber[size_t(i)] = *ü;
                else schwellenweise[size_t(i)] = true;
            }
            lesen |= a == Art::Einzeln || schwellenweise[size_t(i)];
        }
        // The devices of a step one after the other, as the file has them.
        if (lesen) {
            std::array<qint64, 3> tVor{};
            std::array<bool, 3> vorÜber{};
            datei.schritteLesen(geräte, Auswertindex::erster(b), index.letzter(b), [&](qint64, const char* p) {
                for (int i = 1; i <= geräte; ++i, p += q12::Satzlänge) {
                    const qint64 t = SatzzeitMs(p);
                    if (art[size_t(i)] == Art::Einzeln) {
                        Sammler& s = *sammler[size_t(i)];
                        if (t < vonMs || t > bisMs) s.außen();
                        else s.satz(le::F32(p + 1), t);
                    } else if (schwellenweise[size_t(i)]) {
                        if (vorÜber[size_t(i)]) blockÜber[size_t(i)] += std::max<qint64>(0, t - tVor[size_t(i)]);
                        const float v = le::F32(p + 1);
                        vorÜber[size_t(i)] = WertartVon(v) == Wertart::Temperatur && double(v) > *schwelle;
                        tVor[size_t(i)] = t;
                    }
                }
                return true;
            });
        }
        bool danach = geordnet;
        for (int i = 1; i <= geräte; ++i) {
            if (art[size_t(i)] == Art::Ganz) sammler[size_t(i)]->block(index.block(i, b), blockÜber[size_t(i)]);
            else if (art[size_t(i)] == Art::Außen) sammler[size_t(i)]->außen();
            danach &= index.block(i, b).tAnfang > bisMs;
        }
        if (danach) break;
        ++b;
    }
    return e;
}


QString Dauertext(qint64 ms) {
    // Records that go back in time make a span negative: its sign in front.
    if (ms < 0) return u'-' + Dauertext(-ms);
    const qint64 s = ms / 1000;
    return QStringLiteral("%1:%2:%3").arg(s / 3600).arg(s / 60 % 60, 2, 10, QChar(u'0')).arg(s % 60, 2, 10, QChar(u'0'));
}

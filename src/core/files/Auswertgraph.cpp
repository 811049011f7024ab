#include "core/files/Auswertgraph.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/base/Arith.h"
#include "core/base/Global.h"
#include "core/files/Auswertindex.h"
#include "core/files/Auswertstatistik.h"
#include "core/files/Binary.h"
#include "core/files/Blocksummen.h"
#include "core/files/DateCode.h"
#include "core/files/Messdatei.h"

namespace {

constexpr double Tag = 86400.0;

// Seconds of a time of day in whole seconds, as the header's "hh:mm:ss" has it.
double GanzeSekunden(const QTime& t) { return t.isValid() ? std::floor(t.msecsSinceStartOfDay() / 1000.0) : 0.0; }

// The absolute time of a record in seconds from midnight of the start day.
double Absolut(const char* p) { return le::I32(p + 5) / 1000.0 + Tag * static_cast<unsigned char>(p[0]); }

// A temperature that the graph draws: below -300 (and what is no number) is a gap.
bool Lücke(float t) { return !(t >= -300.0f); }

// The index's time in seconds, computed as Absolut() computes a record's.
double SekundenVon(qint64 ms) { return double(ms % 86400000) / 1000.0 + Tag * double(ms / 86400000); }

// The first time (ms from midnight of the start day) whose column lies right
// of column x, as the records' columns are computed from their times.
qint64 Spaltenende(int x, double fensterStart, double xMaß) {
    auto spalte = [&](qint64 ms) { return std::floor((SekundenVon(ms) - fensterStart) * xMaß + 0.5); };
    qint64 ms = qint64(std::ceil(((x + 0.5) / xMaß + fensterStart) * 1000));
    while (spalte(ms - 1) > x) --ms;
    while (spalte(ms) <= x) ++ms;
    return ms;
}

// The first time (ms) at or after a window's start (seconds), as the
// records' times are compared with it.
qint64 ErsteMsAb(double start) {
    qint64 ms = qint64(std::ceil(start * 1000));
    while (SekundenVon(ms - 1) >= start) --ms;
    while (SekundenVon(ms) < start) ++ms;
    return ms;
}

// The first of the records [lo, hi) of a block in time order (schritt bytes
// apart from p on) whose time reaches grenze, by halving without branches,
// whose outcome no processor can guess.
qint64 ErsterAb(const char* p, qint64 schritt, qint64 lo, qint64 hi, qint64 grenze) {
    qint64 n = hi - lo;
    while (n > 0) {
        const qint64 halb = n / 2;
        const bool davor = SatzzeitMs(p + (lo + halb) * schritt) < grenze;
        lo = davor ? lo + halb + 1 : lo;
        n = davor ? n - halb - 1 : halb;
    }
    return lo;
}

}  // namespace

Achse AuswertAchse(double obenWunsch, double untenWunsch) {
    Achse a;
    long long oben = arith::Int(obenWunsch);
    oben = oben + 25 - oben % 25;
    if (oben > 3500) oben = 3500;
    long long unten = arith::Int(untenWunsch);
    if (unten > 3500) unten = 3400;
    unten -= std::llabs(unten) % 25;
    if (oben - unten < 49) unten = oben - 50;
    a.oben = int(oben);
    a.unten = int(unten);
    a.skala = SkalaFür(a.unten, a.oben);
    return a;
}

QString Tageszeit(double sekunden) {
    double s = std::fmod(std::floor(sekunden), Tag);
    if (s < 0) s += Tag;
    return QTime::fromMSecsSinceStartOfDay(int(s) * 1000).toString(QStringLiteral("HH:mm:ss"));
}

bool Auswertgraph::laden(const Messdatei& datei, const std::function<bool()>& weiter, const Vorgriff& vorgriff) {
    *this = Auswertgraph{};
    geräte_ = datei.geräte();
    anzahl_ = geräte_ ? datei.vorhanden() : 0;
    const QDateTime beginn = datei.beginn(), ende = datei.ende();
    const QByteArray& kopf = datei.kopfBytes();
    bool kopfGesund = beginn.isValid() && ende.isValid() && kopf.size() >= q12::Kopflänge &&
                      datei.schaden() == Messdatei::Schaden::Keiner;
    for (int i = 1; i <= geräte_ && kopf.size() >= q12::Kopflänge; ++i) {
        const int b = q12::Blockanfang(i);
        höchst_[size_t(i)] = le::F32(kopf.constData() + b + q12::BlockHöchst);
        tiefst_[size_t(i)] = le::F32(kopf.constData() + b + q12::BlockTiefst);
        if (!std::isfinite(höchst_[size_t(i)]) || !std::isfinite(tiefst_[size_t(i)]) || höchst_[size_t(i)] < tiefst_[size_t(i)])
            kopfGesund = false;
    }
    if (beginn.isValid() && ende.isValid()) {
        datenStart_ = GanzeSekunden(beginn.time());
        datenEnde_ = GanzeSekunden(ende.time()) + Tag * double(beginn.date().daysTo(ende.date())) + 1;
    }
    if (anzahl_ > 0) {
        // The records decide where a header that was left behind cannot.
        double erste = 0, letzte = 0;
        datei.schritteLesen(geräte_, 1, 1, [&](qint64, const char* p) { return erste = Absolut(p), false; });
        datei.schritteLesen(geräte_, anzahl_, anzahl_, [&](qint64, const char* p) { return letzte = Absolut(p), false; });
        if (!beginn.isValid()) datenStart_ = std::floor(erste);
        datenEnde_ = std::max(datenEnde_, std::floor(letzte) + 1);
    }
    if (datenEnde_ < datenStart_) datenEnde_ = datenStart_;
    auto index = std::make_shared<Auswertindex>();
    // The whole view is drawn while the blocks come in, when the header's
    // extremes can be trusted to give its axes.
    const bool vorab = vorgriff.breite > 0 && vorgriff.höhe > 0 && kopfGesund && anzahl_ > 0;
    Lauf lauf;
    bool vorabGelungen = vorab;
    Auswertindex::Blockfolge folge;
    if (vorab) {
        ganzeMessung();
        lauf = laufBeginnen(vorgriff.breite, vorgriff.höhe);
        folge = [&](qint64 b, const char* daten) {
            // A block that came in pieces would have to be read again in the
            // middle of the pass: the window draws it afterwards.
            // So would a block whose stamps leave a gap: where the line
            // breaks is known once the pass has seen every spacing.
            if (!daten) vorabGelungen = false;
            for (int i = 1; i <= geräte_; ++i)
                if (index->block(i, b).größterAbstand > Auswertindex::KleinsteLückeMs) vorabGelungen = false;
            if (vorabGelungen && !lauf.fertig) blockLaufen(lauf, datei, *index, b, daten, {});
        };
    }
    const bool fertig = index->bauen(datei, weiter, vorgriff.schwelle, folge);
    if (vorab) laufBeenden(lauf);
    if (fertig) {
        index_ = index;
        lückeSek_ = index->lückeAbMs() / 1000.0;
    }
    if (fertig && vorabGelungen && index->schritte() == anzahl_) {
        auto v = std::make_shared<Vorgezeichnet>();
        v->gültig = true;
        v->zeichenbreite = zeichenbreite_;
        v->höhe = höhe_;
        v->start = fensterStart_;
        v->ende = fensterEnde_;
        for (int i = 1; i <= 2; ++i) {
            v->unten[size_t(i)] = achse_[size_t(i)].unten;
            v->oben[size_t(i)] = achse_[size_t(i)].oben;
        }
        v->spalten = spalten_;
        v->letzteSpalte = letzteSpalte_;
        vorgezeichnet_ = std::move(v);
    }
    if (!kopfGesund && anzahl_ > 0) {
        for (int i = 1; i <= geräte_; ++i) {
            höchst_[size_t(i)] = index->höchst(datei, i).value_or(0);
            tiefst_[size_t(i)] = index->tiefst(datei, i).value_or(0);
        }
    }
    ganzeMessung();
    return fertig;
}

void Auswertgraph::ganzeMessung() {
    gezoomt_ = false;
    fensterStart_ = datenStart_;
    fensterEnde_ = datenEnde_;
    for (int i = 1; i <= geräte_; ++i) {
        // The whole numbers of the extremes as the frames show them ("###0.0").
        G.AuswertOben(i) = int(arith::Int(arith::Val(TemperaturText(höchst_[size_t(i)]))));
        G.AuswertUnten(i) = int(arith::Int(arith::Val(TemperaturText(tiefst_[size_t(i)]))));
    }
    achsenSetzen();
}

void Auswertgraph::achsenSetzen() {
    for (int i = 1; i <= 2; ++i) achse_[size_t(i)] = AuswertAchse(G.AuswertOben(i), G.AuswertUnten(i));
}

QString Auswertgraph::zeitText(int k) const { return Tageszeit(fensterStart_ + k * spanne() / 3); }

Auswertgraph::Lauf Auswertgraph::laufBeginnen(int breite, int höhe) {
    zeichenbreite_ = 3 * std::max(1, breite / 3);
    höhe_ = std::max(1, höhe);
    for (auto& s : spalten_) s.assign(size_t(zeichenbreite_ + 1), Spalte{});
    letzteSpalte_ = -1;
    Lauf l;
    l.xMaß = spanne() > 0 ? zeichenbreite_ / spanne() : 1.0;
    for (int i = 1; i <= geräte_; ++i) {
        const Achse& a = achse_[size_t(i)];
        Kurve& c = l.k[size_t(i)];
        c.unten = a.unten;
        c.oben = a.oben;
        c.maß = 1.0 / (a.oben - a.unten);
    }
    return l;
}

bool Auswertgraph::passtVorgezeichnet() const {
    const Vorgezeichnet* v = vorgezeichnet_.get();
    if (!v || !v->gültig || gezoomt_ || v->zeichenbreite != zeichenbreite_ || v->höhe != höhe_ || v->start != fensterStart_ ||
        v->ende != fensterEnde_)
        return false;
    for (int i = 1; i <= 2; ++i)
        if (v->unten[size_t(i)] != achse_[size_t(i)].unten || v->oben[size_t(i)] != achse_[size_t(i)].oben) return false;
    return true;
}

bool Auswertgraph::zeichnen(const Messdatei& datei, int breite, int höhe, const std::function<bool()>& weiter) {
    Lauf l = laufBeginnen(breite, höhe);
    if (anzahl_ < 1 || geräte_ < 1) return true;
    if (passtVorgezeichnet()) {
        spalten_ = vorgezeichnet_->spalten;
        letzteSpalte_ = vorgezeichnet_->letzteSpalte;
        return true;
    }

    // The zoomed view starts at the first step of its window, found by
    // halving (the records' times only grow), not at record 1.
    qint64 von = 1;
    if (gezoomt_) {
        qint64 lo = 1, hi = anzahl_ + 1;
        while (lo < hi) {
            const qint64 mitte = lo + (hi - lo) / 2;
            const auto s = datei.einzeln(geräte_, 1, mitte);
            const double t = s ? s->zeitMs / 1000.0 + Tag * s->tag : fensterStart_;
            if (t < fensterStart_) lo = mitte + 1;
            else hi = mitte;
        }
        von = lo;
    }

    // Nodes of the pyramid and blocks of the index with many steps a column
    // are drawn part by part; the others, and the steps of a file without
    // an index, record by record.
    const Auswertindex* index = index_ && index_->schritte() == anzahl_ ? index_.get() : nullptr;
    if (!index) {
        schritteLaufen(l, datei, von, anzahl_, nullptr, weiter);
        return !l.angehalten;
    }
    qint64 b = (von - 1) / Auswertindex::Blockschritte;
    if (von != Auswertindex::erster(b)) {
        // The zoomed view's first block from its window on.
        schritteLaufen(l, datei, von, blockEnde(b), nullptr, weiter);
        ++b;
    }
    while (b < index->blöcke() && !l.fertig && !l.angehalten) {
        // The blocks a little ahead on their way from memory: a zoomed view
        // of a large file visits thousands, one after the other.
        // Those after a node that is drawn whole as well, and the next node.
        auto holen = [](const Indexblock& z) {
            __builtin_prefetch(&z);
            __builtin_prefetch(reinterpret_cast<const char*>(&z) + 64);
        };
        for (int i = 1; i <= geräte_; ++i) {
            for (const qint64 weit : {4, 20})
                if (b + weit < index->blöcke()) holen(index->block(i, b + weit));
            if (index->stufen() > 1 && b / Auswertindex::Fächer + 1 < index->knoten(1))
                holen(index->knoten(i, 1, b / Auswertindex::Fächer + 1));
        }
        if (const qint64 knoten = knotenZeichnen(l, *index, b)) {
            nachfragen(l, knoten * Auswertindex::Blockschritte, weiter);
            b += knoten;
            continue;
        }
        blockLaufen(l, datei, *index, b, nullptr, weiter);
        ++b;
    }
    laufBeenden(l);
    return !l.angehalten;
}

void Auswertgraph::laufBeenden(Lauf& l) {
    for (int i = 1; i <= geräte_; ++i) offenZeichnen(i, l.k[size_t(i)]);
}

qint64 Auswertgraph::blockEnde(qint64 b) const { return std::min(anzahl_, (b + 1) * Auswertindex::Blockschritte); }

bool Auswertgraph::nachfragen(Lauf& l, qint64 schritte, const std::function<bool()>& weiter) {
    l.seitFrage += schritte;
    if (l.seitFrage < 65536) return !l.angehalten;
    l.seitFrage = 0;
    if (weiter && !weiter()) l.angehalten = true;
    return !l.angehalten;
}

void Auswertgraph::blockLaufen(Lauf& l, const Messdatei& datei, const Auswertindex& index, qint64 b, const char* daten,
                               const std::function<bool()>& weiter) {
    const qint64 anfang = Auswertindex::erster(b), ende = blockEnde(b);
    if (anfang > ende) {
        l.fertig = true;
        return;
    }
    if (blockZeichnen(datei, index, b, daten, l.xMaß, l.k)) {
        nachfragen(l, ende - anfang + 1, weiter);
        return;
    }
    schritteLaufen(l, datei, anfang, ende, daten, weiter);
}

void Auswertgraph::schritteLaufen(Lauf& l, const Messdatei& datei, qint64 von, qint64 bis, const char* daten,
                                  const std::function<bool()>& weiter) {
    if (daten) {
        const qint64 schritt = q12::Satzlänge * geräte_;
        for (qint64 n = von; n <= bis && !l.fertig && !l.angehalten; ++n, daten += schritt) {
            if (!schrittZeichnen(daten, l.xMaß, l.k)) l.fertig = true;
            else nachfragen(l, 1, weiter);
        }
        return;
    }
    qint64 n = von;
    datei.schritteLesen(geräte_, von, bis, [&](qint64 m, const char* p) {
        n = m + 1;
        if (!schrittZeichnen(p, l.xMaß, l.k)) {
            l.fertig = true;
            return false;
        }
        return nachfragen(l, 1, weiter);
    });
    // A file that shrank meanwhile ends the drawing where it ends.
    if (n <= bis && !l.angehalten) l.fertig = true;
}

qint64 Auswertgraph::knotenZeichnen(Lauf& l, const Auswertindex& index, qint64 b) {
    // The very first part of a curve draws no line into its column, so
    // that it is drawn block by block, as the records would draw it.
    for (int i = 1; i <= geräte_; ++i)
        if (l.k[size_t(i)].erster) return 0;
    for (int stufe = index.stufen() - 1; stufe >= 1; --stufe) {
        const qint64 je = Auswertindex::blöckeJeKnoten(stufe);
        if (b % je != 0 || b / je >= index.knoten(stufe)) continue;
        const Indexblock* knoten[3] = {};
        bool lücke = false;
        for (int i = 1; i <= geräte_; ++i) {
            knoten[i] = &index.knoten(i, stufe, b / je);
            lücke |= index.lücke(knoten[i]->größterAbstand);
        }
        if (!lücke && teilAusKnoten(knoten, l.xMaß, l.k)) return std::min(je, index.blöcke() - b);
    }
    return 0;
}

int Auswertgraph::yBei(const Kurve& c, float temperatur) const {
    // A value outside the axis is drawn at its limit, so a curve above or
    // below a zoomed band runs along the frame instead of vanishing; the
    // column memory keeps the true value for the cursor. The upper limit
    // falls half a pixel above the plot and is drawn in its top row.
    const double h = höhe_;
    const double t = std::clamp(double(temperatur), c.unten, c.oben);
    return std::max(0, int(std::floor((h - 1) - (t - c.unten) * h * c.maß + 0.5)));
}

bool Auswertgraph::schrittZeichnen(const char* p, double xMaß, std::array<Kurve, 3>& k) {
    bool rechtsHinaus = false;
    for (int i = 1; i <= geräte_; ++i, p += q12::Satzlänge) {
        const double t = Absolut(p) - fensterStart_;
        if (gezoomt_ && t < 0) continue;
        const double xRoh = std::floor(t * xMaß + 0.5);
        rechtsHinaus |= xRoh > zeichenbreite_;
        const int x = int(std::clamp(xRoh, 0.0, double(zeichenbreite_)));
        Kurve& c = k[size_t(i)];
        offenZeichnen(i, c);
        const float temperatur = le::F32(p + 1);
        const bool lücke = Lücke(temperatur);
        // No line across a gap in the stamps: nothing was measured there.
        if (!c.erster && t - c.tAlt > lückeSek_) c.yAlt = -1000;
        c.tAlt = t;
        int y = -1000;
        if (!lücke) {
            y = yBei(c, temperatur);
            // A step beyond the right edge: the line ends where it crosses
            // the edge, not in a drop at it.
            if (xRoh > zeichenbreite_ && c.yAlt != -1000 && xRoh > c.xAlt)
                y = int(std::floor(c.yAlt + (y - c.yAlt) * (zeichenbreite_ - c.xAlt) / (xRoh - c.xAlt) + 0.5));
            if (x == 0 && c.yAlt != -1000) c.yAlt = y;
        }
        if (x == c.xAlt && y == c.yAlt) continue;
        if (!c.erster && c.yAlt != -1000 && !lücke) {
            Spalte& s = spalten_[size_t(i)][size_t(x)];
            if (c.xAlt == x || s.vonX >= 0) {
                s.yMin = std::min({s.yMin, float(c.yAlt), float(y)});
                s.yMax = std::max({s.yMax, float(c.yAlt), float(y)});
            } else {
                s.vonX = c.xAlt;
                s.vonY = float(c.yAlt);
                s.bisY = float(y);
                s.yMin = std::min(s.yMin, float(y));
                s.yMax = std::max(s.yMax, float(y));
            }
            if (temperatur > s.temperatur) {
                s.temperatur = temperatur;
                s.y = float(y);
                s.zeit = t;
            }
        }
        c.xAlt = x;
        c.yAlt = y;
        c.erster = false;
        letzteSpalte_ = x;
    }
    // The zoomed view ends with the first step right of its window.
    return !(gezoomt_ && rechtsHinaus);
}

// A block without gaps, inside the plot and over at most 16 columns (16
// steps a column or more) is drawn part by part: the records of a part fall
// into one column, and draw there what they would one by one, the line that
// comes into the column and the lines between them, which span the part's
// extremes. A block in one column is one part, from the index alone; the
// others are read and cut where the column changes. Fewer steps a column
// are drawn record by record, as the cursor then reads single values.
bool Auswertgraph::teilAusKnoten(const Indexblock* knoten[3], double xMaß, std::array<Kurve, 3>& k) {
    int x[3] = {};
    for (int i = 1; i <= geräte_; ++i) {
        const Indexblock& z = *knoten[i];
        if (!z.geordnet || !z.lückenfrei || (x[i] = spalteVon(k[size_t(i)], xMaß, z.tAnfang, z.tEnde)) < 0) return false;
    }
    for (int i = 1; i <= geräte_; ++i) {
        const Indexblock& z = *knoten[i];
        Teil t;
        t.x = x[i];
        t.erst = z.erst;
        t.letzt = z.letzt;
        t.tiefst = z.zMin;
        t.höchst = z.zMax;
        t.höchstMs = z.tZMax;
        t.letztMs = z.tEnde;
        teilVormerken(i, t, k[size_t(i)]);
    }
    return true;
}

int Auswertgraph::spalteVon(Kurve& c, double xMaß, qint64 von, qint64 bis) const {
    if (c.spalte < 0 || von < c.spalteVon || von >= c.spalteBis) {
        // Nodes one after the other mostly fall into the column of the one
        // before: its range in ms is found once, then only compared.
        const double t = SekundenVon(von) - fensterStart_;
        if (gezoomt_ && t < 0) return -1;
        const double x = std::floor(t * xMaß + 0.5);
        if (x < 0 || x > zeichenbreite_) return -1;
        // The next column begins where the one before ends.
        const qint64 vorEnde = c.spalte >= 0 && int(x) == c.spalte + 1 ? c.spalteBis : -1;
        c.spalte = int(x);
        c.spalteBis = Spaltenende(c.spalte, fensterStart_, xMaß);
        if (c.spalte > 0) c.spalteVon = vorEnde >= 0 ? vorEnde : Spaltenende(c.spalte - 1, fensterStart_, xMaß);
        // The zoomed view's first column from its window on.
        else c.spalteVon = gezoomt_ ? ErsteMsAb(fensterStart_) : std::numeric_limits<qint64>::min();
    }
    return bis < c.spalteBis ? c.spalte : -1;
}

// A block without gaps, inside the plot and over at most 16 columns (16
// steps a column or more) is drawn part by part: the records of a part fall
// into one column, and draw there what they would one by one, the line that
// comes into the column and the lines between them, which span the part's
// extremes. A block in one column is one part, from the index alone; the
// others are read (or taken from daten) and cut where the column changes.
// Fewer steps a column are drawn record by record, as the cursor then reads
// single values.
bool Auswertgraph::blockZeichnen(const Messdatei& datei, const Auswertindex& index, qint64 b, const char* daten, double xMaß,
                                 std::array<Kurve, 3>& k) {
    const Indexblock* knoten[3] = {};
    bool eineSpalte = true;
    for (int i = 1; i <= geräte_; ++i) {
        const Indexblock& z = index.block(i, b);
        knoten[i] = &z;
        if (!z.geordnet || !z.lückenfrei || index.lücke(z.größterAbstand)) return false;
        if (eineSpalte && spalteVon(k[size_t(i)], xMaß, z.tAnfang, z.tEnde) >= 0) continue;
        eineSpalte = false;
        const double tA = SekundenVon(z.tAnfang) - fensterStart_, tE = SekundenVon(z.tEnde) - fensterStart_;
        if (gezoomt_ && tA < 0) return false;
        const double xA = std::floor(tA * xMaß + 0.5), xE = std::floor(tE * xMaß + 0.5);
        if (xA < 0 || xE > zeichenbreite_ || xE - xA > 16) return false;
    }
    if (eineSpalte && teilAusKnoten(knoten, xMaß, k)) return true;
    std::array<Teil, 3> teil{};
    // The block is in time order, so its records' columns only grow: each
    // column's first record is found by halving, and the records between
    // are only compared.
    auto spaltenende = [&](int i, int x) {
        const Kurve& c = k[size_t(i)];
        return x == c.spalte ? c.spalteBis : Spaltenende(x, fensterStart_, xMaß);
    };
    const qint64 schritt = q12::Satzlänge * geräte_;
    // The records from m to lo - 1 of device i (p at its first), in column x.
    auto nehmen = [&](int i, const char* p, int x, qint64 m, qint64 lo, const Satzextreme& e) {
        Teil& t = teil[size_t(i)];
        auto zeit = [&](qint64 n) { return SatzzeitMs(p + n * schritt); };
        const qint64 kHoch = m + e.kHoch;
        if (x != t.x) {
            if (t.x >= 0) teilVormerken(i, t, k[size_t(i)]);
            t.x = x;
            t.erst = le::F32(p + m * schritt + 1);
            t.tiefst = e.tiefst;
            t.höchst = e.höchst;
            t.höchstMs = zeit(kHoch);
        } else {
            t.tiefst = std::min(t.tiefst, e.tiefst);
            if (e.höchst > t.höchst) {
                t.höchst = e.höchst;
                t.höchstMs = zeit(kHoch);
            }
        }
        t.letzt = le::F32(p + (lo - 1) * schritt + 1);
        t.letztMs = zeit(lo - 1);
    };
    auto spalteVon = [&](const char* p, qint64 m) { return int(std::floor((Absolut(p + m * schritt) - fensterStart_) * xMaß + 0.5)); };
    auto teilen = [&](const char* daten, qint64 anzahl) {
        // The whole block at hand and cut once for each device, as the
        // whole view of a long file cuts a block at a column's edge: both
        // sides of both devices in one walk over the records.
        std::array<qint64, 2> schnitt{};
        bool einmal = anzahl == blockEnde(b) - Auswertindex::erster(b) + 1;
        for (int i = 1; i <= geräte_ && einmal; ++i) {
            const char* p = daten + q12::Satzlänge * (i - 1);
            const qint64 c = ErsterAb(p, schritt, 1, anzahl, spaltenende(i, spalteVon(p, 0)));
            einmal = c == anzahl || spalteVon(p, c) == spalteVon(p, anzahl - 1);
            schnitt[size_t(i - 1)] = c;
        }
        if (einmal) {
            const Zweiteilung z = ZweiteilenSuchen(daten, geräte_, anzahl, schnitt);
            for (int i = 1; i <= geräte_; ++i) {
                const char* p = daten + q12::Satzlänge * (i - 1);
                const qint64 c = schnitt[size_t(i - 1)];
                nehmen(i, p, spalteVon(p, 0), 0, c, z.vorn[size_t(i - 1)]);
                if (c < anzahl) nehmen(i, p, spalteVon(p, c), c, anzahl, z.hinten[size_t(i - 1)]);
            }
            return;
        }
        for (int i = 1; i <= geräte_; ++i) {
            const char* p = daten + q12::Satzlänge * (i - 1);
            for (qint64 m = 0; m < anzahl;) {
                const int x = spalteVon(p, m);
                const qint64 lo = ErsterAb(p, schritt, m + 1, anzahl, spaltenende(i, x));
                nehmen(i, p, x, m, lo, ExtremeSuchen(p + m * schritt, lo - m, schritt));
                m = lo;
            }
        }
    };
    if (daten) {
        teilen(daten, blockEnde(b) - Auswertindex::erster(b) + 1);
    } else {
        datei.stückeLesen(geräte_, Auswertindex::erster(b), blockEnde(b), [&](qint64, const char* p, qint64 anzahl) {
            teilen(p, anzahl);
            return true;
        });
    }
    for (int i = 1; i <= geräte_; ++i)
        if (teil[size_t(i)].x >= 0) teilVormerken(i, teil[size_t(i)], k[size_t(i)]);
    // A file that shrank meanwhile: the next block finds its end.
    return true;
}

void Auswertgraph::teilVormerken(int gerät, const Teil& t, Kurve& c) {
    Teil& o = c.offen;
    // Parts of one column one after the other draw as one what they would
    // one by one, once a line leads into them: the lines between them lie
    // within their extremes.
    if (o.x >= 0 && o.x == t.x && !c.erster && c.yAlt != -1000) {
        o.tiefst = std::min(o.tiefst, t.tiefst);
        if (t.höchst > o.höchst) {
            o.höchst = t.höchst;
            o.höchstMs = t.höchstMs;
        }
        o.letzt = t.letzt;
        o.letztMs = t.letztMs;
        return;
    }
    offenZeichnen(gerät, c);
    o = t;
}

void Auswertgraph::offenZeichnen(int gerät, Kurve& c) {
    if (c.offen.x < 0) return;
    const Teil t = c.offen;
    c.offen = Teil{};
    teilZeichnen(gerät, t, c);
}

void Auswertgraph::teilZeichnen(int gerät, const Teil& t, Kurve& c) {
    const int yLetzt = yBei(c, t.letzt);
    // No line is drawn in column 0: each value there takes the place of the one before.
    if (t.x > 0) {
        Spalte& s = spalten_[size_t(gerät)][size_t(t.x)];
        const int yErst = yBei(c, t.erst), yHoch = yBei(c, t.höchst), yTief = yBei(c, t.tiefst);
        const bool hinein = !c.erster && c.yAlt != -1000 && !(c.xAlt == t.x && c.yAlt == yErst);
        const bool innen = yHoch != yTief;
        if (hinein) {
            if (c.xAlt == t.x || s.vonX >= 0) {
                s.yMin = std::min({s.yMin, float(c.yAlt), float(yErst)});
                s.yMax = std::max({s.yMax, float(c.yAlt), float(yErst)});
            } else {
                s.vonX = c.xAlt;
                s.vonY = float(c.yAlt);
                s.bisY = float(yErst);
                s.yMin = std::min(s.yMin, float(yErst));
                s.yMax = std::max(s.yMax, float(yErst));
            }
        }
        if (innen) {
            s.yMin = std::min(s.yMin, float(yHoch));
            s.yMax = std::max(s.yMax, float(yTief));
        }
        // The column memory: the part's highest value, once a line reaches
        // it (also one that goes on within the column).
        const bool verbunden = !c.erster && c.yAlt != -1000;
        if ((verbunden || innen) && t.höchst > s.temperatur) {
            s.temperatur = t.höchst;
            s.y = float(yHoch);
            s.zeit = SekundenVon(t.höchstMs) - fensterStart_;
        }
    }
    c.xAlt = t.x;
    c.yAlt = yLetzt;
    c.erster = false;
    c.tAlt = SekundenVon(t.letztMs) - fensterStart_;
    letzteSpalte_ = t.x;
}

Bildlauf Auswertgraph::zoomen(double x1, double y1, double x2, double y2) {
    const double span = spanne();
    const double breite = zeichenbreite_;
    double s1 = std::clamp(x1 * span / breite, 0.0, span);
    double s2 = std::clamp(x2 * span / breite, 0.0, span);
    if (s1 > s2) std::swap(s1, s2);
    double oben = std::min(y1, y2), unten = std::max(y1, y2);
    if (unten - oben < 6) {
        // Too flat to mean a temperature range: 5.5 pixels around its middle.
        const double mitte = (oben + unten) / 2;
        oben = mitte - 2.75;
        unten = mitte + 2.75;
    }
    for (int i = 1; i <= geräte_; ++i) {
        G.AuswertOben(i) = temperaturBei(i, oben);
        G.AuswertUnten(i) = temperaturBei(i, unten);
    }
    const double ganz = gesamt();
    if (s1 == s2) {
        // A click: a twenty-fifth of the measurement around it.
        s2 = s1 + ganz / 50;
        s1 = s1 - ganz / 50;
        if (s2 > span) {
            s2 = span;
            s1 = s2 - ganz / 10;
        }
        if (s1 < 0) {
            s1 = 0;
            s2 = ganz / 10;
        }
    }
    const double start = fensterStart_;
    fensterEnde_ = start + s2;
    fensterStart_ = start + s1;
    if (fensterEnde_ - fensterStart_ < 0.1) fensterEnde_ = fensterStart_ + 0.1;
    gezoomt_ = true;
    achsenSetzen();
    return bildlauf();
}

Bildlauf Auswertgraph::zoomenUm(double x, double faktor) {
    const double ganz = gesamt();
    const double span = spanne();
    const double neu = std::max(0.1, span * faktor);
    if (neu >= ganz) {
        // Out to the whole measurement: the whole view's axes too.
        ganzeMessung();
        return bildlauf();
    }
    // The time under the pointer stays under it.
    const double anteil = zeichenbreite_ > 0 ? std::clamp(x / zeichenbreite_, 0.0, 1.0) : 0.5;
    const double zeit = fensterStart_ + anteil * span;
    fensterStart_ = std::clamp(zeit - anteil * neu, datenStart_, datenEnde_ - neu);
    fensterEnde_ = fensterStart_ + neu;
    gezoomt_ = true;
    achsenSetzen();
    return bildlauf();
}

Bildlauf Auswertgraph::bildlauf() const {
    const double ganz = gesamt();
    Bildlauf b;
    b.großerSchritt = ganz > 0 ? std::max(1, int(arith::Int(BildlaufMaximum * spanne() / ganz))) : 1;
    b.kleinerSchritt = std::max(1, int(arith::RundenGerade(b.großerSchritt / 8.0)));
    const double rest = ganz - spanne();
    double anteil = rest > 0 ? (fensterStart_ - datenStart_) / rest : 0;
    if (anteil > 1) anteil = 0.9;
    b.position = int(std::clamp<long long>(arith::RundenGerade(BildlaufMaximum * std::max(0.0, anteil)), 0, BildlaufMaximum));
    return b;
}

void Auswertgraph::fensterSetzen(double von, double bis) {
    fensterStart_ = std::max(von, datenStart_);
    fensterEnde_ = std::max(std::min(bis, datenEnde_), fensterStart_ + 0.1);
    gezoomt_ = fensterStart_ > datenStart_ || fensterEnde_ < datenEnde_;
    achsenSetzen();
}

Bereichsstatistik Auswertgraph::statistik(const Messdatei& datei, std::optional<double> schwelle) const {
    if (!index_) return Bereichsstatistik{geräte_, schwelle, {}};
    // The whole view takes every record; a part those within its window.
    if (!gezoomt_) return StatistikRechnen(datei, *index_, -ZeitOffen, ZeitOffen, schwelle);
    return StatistikRechnen(datei, *index_, qint64(std::ceil(fensterStart_ * 1000 - 1e-6)),
                            qint64(std::floor(fensterEnde_ * 1000 + 1e-6)), schwelle);
}

void Auswertgraph::blättern(int position) {
    const double span = spanne();
    const double rest = std::max(0.0, gesamt() - span);
    fensterStart_ = datenStart_ + rest * position / BildlaufMaximum;
    fensterEnde_ = fensterStart_ + span;
    if (fensterEnde_ > datenEnde_) {
        fensterEnde_ = datenEnde_;
        fensterStart_ = fensterEnde_ - span;
    }
}

std::optional<Auswertgraph::Ablesung> Auswertgraph::cursor(int gerät, int x, const QString& einheit) const {
    const std::vector<Spalte>& s = spalten_[size_t(gerät)];
    if (s.empty()) return std::nullopt;
    int gefunden = -1;
    for (int a = 0; a <= 10000 && gefunden < 0; ++a) {
        if (x + a < letzteSpalte_ && x + a < int(s.size()) && x + a >= 0 && s[size_t(x + a)].temperatur > -300) gefunden = x + a;
        else if (x - a >= 0 && x - a < int(s.size()) && s[size_t(x - a)].temperatur > -300) gefunden = x - a;
    }
    if (gefunden < 2) return std::nullopt;
    const Spalte& c = s[size_t(gefunden)];
    Ablesung a;
    a.spalte = gefunden;
    const double tageszeit = std::fmod(double(arith::RundenGerade(fensterStart_ + c.zeit)), Tag);
    a.zeit = SekundenZuZeit(float(tageszeit < 0 ? tageszeit + Tag : tageszeit));
    a.temperatur = arith::Format(double(c.temperatur), QStringLiteral("###0.0")) + einheit;
    return a;
}

int Auswertgraph::temperaturBei(int gerät, double y) const {
    const Achse& a = achse_[size_t(gerät)];
    return int(arith::RundenGerade(a.unten + (höhe_ - 1 - y) * (a.oben - a.unten) / double(höhe_)));
}

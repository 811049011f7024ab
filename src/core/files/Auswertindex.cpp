#include "core/files/Auswertindex.h"

#include <cmath>
#include <limits>

#include "core/files/Blocksummen.h"
#include "core/files/Messdatei.h"

namespace {

constexpr float Unendlich = std::numeric_limits<float>::infinity();

// A block of one device being summed up, piece by piece as the file's
// window hands the steps over. The sums are taken around 0: a block holds 256
// values, so a double keeps them exact enough, and no value must come first.
// The spacings of the steps, for their median: exact in ms up to 4 s, then
// in steps of a 2048th of their size; a day of steps needs no more.
class Abstände {
public:
    void zählen(qint64 d, qint64 mal = 1) {
        if (d < 0) return;
        if (d < Genau) {
            genau_[size_t(d)] += quint32(mal);
        } else {
            // Rare, so the coarse counts are only made when one comes.
            if (grob_.empty()) grob_.assign(36 * Stufe, 0);
            grob_[size_t(fach(d) - Genau)] += quint32(mal);
        }
        gesamt_ += mal;
    }
    qint64 median() const {
        if (gesamt_ == 0) return 0;
        qint64 summe = 0;
        for (int f = 0; f < Genau + int(grob_.size()); ++f)
            if ((summe += qint64(f < Genau ? genau_[size_t(f)] : grob_[size_t(f - Genau)])) * 2 >= gesamt_) return wert(f);
        return 0;
    }

private:
    static constexpr int Genau = 4096, Stufe = 2048;
    static int fach(qint64 d) {
        const int e = std::min(36, 64 - __builtin_clzll(quint64(d)) - 12);   // d >> e lies in 2048..4095
        return Genau + (e - 1) * Stufe + int((d >> e) - Stufe);
    }
    static qint64 wert(int f) {
        if (f < Genau) return f;
        const int e = (f - Genau) / Stufe + 1;
        return qint64((f - Genau) % Stufe + Stufe) << e;
    }
    std::array<quint32, Genau> genau_{};
    std::vector<quint32> grob_;
    qint64 gesamt_ = 0;
};

struct Bau {
    Indexblock b;
    std::optional<double> schwelle;
    bool leer = true;
    qint64 tVor = 0;
    qint64 tLetzt = -1;   // the device's last record before this block
    Abstände* abstände = nullptr;  // device 1 counts the steps' spacings
    bool ersterSatz = true;        // the block's first record is still to come
    bool vorTemperatur = false, vorÜber = false;
    double summe = 0, quadrate = 0;
    // What is no plain temperature below 7000: codes, gaps, others.
    float zMinSonst = Unendlich, zMaxSonst = -Unendlich;
    qint64 tZMaxSonst = 0;

    void anfangen() {
        b = Indexblock{};
        b.sMin = Unendlich;
        b.sMax = -Unendlich;
        leer = true;
        ersterSatz = true;
        vorTemperatur = vorÜber = false;
        summe = quadrate = 0;
        zMinSonst = Unendlich;
        zMaxSonst = -Unendlich;
    }

    // The rare values, away from the loop over the plain ones.
    Q_NEVER_INLINE void sonst(float v, qint64 t) {
        const Wertart art = WertartVon(v);
        ++b.arten[size_t(art)];
        if (v >= -300.0f) {
            zMinSonst = std::min(zMinSonst, v);
            if (v > zMaxSonst) {
                zMaxSonst = v;
                tZMaxSonst = t;
            }
        } else {
            b.lückenfrei = false;
        }
        vorTemperatur = art == Wertart::Temperatur;
        vorÜber = false;
        if (vorTemperatur) temperatur(v, t);
    }

    void temperatur(float v, qint64 t) {
        if (v < b.sMin) {
            b.sMin = v;
            b.tSMin = t;
        }
        if (v > b.sMax) {
            b.sMax = v;
            b.tSMax = t;
        }
        ++b.n;
        summe += double(v);
        quadrate += double(v) * double(v);
        vorÜber = schwelle && double(v) > *schwelle;
    }

    // anzahl records from p on, schritt bytes apart.
    void sammeln(const char* p, qint64 anzahl, qint64 schritt) {
        if (leer) {
            b.tAnfang = q12::TagMs * static_cast<unsigned char>(p[0]) + le::I32(p + 5);
            b.erst = le::F32(p + 1);
            tVor = b.tAnfang;
            if (tLetzt >= 0) b.größterAbstand = std::max<qint64>(0, b.tAnfang - tLetzt);
            if (abstände && tLetzt >= 0) abstände->zählen(b.tAnfang - tLetzt);
            leer = false;
        }
        bool geordnet = b.geordnet;
        qint64 größter = b.größterAbstand;
        for (qint64 k = 0; k < anzahl; ++k, p += schritt) {
            const float v = le::F32(p + 1);
            const qint32 ms = le::I32(p + 5);
            const qint64 t = q12::TagMs * static_cast<unsigned char>(p[0]) + ms;
            geordnet &= (t >= tVor) & (quint32(ms) < quint32(q12::TagMs));
            größter = std::max(größter, t - tVor);
            // The block's first record was counted from the one before it.
            if (abstände && !ersterSatz) abstände->zählen(t - tVor);
            ersterSatz = false;
            // Each temperature holds until the next record.
            if (vorTemperatur) {
                const qint64 dauer = std::max<qint64>(0, t - tVor);
                b.halt += dauer;
                if (vorÜber) b.haltÜber += dauer;
            }
            tVor = t;
            if (v >= -300.0f && v < 7000.0f) {
                vorTemperatur = true;
                temperatur(v, t);
            } else {
                sonst(v, t);
            }
        }
        b.geordnet = geordnet;
        b.größterAbstand = größter;
        b.tEnde = tLetzt = tVor;
        b.letzt = le::F32(p - schritt + 1);
    }

    // A whole block in one piece, its sums taken for both devices at once
    // (BlockSummieren). Nearly every block holds plain temperatures of one
    // day in time order: for them the sums, the places of the extremes and
    // the time above the threshold say all. Any other block takes the walk
    // above.
    void ganz(const char* p, qint64 anzahl, qint64 schritt, const Satzsummen* summen) {
        if (!summen || !summen->schlicht) {
            anfangen();
            sammeln(p, anzahl, schritt);
            return abschließen();
        }
        const Satzsummen& s = *summen;
        const unsigned char tag = static_cast<unsigned char>(p[0]);
        const qint64 größter = s.größter, kleinster = s.kleinster;
        const double summe = s.summe, quadrate = s.quadrate;
        const float tiefst = s.tiefst, höchst = s.höchst;
        const qint64 kTief = s.kTief, kHoch = s.kHoch;
        // Every field set here: clearing the whole block first would cost
        // as much as the rest.
        b.arten = {};
        b.lückenfrei = b.geordnet = true;
        b.haltÜber = 0;
        const qint64 tagMs = q12::TagMs * tag;
        auto zeit = [&](qint64 k) { return tagMs + le::I32(p + k * schritt + 5); };
        b.tAnfang = zeit(0);
        b.tEnde = zeit(anzahl - 1);
        b.größterAbstand = größter;
        if (tLetzt >= 0) b.größterAbstand = std::max(b.größterAbstand, std::max<qint64>(0, b.tAnfang - tLetzt));
        if (abstände) {
            if (tLetzt >= 0) abstände->zählen(b.tAnfang - tLetzt);
            // One spacing throughout, as a steady measurement has it: counted at once.
            if (kleinster == größter || anzahl < 2) abstände->zählen(größter, anzahl - 1);
            else
                for (qint64 k = 1; k < anzahl; ++k) abstände->zählen(zeit(k) - zeit(k - 1));
        }
        tLetzt = b.tEnde;
        auto wert = [&](qint64 k) { return le::F32(p + k * schritt + 1); };
        b.erst = wert(0);
        b.letzt = wert(anzahl - 1);
        b.n = qint32(anzahl);
        b.arten[size_t(Wertart::Temperatur)] = b.n;
        b.halt = b.tEnde - b.tAnfang;
        b.sMin = tiefst;
        b.sMax = höchst;
        b.tSMin = zeit(kTief);
        b.tSMax = zeit(kHoch);
        b.mittel = summe / double(b.n);
        b.m2 = std::max(0.0, quadrate - summe * summe / double(b.n));
        b.zMin = b.sMin;
        b.zMax = b.sMax;
        b.tZMax = b.tSMax;
        if (schwelle && double(b.sMin) > *schwelle) {
            b.haltÜber = b.halt;
        } else if (schwelle && double(b.sMax) > *schwelle) {
            b.haltÜber = s.haltÜber;
        }
    }

    void abschließen() {
        b.arten[size_t(Wertart::Temperatur)] = b.n;
        if (b.n > 0) {
            b.mittel = summe / b.n;
            b.m2 = std::max(0.0, quadrate - summe * summe / b.n);
        }
        // What the graph draws: the temperatures and the rest that is no gap.
        b.zMin = std::min(b.n > 0 ? b.sMin : Unendlich, zMinSonst);
        b.zMax = b.n > 0 ? b.sMax : -Unendlich;
        b.tZMax = b.tSMax;
        if (zMaxSonst > b.zMax || (zMaxSonst == b.zMax && tZMaxSonst < b.tZMax)) {
            b.zMax = zMaxSonst;
            b.tZMax = tZMaxSonst;
        }
        if (b.n == 0) b.sMin = b.sMax = 0;
    }
};

}  // namespace

void Anhängen(Indexblock& a, const Indexblock& b, std::optional<double> schwelle) {
    // The last record of a holds until the first of b.
    if (WertartVon(a.letzt) == Wertart::Temperatur) {
        const qint64 dauer = std::max<qint64>(0, b.tAnfang - a.tEnde);
        a.halt += dauer;
        if (schwelle && double(a.letzt) > *schwelle) a.haltÜber += dauer;
    }
    a.halt += b.halt;
    a.haltÜber += b.haltÜber;
    a.geordnet = a.geordnet && b.geordnet && b.tAnfang >= a.tEnde;
    a.größterAbstand = std::max(a.größterAbstand, b.größterAbstand);
    a.lückenfrei = a.lückenfrei && b.lückenfrei;
    a.zMin = std::min(a.zMin, b.zMin);
    if (b.zMax > a.zMax) {
        a.zMax = b.zMax;
        a.tZMax = b.tZMax;
    }
    if (b.n > 0) {
        if (a.n == 0) {
            a.sMin = b.sMin;
            a.tSMin = b.tSMin;
            a.sMax = b.sMax;
            a.tSMax = b.tSMax;
            a.mittel = b.mittel;
            a.m2 = b.m2;
        } else {
            if (b.sMin < a.sMin) {
                a.sMin = b.sMin;
                a.tSMin = b.tSMin;
            }
            if (b.sMax > a.sMax) {
                a.sMax = b.sMax;
                a.tSMax = b.tSMax;
            }
            // Two groups joined (Chan et al.).
            const double na = double(a.n), nb = double(b.n), n = na + nb;
            const double d = b.mittel - a.mittel;
            a.mittel += d * nb / n;
            a.m2 += b.m2 + d * d * na * nb / n;
        }
        a.n += b.n;
    }
    for (size_t k = 0; k < a.arten.size(); ++k) a.arten[k] += b.arten[k];
    a.letzt = b.letzt;
    a.tEnde = b.tEnde;
}

bool Auswertindex::bauen(const Messdatei& datei, const std::function<bool()>& weiter, std::optional<double> schwelle,
                         const Blockfolge& folge) {
    *this = Auswertindex{};
    const int geräte = datei.geräte();
    if (geräte < 1 || geräte > 2) return true;
    const qint64 schritte = datei.vorhanden();
    const qint64 anzahlBlöcke = (schritte + Blockschritte - 1) / Blockschritte;
    for (int i = 1; i <= geräte; ++i) {
        stufen_[size_t(i)].resize(1);
        stufen_[size_t(i)][0].reserve(size_t(anzahlBlöcke));
    }

    std::array<Bau, 3> bau;
    Abstände abstände;
    for (Bau& b : bau) b.schwelle = schwelle;
    bau[1].abstände = &abstände;
    bool angehalten = false;
    qint64 gelesen = 0;
    const qint64 schritt = q12::Satzlänge * geräte;
    auto abschließen = [&](const char* daten) {
        for (int i = 1; i <= geräte; ++i) {
            bau[size_t(i)].abschließen();
            stufen_[size_t(i)][0].push_back(bau[size_t(i)].b);
        }
        if (folge) folge(qint64(stufen_[1][0].size()) - 1, daten);
    };
    // Whole blocks a read, few enough that they stay in the processor's
    // cache until they are summed up.
    constexpr qint64 StückSchritte = 64 * Blockschritte;
    for (qint64 von = 1; von <= schritte && !angehalten; von += StückSchritte) {
        if (weiter && von > 1 && !weiter()) {
            angehalten = true;
            break;
        }
        const qint64 bis = std::min(schritte, von + StückSchritte - 1);
        datei.stückeLesen(geräte, von, bis, [&](qint64 n, const char* p, qint64 anzahl) {
            while (anzahl > 0) {
                const qint64 imBlock = (n - 1) % Blockschritte;
                const qint64 stück = std::min(anzahl, Blockschritte - imBlock);
                if (imBlock == 0 && (stück == Blockschritte || n + stück - 1 == schritte)) {
                    std::array<Satzsummen, 2> summen;
                    // The bytes after a block that is not the piece's last are there.
                    if (stück >= 4) summen = BlockSummieren(p, geräte, stück, anzahl > stück, schwelle);
                    for (int i = 1; i <= geräte; ++i)
                        bau[size_t(i)].ganz(p + q12::Satzlänge * (i - 1), stück, schritt, stück >= 4 ? &summen[size_t(i - 1)] : nullptr);
                    for (int i = 1; i <= geräte; ++i) stufen_[size_t(i)][0].push_back(bau[size_t(i)].b);
                    if (folge) folge(qint64(stufen_[1][0].size()) - 1, p);
                } else {
                    for (int i = 1; i <= geräte; ++i) {
                        if (imBlock == 0) bau[size_t(i)].anfangen();
                        bau[size_t(i)].sammeln(p + q12::Satzlänge * (i - 1), stück, schritt);
                    }
                    if ((n + stück - 1) % Blockschritte == 0 || n + stück - 1 == schritte) abschließen(nullptr);
                }
                n += stück;
                p += stück * schritt;
                anzahl -= stück;
                gelesen = n - 1;
            }
            return true;
        });
        // A file that shrank while it was read: what was read.
        if (gelesen < bis) break;
    }
    if (angehalten) {
        *this = Auswertindex{};
        return false;
    }
    if (gelesen % Blockschritte != 0 && gelesen < schritte) abschließen(nullptr);
    geräte_ = geräte;
    schritte_ = gelesen;
    regelabstand_ = abstände.median();
    schwelle_ = schwelle;
    pyramideBauen();
    return true;
}

void Auswertindex::pyramideBauen() {
    for (int i = 1; i <= geräte_; ++i) {
        auto& stufen = stufen_[size_t(i)];
        while (stufen.back().size() > size_t(Fächer)) {
            const std::vector<Indexblock>& unten = stufen.back();
            std::vector<Indexblock> oben;
            oben.reserve((unten.size() + Fächer - 1) / Fächer);
            for (size_t k = 0; k < unten.size(); k += Fächer) {
                Indexblock knoten = unten[k];
                for (size_t j = k + 1; j < std::min(unten.size(), k + size_t(Fächer)); ++j) Anhängen(knoten, unten[j], schwelle_);
                oben.push_back(knoten);
            }
            stufen.push_back(std::move(oben));
        }
    }
}

std::optional<float> Auswertindex::höchst(const Messdatei& datei, int gerät) const { return extrem(datei, gerät, true); }
std::optional<float> Auswertindex::tiefst(const Messdatei& datei, int gerät) const { return extrem(datei, gerät, false); }

// From the blocks; a block whose extreme is no plain value (7000 and up, or
// no number) is read record by record.
std::optional<float> Auswertindex::extrem(const Messdatei& datei, int gerät, bool höchste) const {
    std::optional<float> wert;
    auto nehmen = [&](float v) {
        if (!(v >= -300.0f) || !std::isfinite(v) || (höchste && v >= 7000)) return;
        if (!wert || (höchste ? v > *wert : v < *wert)) wert = v;
    };
    for (qint64 b = 0; b < blöcke(); ++b) {
        const Indexblock& k = block(gerät, b);
        if (k.zMin > k.zMax) continue;
        const float z = höchste ? k.zMax : k.zMin;
        if (std::isfinite(z) && (!höchste || z < 7000)) {
            nehmen(z);
            continue;
        }
        datei.schritteLesen(geräte_, erster(b), letzter(b), [&](qint64, const char* p) {
            nehmen(le::F32(p + q12::Satzlänge * (gerät - 1) + 1));
            return true;
        });
    }
    return wert;
}

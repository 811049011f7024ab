#include "core/files/Auswertindex.h"

#include <cmath>
#include <limits>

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
    Abstände() : zahl_(Fächer, 0) {}
    void zählen(qint64 d) {
        if (d < 0) return;
        ++zahl_[size_t(fach(d))];
        ++gesamt_;
    }
    qint64 median() const {
        if (gesamt_ == 0) return 0;
        qint64 summe = 0;
        for (int f = 0; f < Fächer; ++f)
            if ((summe += qint64(zahl_[size_t(f)])) * 2 >= gesamt_) return wert(f);
        return 0;
    }

private:
    static constexpr int Genau = 4096, Stufe = 2048, Fächer = Genau + 36 * Stufe;
    static int fach(qint64 d) {
        if (d < Genau) return int(d);
        const int e = std::min(36, 64 - __builtin_clzll(quint64(d)) - 12);   // d >> e lies in 2048..4095
        return Genau + (e - 1) * Stufe + int((d >> e) - Stufe);
    }
    static qint64 wert(int f) {
        if (f < Genau) return f;
        const int e = (f - Genau) / Stufe + 1;
        return qint64((f - Genau) % Stufe + Stufe) << e;
    }
    std::vector<quint32> zahl_;
    qint64 gesamt_ = 0;
};

struct Bau {
    Indexblock b;
    bool leer = true;
    qint64 tVor = 0;
    qint64 tLetzt = -1;   // the device's last record before this block
    bool vorTemperatur = false;
    double summe = 0, quadrate = 0;
    // What is no plain temperature below 7000: codes, gaps, others.
    float zMinSonst = Unendlich, zMaxSonst = -Unendlich;
    qint64 tZMaxSonst = 0;

    void anfangen() {
        b = Indexblock{};
        b.sMin = Unendlich;
        b.sMax = -Unendlich;
        leer = true;
        vorTemperatur = false;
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
    }

    // anzahl records from p on, schritt bytes apart.
    void sammeln(const char* p, qint64 anzahl, qint64 schritt) {
        if (leer) {
            b.tAnfang = q12::TagMs * static_cast<unsigned char>(p[0]) + le::I32(p + 5);
            b.erst = le::F32(p + 1);
            tVor = b.tAnfang;
            if (tLetzt >= 0) b.größterAbstand = std::max<qint64>(0, b.tAnfang - tLetzt);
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
            // Each temperature holds until the next record.
            if (vorTemperatur) b.halt += std::max<qint64>(0, t - tVor);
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

bool Auswertindex::bauen(const Messdatei& datei, const std::function<bool()>& weiter) {
    *this = Auswertindex{};
    const int geräte = datei.geräte();
    if (geräte < 1 || geräte > 2) return true;
    const qint64 schritte = datei.vorhanden();
    const qint64 anzahlBlöcke = (schritte + Blockschritte - 1) / Blockschritte;
    for (int i = 1; i <= geräte; ++i) blöcke_[size_t(i)].reserve(size_t(anzahlBlöcke));

    std::array<Bau, 3> bau;
    Abstände abstände;
    qint64 tSchritt = -1;
    bool angehalten = false;
    qint64 gelesen = 0;
    const qint64 schritt = q12::Satzlänge * geräte;
    auto abschließen = [&] {
        for (int i = 1; i <= geräte; ++i) {
            bau[size_t(i)].abschließen();
            blöcke_[size_t(i)].push_back(bau[size_t(i)].b);
        }
    };
    datei.stückeLesen(geräte, 1, schritte, [&](qint64 n, const char* p, qint64 anzahl) {
        if (weiter && n > 1 && !weiter()) {
            angehalten = true;
            return false;
        }
        while (anzahl > 0) {
            const qint64 imBlock = (n - 1) % Blockschritte;
            const qint64 stück = std::min(anzahl, Blockschritte - imBlock);
            for (int i = 1; i <= geräte; ++i) {
                if (imBlock == 0) bau[size_t(i)].anfangen();
                bau[size_t(i)].sammeln(p + q12::Satzlänge * (i - 1), stück, schritt);
            }
            // The steps' spacing, by the stamps of device 1.
            const char* q = p;
            for (qint64 k = 0; k < stück; ++k, q += schritt) {
                const qint64 t = SatzzeitMs(q);
                if (tSchritt >= 0) abstände.zählen(t - tSchritt);
                tSchritt = t;
            }
            n += stück;
            p += stück * schritt;
            anzahl -= stück;
            gelesen = n - 1;
            if (gelesen % Blockschritte == 0 || gelesen == schritte) abschließen();
        }
        return true;
    });
    if (angehalten) {
        *this = Auswertindex{};
        return false;
    }
    // A file that shrank while it was read: what was read.
    if (gelesen % Blockschritte != 0 && gelesen < schritte) abschließen();
    geräte_ = geräte;
    schritte_ = gelesen;
    regelabstand_ = abstände.median();
    return true;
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

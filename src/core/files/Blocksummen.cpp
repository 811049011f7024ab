#include "core/files/Blocksummen.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <immintrin.h>
#include <limits>
#include <utility>

#include "core/files/Binary.h"
#include "core/files/StandardFormat.h"

// GCC 12 takes the undefined upper lanes that its AVX-512 intrinsics start
// from for uninitialised values.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// Named, as the build puts several files into one unit.
namespace blocksummen {

constexpr qint64 Satz = q12::Satzlänge;
constexpr float Unendlich = std::numeric_limits<float>::infinity();
constexpr qint64 Viel = std::numeric_limits<qint64>::max();

using I4 = qint32 __attribute__((vector_size(16)));

// Vectors of L lanes (8 in AVX2's registers, 16 in AVX-512's); the
// compiler splits them where the registers are narrower.
template <int L>
struct Bahnen {
    typedef float F __attribute__((vector_size(4 * L)));
    typedef qint32 I __attribute__((vector_size(4 * L)));
    typedef quint32 U __attribute__((vector_size(4 * L)));
    typedef double D __attribute__((vector_size(4 * L)));   // L / 2 of them
};

// Where each lane k of a shuffle takes its element from (a's lanes 0 to
// L - 1, b's from L on): the unpack instructions, within each 16 bytes.
template <int L>
struct Unten32 {
    static constexpr int von(int k) { return 4 * (k / 4) + (k % 4) / 2 + (k % 2) * L; }
};
template <int L>
struct Oben32 {
    static constexpr int von(int k) { return 4 * (k / 4) + 2 + (k % 4) / 2 + (k % 2) * L; }
};
template <int L>
struct Unten64 {
    static constexpr int von(int k) { return 4 * (k / 4) + k % 2 + ((k % 4) / 2) * L; }
};
template <int L>
struct Oben64 {
    static constexpr int von(int k) { return 4 * (k / 4) + 2 + k % 2 + ((k % 4) / 2) * L; }
};
// Each lane from G lanes before it, across from a into b.
template <int L, int G>
struct Zurück {
    static constexpr int von(int k) { return L - G + k; }
};
template <int Ab>
struct Ab_ {
    static constexpr int von(int k) { return Ab + k; }
};

// Vectors passed by reference throughout: a function compiled for any
// x86-64 must not pass wide vectors in registers.
template <typename M, typename V, typename W, size_t... K>
[[gnu::always_inline]] inline void Mischen(V& aus, const W& a, const W& b, std::index_sequence<K...>) {
    aus = __builtin_shufflevector(a, b, M::von(int(K))...);
}
template <typename M, int N, typename V, typename W>
[[gnu::always_inline]] inline void Mischen(V& aus, const W& a, const W& b) {
    Mischen<M>(aus, a, b, std::make_index_sequence<size_t(N)>{});
}

// The 16 bytes from a record's value on: value, time of day, emissivity and
// the next record's day.
[[gnu::always_inline]] inline I4 Laden(const char* satz) {
    I4 x;
    std::memcpy(&x, satz + 1, sizeof x);
    return x;
}

// Records j, j + 4, j + 8, ... of a group of L, each in its 16 bytes.
template <int L>
[[gnu::always_inline]] inline void Vierer(typename Bahnen<L>::I& aus, const char* q, qint64 schritt) {
    using I8 = typename Bahnen<8>::I;
    if constexpr (L == 4) {
        aus = Laden(q);
    } else if constexpr (L == 8) {
        Mischen<Ab_<0>, 8>(aus, Laden(q), Laden(q + 4 * schritt));
    } else {
        I8 a;
        Mischen<Ab_<0>, 8>(a, Laden(q), Laden(q + 4 * schritt));
        I8 b;
        Mischen<Ab_<0>, 8>(b, Laden(q + 8 * schritt), Laden(q + 12 * schritt));
        Mischen<Ab_<0>, 16>(aus, a, b);
    }
}

// A group of L records transposed: lane k holds record k's value, time of
// day and (e) the day of record k + 1.
template <int L>
[[gnu::always_inline]] inline void Gruppe(const char* q, qint64 schritt, typename Bahnen<L>::F* w, typename Bahnen<L>::I* m,
                                          typename Bahnen<L>::I* e) {
    using I = typename Bahnen<L>::I;
    I a0, a1, a2, a3, u01, u23;
    Vierer<L>(a0, q, schritt);
    Vierer<L>(a1, q + schritt, schritt);
    Vierer<L>(a2, q + 2 * schritt, schritt);
    Vierer<L>(a3, q + 3 * schritt, schritt);
    Mischen<Unten32<L>, L>(u01, a0, a1);
    Mischen<Unten32<L>, L>(u23, a2, a3);
    if (w) {
        I wi;
        Mischen<Unten64<L>, L>(wi, u01, u23);
        std::memcpy(w, &wi, sizeof wi);
    }
    if (m) Mischen<Oben64<L>, L>(*m, u01, u23);
    if (e) {
        I o01, o23;
        Mischen<Oben32<L>, L>(o01, a0, a1);
        Mischen<Oben32<L>, L>(o23, a2, a3);
        Mischen<Unten64<L>, L>(*e, o01, o23);
    }
}

// The lower and the upper half of the lanes in double precision (element by
// element, which the compiler makes one conversion each).
template <int L, size_t... K>
[[gnu::always_inline]] inline void Doppelt(typename Bahnen<L>::D& a, typename Bahnen<L>::D& b, const typename Bahnen<L>::F& w,
                                           std::index_sequence<K...>) {
    a = typename Bahnen<L>::D{double(w[K])...};
    b = typename Bahnen<L>::D{double(w[L / 2 + K])...};
}

template <int L>
[[gnu::always_inline]] inline void Breit(typename Bahnen<L>::F& aus, float v) {
    aus = typename Bahnen<L>::F{} + v;
}

// A device's sums while the walk goes on; records counted from 0 over both
// devices.
struct Stand {
    float tiefst = Unendlich, höchst = -Unendlich;
    qint64 satzTief = Viel, satzHoch = Viel;
    double summe = 0, quadrate = 0;
    qint64 abstandMin = Viel, abstandMax = -Viel;
    qint64 haltÜber = 0;
    bool andererTag = false;

    void tiefer(float v, qint64 satz) {
        if (v < tiefst || (v == tiefst && satz < satzTief)) {
            tiefst = v;
            satzTief = satz;
        }
    }
    void höher(float v, qint64 satz) {
        if (v > höchst || (v == höchst && satz < satzHoch)) {
            höchst = v;
            satzHoch = satz;
        }
    }
};

// What the lanes gathered: lane j of group k holds record L k + j, of
// device j % G.
template <int L>
struct Bahnwerte {
    float tiefst[L], höchst[L];
    qint32 gruppeTief[L], gruppeHoch[L];
    double summe[L], quadrate[L];
    qint32 abstandMin[L], abstandMax[L];
    qint32 tagFalsch[L];   // byte 2: a day other than the device's first
    qint32 haltÜber[L];    // ms from the records above the threshold to the next
};

// Set for the walk: each device's first day, and the times before the
// first group (each device's first spacing taken as its second, in
// unsigned arithmetic; what wraps round is found by the spacings' sum).
template <int G, int L>
struct Anfang {
    unsigned char tag[2];
    qint32 tagSoll[L];   // lane j compares the day of the record after its own, device (j + 1) % G's
    quint32 msVor[L];
    qint32 ohneLetzte[L];   // the day mask of a group that ends the block
    // The threshold as the float that the values exceed just when they
    // exceed it (the largest at or below it); none: nothing exceeds it.
    float schwelle = Unendlich;
    Anfang(const char* p, std::optional<double> s) {
        if (s) {
            schwelle = float(*s);
            if (double(schwelle) > *s) schwelle = std::nextafter(schwelle, -Unendlich);
        }
        tag[0] = static_cast<unsigned char>(p[0]);
        tag[1] = static_cast<unsigned char>(p[(G - 1) * Satz]);
        for (int j = 0; j < L; ++j) {
            tagSoll[j] = qint32(tag[(j + 1) % G]) << 16;
            msVor[j] = 0;
            ohneLetzte[j] = j == L - 1 ? 0 : 0xFF0000;
        }
        for (int j = 0; j < G; ++j) msVor[L - G + j] = 2 * quint32(le::I32(p + j * Satz + 5)) - quint32(le::I32(p + (j + G) * Satz + 5));
    }
};

// The walk in vectors any width of register takes: two walks over the
// block, which the first brings into the nearest cache, the values, then
// the times; each keeps its sums in registers.
template <int G, int L>
[[gnu::always_inline]] inline void Durchlaufen(const char* p, qint64 gruppen, qint64 sätze, const Anfang<G, L>& anfang, Bahnwerte<L>& aus) {
    using F = typename Bahnen<L>::F;
    using I = typename Bahnen<L>::I;
    using U = typename Bahnen<L>::U;
    using D = typename Bahnen<L>::D;
    F tiefst, höchst;
    Breit<L>(tiefst, Unendlich);
    Breit<L>(höchst, -Unendlich);
    I gruppeTief = {}, gruppeHoch = {};
    D summeA = {}, summeB = {}, quadrateA = {}, quadrateB = {};
    const char* q = p;
    for (qint64 k = 0; k < gruppen; ++k, q += L * Satz) {
        F w;
        Gruppe<L>(q, Satz, &w, nullptr, nullptr);
        // Extremes and where each lane found them first; a value that is no
        // number takes neither and shows in the sum.
        const I gruppe = qint32(k) + I{};
        const I tiefer = w < tiefst, höher = w > höchst;
        tiefst = tiefer ? w : tiefst;
        höchst = höher ? w : höchst;
        gruppeTief = tiefer ? gruppe : gruppeTief;
        gruppeHoch = höher ? gruppe : gruppeHoch;
        D wa, wb;
        Doppelt<L>(wa, wb, w, std::make_index_sequence<size_t(L / 2)>{});
        summeA += wa;
        summeB += wb;
        quadrateA += wa * wa;
        quadrateB += wb * wb;
    }

    // The spacings to each record's predecessor of the same device (G lanes
    // back), and the days in byte 2 of each lane; the last lane of a group
    // that ends the block sees the day after it, which is none of its
    // business.
    const qint32 groß = std::numeric_limits<qint32>::max(), klein = std::numeric_limits<qint32>::min();
    I abstandMin = groß + I{}, abstandMax = klein + I{}, tagFalsch = {}, tagSoll, ohneLetzte;
    U msVor;
    std::memcpy(&tagSoll, anfang.tagSoll, sizeof tagSoll);
    std::memcpy(&ohneLetzte, anfang.ohneLetzte, sizeof ohneLetzte);
    std::memcpy(&msVor, anfang.msVor, sizeof msVor);
    const I tagMaske = 0xFF0000 + I{};
    const qint64 bisLetzte = gruppen * L == sätze ? gruppen - 1 : gruppen;
    // The time from a record above the threshold to the next one of its
    // device: each lane adds its spacing where the record G lanes back
    // was above.
    F schwelle;
    Breit<L>(schwelle, anfang.schwelle);
    I über = {}, haltÜber = {};
    q = p;
    for (qint64 k = 0; k < gruppen; ++k, q += L * Satz) {
        F w;
        I mi, e;
        Gruppe<L>(q, Satz, &w, &mi, &e);
        const U m = (U)mi;
        U vor;
        Mischen<Zurück<L, G>, L>(vor, msVor, m);
        const I d = (I)(m - vor);
        abstandMin = d < abstandMin ? d : abstandMin;
        abstandMax = d > abstandMax ? d : abstandMax;
        msVor = m;
        tagFalsch |= (e ^ tagSoll) & *(k < bisLetzte ? &tagMaske : &ohneLetzte);
        const I jetzt = w > schwelle;
        I vorÜber;
        Mischen<Zurück<L, G>, L>(vorÜber, über, jetzt);
        haltÜber += d & vorÜber;
        über = jetzt;
    }
    for (int j = 0; j < L; ++j) {
        aus.tiefst[j] = tiefst[j];
        aus.höchst[j] = höchst[j];
        aus.gruppeTief[j] = gruppeTief[j];
        aus.gruppeHoch[j] = gruppeHoch[j];
        aus.summe[j] = j < L / 2 ? summeA[j] : summeB[j - L / 2];
        aus.quadrate[j] = j < L / 2 ? quadrateA[j] : quadrateB[j - L / 2];
        aus.abstandMin[j] = abstandMin[j];
        aus.abstandMax[j] = abstandMax[j];
        aus.tagFalsch[j] = tagFalsch[j];
        aus.haltÜber[j] = haltÜber[j];
    }
}

#define BLOCKSUMMEN_AVX512 "avx512f,avx512vl,avx512bw,avx512dq,avx2,fma"

// Records j, j + 4, j + 8 and j + 12 of a group of 16, each in its 16 bytes.
// At the end of the records (rest of them from q on) those past it are left
// out and the last one's bytes after it are not read: masked loads never
// touch what they leave out.
__attribute__((target(BLOCKSUMMEN_AVX512), always_inline)) inline __m128i Satz512(const char* q, int j, qint64 rest) {
    const char* p = q + j * Satz + 1;
    if (rest > 16) return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __mmask16 maske = j < rest - 1 ? 0xFFFF : j == rest - 1 ? 0x03FF : 0;
    return _mm_maskz_loadu_epi8(maske, p);
}
__attribute__((target(BLOCKSUMMEN_AVX512), always_inline)) inline __m512i Vierer512(const char* q, qint64 rest = 17) {
    __m512i a = _mm512_castsi128_si512(Satz512(q, 0, rest));
    a = _mm512_inserti32x4(a, Satz512(q, 4, rest), 1);
    a = _mm512_inserti32x4(a, Satz512(q, 8, rest), 2);
    return _mm512_inserti32x4(a, Satz512(q, 12, rest), 3);
}
// A group of 16 records transposed: values, times of day and the next
// records' days.
__attribute__((target(BLOCKSUMMEN_AVX512), always_inline)) inline void Gruppe512(const char* q, qint64 rest, __m512& w, __m512i& m,
                                                                               __m512i& e) {
    const __m512i a0 = Vierer512(q, rest), a1 = Vierer512(q + Satz, rest - 1), a2 = Vierer512(q + 2 * Satz, rest - 2),
                  a3 = Vierer512(q + 3 * Satz, rest - 3);
    const __m512i u01 = _mm512_unpacklo_epi32(a0, a1), u23 = _mm512_unpacklo_epi32(a2, a3);
    const __m512i o01 = _mm512_unpackhi_epi32(a0, a1), o23 = _mm512_unpackhi_epi32(a2, a3);
    w = _mm512_castsi512_ps(_mm512_unpacklo_epi64(u01, u23));
    m = _mm512_unpackhi_epi64(u01, u23);
    e = _mm512_unpacklo_epi64(o01, o23);
}

// The same walk in AVX-512's 32 registers, wide enough for values and times
// at once, written out as its instructions: the compiler makes poor code of
// the general vectors at this width.
template <int G>
__attribute__((target(BLOCKSUMMEN_AVX512), always_inline)) inline void Durchlaufen512(const char* p, qint64 gruppen, qint64 sätze,
                                                                                    bool dahinter, const Anfang<G, 16>& anfang,
                                                                                    Bahnwerte<16>& aus) {
    __m512 tiefst = _mm512_set1_ps(Unendlich), höchst = _mm512_set1_ps(-Unendlich);
    __m512i gruppeTief = _mm512_setzero_si512(), gruppeHoch = gruppeTief, gruppe = gruppeTief;
    __m512d summeA = _mm512_setzero_pd(), summeB = summeA, quadrateA = summeA, quadrateB = summeA;
    __m512i abstandMin = _mm512_set1_epi32(std::numeric_limits<qint32>::max());
    __m512i abstandMax = _mm512_set1_epi32(std::numeric_limits<qint32>::min());
    __m512i tagFalsch = _mm512_setzero_si512();
    const __m512i tagSoll = _mm512_loadu_si512(anfang.tagSoll), tagMaske = _mm512_set1_epi32(0xFF0000);
    const __m512i ohneLetzte = _mm512_loadu_si512(anfang.ohneLetzte), eins = _mm512_set1_epi32(1);
    __m512i msVor = _mm512_loadu_si512(anfang.msVor);
    // From the lanes of msVor and m one after the other, each lane's G back.
    const __m512i zurück = _mm512_setr_epi32(16 - G, 17 - G, 18 - G, 19 - G, 20 - G, 21 - G, 22 - G, 23 - G, 24 - G, 25 - G, 26 - G,
                                             27 - G, 28 - G, 29 - G, 30 - G, 31 - G);
    const qint64 bisLetzte = gruppen * 16 == sätze ? gruppen - 1 : gruppen;
    // The time from a record above the threshold to the next one of its
    // device: each lane adds its spacing where the record G lanes back
    // was above.
    const __m512 schwelle = _mm512_set1_ps(anfang.schwelle);
    __m512i haltÜber = _mm512_setzero_si512();
    unsigned über = 0;
    const char* q = p;
    for (qint64 k = 0; k < gruppen; ++k, q += 16 * Satz) {
        __m512 w;
        __m512i m, e;
        // The last group of records that end the block reads nothing after them.
        Gruppe512(q, dahinter ? 17 : sätze - 16 * k, w, m, e);

        const __mmask16 tiefer = _mm512_cmp_ps_mask(w, tiefst, _CMP_LT_OQ), höher = _mm512_cmp_ps_mask(w, höchst, _CMP_GT_OQ);
        tiefst = _mm512_mask_mov_ps(tiefst, tiefer, w);
        höchst = _mm512_mask_mov_ps(höchst, höher, w);
        gruppeTief = _mm512_mask_mov_epi32(gruppeTief, tiefer, gruppe);
        gruppeHoch = _mm512_mask_mov_epi32(gruppeHoch, höher, gruppe);
        gruppe = _mm512_add_epi32(gruppe, eins);
        const __m512d wa = _mm512_cvtps_pd(_mm512_castps512_ps256(w));
        const __m512d wb = _mm512_cvtps_pd(_mm256_castpd_ps(_mm512_extractf64x4_pd(_mm512_castps_pd(w), 1)));
        summeA = _mm512_add_pd(summeA, wa);
        summeB = _mm512_add_pd(summeB, wb);
        quadrateA = _mm512_fmadd_pd(wa, wa, quadrateA);
        quadrateB = _mm512_fmadd_pd(wb, wb, quadrateB);

        const __m512i d = _mm512_sub_epi32(m, _mm512_permutex2var_epi32(msVor, zurück, m));
        abstandMin = _mm512_min_epi32(abstandMin, d);
        abstandMax = _mm512_max_epi32(abstandMax, d);
        msVor = m;
        // tagFalsch | ((e ^ tagSoll) & maske)
        tagFalsch = _mm512_ternarylogic_epi32(tagFalsch, _mm512_xor_si512(e, tagSoll), k < bisLetzte ? tagMaske : ohneLetzte, 0xF8);
        const unsigned jetzt = _mm512_cmp_ps_mask(w, schwelle, _CMP_GT_OQ);
        const __mmask16 vorÜber = __mmask16((jetzt << G) | (über >> (16 - G)));
        haltÜber = _mm512_mask_add_epi32(haltÜber, vorÜber, haltÜber, d);
        über = jetzt;
    }
    _mm512_storeu_ps(aus.tiefst, tiefst);
    _mm512_storeu_ps(aus.höchst, höchst);
    _mm512_storeu_si512(aus.gruppeTief, gruppeTief);
    _mm512_storeu_si512(aus.gruppeHoch, gruppeHoch);
    _mm512_storeu_pd(aus.summe, summeA);
    _mm512_storeu_pd(aus.summe + 8, summeB);
    _mm512_storeu_pd(aus.quadrate, quadrateA);
    _mm512_storeu_pd(aus.quadrate + 8, quadrateB);
    _mm512_storeu_si512(aus.abstandMin, abstandMin);
    _mm512_storeu_si512(aus.abstandMax, abstandMax);
    _mm512_storeu_si512(aus.tagFalsch, tagFalsch);
    _mm512_storeu_si512(aus.haltÜber, haltÜber);
}

// Across the lanes and the tail, and the verdict.
template <int G, int L>
[[gnu::always_inline]] inline std::array<Satzsummen, 2> Zusammenfassen(const char* p, qint64 schritte, qint64 gruppen,
                                                                       const Anfang<G, L>& anfang, const Bahnwerte<L>& b) {
    const qint64 sätze = schritte * G;
    auto ms = [&](qint64 satz) { return le::I32(p + satz * Satz + 5); };
    std::array<Stand, 2> stand{};
    for (int j = 0; j < L; ++j) {
        Stand& s = stand[size_t(j % G)];
        if (gruppen > 0) {
            s.tiefer(b.tiefst[j], L * qint64(b.gruppeTief[j]) + j);
            s.höher(b.höchst[j], L * qint64(b.gruppeHoch[j]) + j);
        }
        s.summe += b.summe[j];
        s.quadrate += b.quadrate[j];
        s.abstandMin = std::min<qint64>(s.abstandMin, b.abstandMin[j]);
        s.abstandMax = std::max<qint64>(s.abstandMax, b.abstandMax[j]);
        stand[size_t((j + 1) % G)].andererTag |= (b.tagFalsch[j] & 0xFF0000) != 0;
        s.haltÜber += quint32(b.haltÜber[j]);
    }
    // The tail, one record at a time.
    for (qint64 r = L * gruppen; r < sätze; ++r) {
        Stand& s = stand[size_t(r % G)];
        const char* satz = p + r * Satz;
        const float v = le::F32(satz + 1);
        s.tiefer(v, r);
        s.höher(v, r);
        s.summe += double(v);
        s.quadrate += double(v) * double(v);
        const qint64 t = le::I32(satz + 5);
        const qint64 d = r >= G ? t - ms(r - G) : ms(r + G) - t;
        s.abstandMin = std::min(s.abstandMin, d);
        s.abstandMax = std::max(s.abstandMax, d);
        s.andererTag |= static_cast<unsigned char>(satz[0]) != anfang.tag[r % G];
        if (r >= G && le::F32(satz - G * Satz + 1) > anfang.schwelle) s.haltÜber += d;
    }
    std::array<Satzsummen, 2> aus{};
    for (int i = 0; i < G; ++i) {
        const Stand& s = stand[size_t(i)];
        Satzsummen& a = aus[size_t(i)];
        a.tiefst = s.tiefst;
        a.höchst = s.höchst;
        a.kTief = s.satzTief / G;
        a.kHoch = s.satzHoch / G;
        a.summe = s.summe;
        a.quadrate = s.quadrate;
        a.kleinster = s.abstandMin;
        a.größter = s.abstandMax;
        a.haltÜber = s.haltÜber;
        // Times that never go back from a first one within the day to a
        // last one within it lie all within it, unless they went round
        // the 32 bits on the way: more than their spacings can add up to.
        const qint64 erst = ms(i), letzt = ms(sätze - G + i);
        a.schlicht = s.tiefst >= -300.0f && s.höchst < 7000.0f && !std::isnan(s.summe) && erst >= 0 && letzt < q12::TagMs &&
                     s.abstandMin >= 0 && s.abstandMax * (schritte - 1) < (qint64(1) << 32) - q12::TagMs && !s.andererTag;
    }
    return aus;
}

template <int L>
[[gnu::always_inline]] inline Satzextreme Extreme(const char* p, qint64 anzahl, qint64 schritt) {
    using F = typename Bahnen<L>::F;
    using I = typename Bahnen<L>::I;
    // L records a group, each one's 16-byte load within what follows it:
    // the last record is the tail's.
    const qint64 gruppen = (anzahl - 1) / L;
    F tiefst, höchst;
    Breit<L>(tiefst, Unendlich);
    Breit<L>(höchst, -Unendlich);
    I gruppeHoch = {};
    const char* q = p;
    for (qint64 k = 0; k < gruppen; ++k, q += L * schritt) {
        F w;
        Gruppe<L>(q, schritt, &w, nullptr, nullptr);
        tiefst = w < tiefst ? w : tiefst;
        const I höher = w > höchst;
        höchst = höher ? w : höchst;
        gruppeHoch = höher ? qint32(k) + I{} : gruppeHoch;
    }
    Stand s;
    for (int j = 0; j < L && gruppen > 0; ++j) {
        s.tiefer(tiefst[j], 0);
        s.höher(höchst[j], L * qint64(gruppeHoch[j]) + j);
    }
    for (qint64 r = L * gruppen; r < anzahl; ++r) {
        const float v = le::F32(p + r * schritt + 1);
        s.tiefer(v, r);
        s.höher(v, r);
    }
    // Nothing but values that are no number: the first, as a walk that
    // starts from it keeps it.
    const float erster = le::F32(p + 1);
    if (s.satzHoch == Viel) return {erster, erster, 0};
    return {s.tiefst, s.höchst, s.satzHoch};
}

// A block's records cut in two for each device at its step schnitt: the
// extremes before and from it, in one walk for both devices, each lane
// taking its record to one side or the other.
template <int G, int L>
[[gnu::always_inline]] inline Zweiteilung Zweiteilen(const char* p, qint64 schritte, const std::array<qint64, 2>& schnitt, qint64 gruppen) {
    using F = typename Bahnen<L>::F;
    using I = typename Bahnen<L>::I;
    F vornTief, vornHoch, hintenTief, hintenHoch;
    Breit<L>(vornTief, Unendlich);
    Breit<L>(vornHoch, -Unendlich);
    Breit<L>(hintenTief, Unendlich);
    Breit<L>(hintenHoch, -Unendlich);
    I vornGruppe = {}, hintenGruppe = {}, schritt, grenze;
    for (int j = 0; j < L; ++j) {
        schritt[j] = j / G;
        grenze[j] = qint32(schnitt[size_t(j % G)]);
    }
    const qint32 jeGruppe = L / G;
    const char* q = p;
    for (qint64 k = 0; k < gruppen; ++k, q += L * Satz) {
        F w;
        Gruppe<L>(q, Satz, &w, nullptr, nullptr);
        const I gruppe = qint32(k) + I{};
        const I vorn = schritt < grenze;
        const I vt = vorn & (w < vornTief), vh = vorn & (w > vornHoch);
        const I ht = ~vorn & (w < hintenTief), hh = ~vorn & (w > hintenHoch);
        vornTief = vt ? w : vornTief;
        vornHoch = vh ? w : vornHoch;
        vornGruppe = vh ? gruppe : vornGruppe;
        hintenTief = ht ? w : hintenTief;
        hintenHoch = hh ? w : hintenHoch;
        hintenGruppe = hh ? gruppe : hintenGruppe;
        schritt += jeGruppe;
    }
    Stand vorn[2], hinten[2];
    for (int j = 0; j < L && gruppen > 0; ++j) {
        const qint64 satz = L * qint64(vornGruppe[j]) + j, satzHinten = L * qint64(hintenGruppe[j]) + j;
        vorn[j % G].tiefer(vornTief[j], 0);
        vorn[j % G].höher(vornHoch[j], satz);
        hinten[j % G].tiefer(hintenTief[j], 0);
        hinten[j % G].höher(hintenHoch[j], satzHinten);
    }
    for (qint64 r = L * gruppen; r < schritte * G; ++r) {
        const float v = le::F32(p + r * Satz + 1);
        Stand& s = r / G < schnitt[size_t(r % G)] ? vorn[r % G] : hinten[r % G];
        s.tiefer(v, 0);
        s.höher(v, r);
    }
    // A side of nothing but values that are no number: its first, as a
    // walk that starts from it keeps it.
    Zweiteilung aus;
    for (int i = 0; i < G; ++i) {
        const qint64 a = 0, b = std::min(schnitt[size_t(i)], schritte);
        auto nehmen = [&](const Stand& s, qint64 erster) {
            const float v = le::F32(p + (erster * G + i) * Satz + 1);
            if (s.satzHoch == Viel) return Satzextreme{v, v, 0};
            return Satzextreme{s.tiefst, s.höchst, s.satzHoch / G - erster};
        };
        if (b > a) aus.vorn[size_t(i)] = nehmen(vorn[i], a);
        if (schritte > b) aus.hinten[size_t(i)] = nehmen(hinten[i], b);
    }
    return aus;
}

// Groups of L whose 16-byte loads stay within the records, or may read the
// few bytes after them: the rest is the tail's.
inline qint64 Gruppen(qint64 sätze, int L, bool dahinterLesbar) { return dahinterLesbar ? sätze / L : (sätze - 1) / L; }

template <int G, int L>
[[gnu::always_inline]] inline std::array<Satzsummen, 2> Summieren(const char* p, qint64 schritte, bool dahinter,
                                                                  std::optional<double> schwelle) {
    const qint64 gruppen = Gruppen(schritte * G, L, dahinter);
    const Anfang<G, L> anfang(p, schwelle);
    Bahnwerte<L> b;
    Durchlaufen<G, L>(p, gruppen, schritte * G, anfang, b);
    return Zusammenfassen<G, L>(p, schritte, gruppen, anfang, b);
}

template <int L>
[[gnu::always_inline]] inline std::array<Satzsummen, 2> Summieren(const char* p, int geräte, qint64 schritte, bool dahinter,
                                                                  std::optional<double> schwelle) {
    return geräte == 2 ? Summieren<2, L>(p, schritte, dahinter, schwelle) : Summieren<1, L>(p, schritte, dahinter, schwelle);
}

template <int G>
__attribute__((target(BLOCKSUMMEN_AVX512), always_inline)) inline std::array<Satzsummen, 2> Summieren512(const char* p, qint64 schritte,
                                                                                                      bool dahinter,
                                                                                                      std::optional<double> schwelle) {
    // Whole groups to the end: the last one's loads are masked.
    const qint64 gruppen = schritte * G / 16;
    const Anfang<G, 16> anfang(p, schwelle);
    Bahnwerte<16> b;
    Durchlaufen512<G>(p, gruppen, schritte * G, dahinter, anfang, b);
    return Zusammenfassen<G, 16>(p, schritte, gruppen, anfang, b);
}

__attribute__((target(BLOCKSUMMEN_AVX512))) std::array<Satzsummen, 2> MitAvx512(const char* p, int geräte, qint64 schritte,
                                                                                  bool dahinter, std::optional<double> schwelle) {
    return geräte == 2 ? Summieren512<2>(p, schritte, dahinter, schwelle) : Summieren512<1>(p, schritte, dahinter, schwelle);
}
__attribute__((target("avx2,fma"))) std::array<Satzsummen, 2> MitAvx2(const char* p, int geräte, qint64 schritte, bool dahinter,
                                                                     std::optional<double> schwelle) {
    return Summieren<8>(p, geräte, schritte, dahinter, schwelle);
}
std::array<Satzsummen, 2> Ohne(const char* p, int geräte, qint64 schritte, bool dahinter, std::optional<double> schwelle) {
    return Summieren<4>(p, geräte, schritte, dahinter, schwelle);
}

__attribute__((target(BLOCKSUMMEN_AVX512))) Satzextreme ExtremeMitAvx512(const char* p, qint64 anzahl, qint64 schritt) {
    return Extreme<16>(p, anzahl, schritt);
}
__attribute__((target("avx2,fma"))) Satzextreme ExtremeMitAvx2(const char* p, qint64 anzahl, qint64 schritt) {
    return Extreme<8>(p, anzahl, schritt);
}
Satzextreme ExtremeOhne(const char* p, qint64 anzahl, qint64 schritt) { return Extreme<4>(p, anzahl, schritt); }

// One side of a cut block from its lanes (those of device i of G): the
// highest, and of the lanes that hold it the earliest record; a side of
// nothing but values that are no number takes its first value.
__attribute__((target(BLOCKSUMMEN_AVX512), always_inline)) inline Satzextreme Seite512(const char* p, int G, int i, __mmask16 gerät,
                                                                                     const __m512& tief, const __m512& hoch,
                                                                                     const __m512i& sätze, qint64 erster) {
    const float h = _mm512_mask_reduce_max_ps(gerät, hoch);
    if (!(h > -Unendlich)) {
        const float v = le::F32(p + (erster * G + i) * Satz + 1);
        return Satzextreme{v, v, 0};
    }
    const __mmask16 dort = _mm512_mask_cmp_ps_mask(gerät, hoch, _mm512_set1_ps(h), _CMP_EQ_OQ);
    const qint64 r = _mm512_mask_reduce_min_epi32(dort, sätze);
    return Satzextreme{_mm512_mask_reduce_min_ps(gerät, tief), h, r / G - erster};
}

// The cut block in AVX-512, each side's lanes chosen by mask, the last
// group's lanes past the records left out.
template <int G>
__attribute__((target(BLOCKSUMMEN_AVX512), always_inline)) inline Zweiteilung Zweiteilen512(const char* p, qint64 schritte,
                                                                                          const std::array<qint64, 2>& schnitt) {
    const qint64 sätze = schritte * G;
    __m512 vornTief = _mm512_set1_ps(Unendlich), vornHoch = _mm512_set1_ps(-Unendlich), hintenTief = vornTief, hintenHoch = vornHoch;
    __m512i vornSatz = _mm512_setzero_si512(), hintenSatz = vornSatz;
    __m512i satz = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    // Lane j's records of device j % G lie before the cut below this.
    alignas(64) qint32 grenzen[16];
    for (int j = 0; j < 16; ++j) grenzen[j] = qint32(schnitt[size_t(j % G)] * G + j % G);
    const __m512i grenze = _mm512_load_si512(grenzen), sechzehn = _mm512_set1_epi32(16), ende = _mm512_set1_epi32(qint32(sätze));
    const char* q = p;
    for (qint64 k = 0; 16 * k < sätze; ++k, q += 16 * Satz) {
        __m512 w;
        __m512i m, e;
        Gruppe512(q, sätze - 16 * k, w, m, e);
        const __mmask16 da = _mm512_cmplt_epi32_mask(satz, ende), vorn = _mm512_mask_cmplt_epi32_mask(da, satz, grenze), hinten = da & ~vorn;
        const __mmask16 vt = _mm512_mask_cmp_ps_mask(vorn, w, vornTief, _CMP_LT_OQ), vh = _mm512_mask_cmp_ps_mask(vorn, w, vornHoch, _CMP_GT_OQ);
        const __mmask16 ht = _mm512_mask_cmp_ps_mask(hinten, w, hintenTief, _CMP_LT_OQ);
        const __mmask16 hh = _mm512_mask_cmp_ps_mask(hinten, w, hintenHoch, _CMP_GT_OQ);
        vornTief = _mm512_mask_mov_ps(vornTief, vt, w);
        vornHoch = _mm512_mask_mov_ps(vornHoch, vh, w);
        vornSatz = _mm512_mask_mov_epi32(vornSatz, vh, satz);
        hintenTief = _mm512_mask_mov_ps(hintenTief, ht, w);
        hintenHoch = _mm512_mask_mov_ps(hintenHoch, hh, w);
        hintenSatz = _mm512_mask_mov_epi32(hintenSatz, hh, satz);
        satz = _mm512_add_epi32(satz, sechzehn);
    }
    Zweiteilung aus;
    for (int i = 0; i < G; ++i) {
        const __mmask16 gerät = G == 1 ? 0xFFFF : i == 0 ? 0x5555 : 0xAAAA;
        const qint64 c = std::min(schnitt[size_t(i)], schritte);
        if (c > 0) aus.vorn[size_t(i)] = Seite512(p, G, i, gerät, vornTief, vornHoch, vornSatz, 0);
        if (c < schritte) aus.hinten[size_t(i)] = Seite512(p, G, i, gerät, hintenTief, hintenHoch, hintenSatz, c);
    }
    return aus;
}

template <int L>
[[gnu::always_inline]] inline Zweiteilung Zweiteilen(const char* p, int geräte, qint64 schritte, const std::array<qint64, 2>& schnitt,
                                                     bool dahinter) {
    const qint64 gruppen = Gruppen(schritte * geräte, L, dahinter);
    return geräte == 2 ? Zweiteilen<2, L>(p, schritte, schnitt, gruppen) : Zweiteilen<1, L>(p, schritte, schnitt, gruppen);
}

__attribute__((target(BLOCKSUMMEN_AVX512))) Zweiteilung ZweiteilenMitAvx512(const char* p, int geräte, qint64 schritte,
                                                                            const std::array<qint64, 2>& schnitt) {
    return geräte == 2 ? Zweiteilen512<2>(p, schritte, schnitt) : Zweiteilen512<1>(p, schritte, schnitt);
}
__attribute__((target("avx2,fma"))) Zweiteilung ZweiteilenMitAvx2(const char* p, int geräte, qint64 schritte,
                                                                  const std::array<qint64, 2>& schnitt, bool dahinter) {
    return Zweiteilen<8>(p, geräte, schritte, schnitt, dahinter);
}
Zweiteilung ZweiteilenOhne(const char* p, int geräte, qint64 schritte, const std::array<qint64, 2>& schnitt, bool dahinter) {
    return Zweiteilen<4>(p, geräte, schritte, schnitt, dahinter);
}

#undef BLOCKSUMMEN_AVX512

Befehlssatz Vorhanden() {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
        return Befehlssatz::Avx512;
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) return Befehlssatz::Avx2;
    return Befehlssatz::X86_64;
}

}  // namespace blocksummen

Befehlssatz BesterBefehlssatz() {
    static const Befehlssatz b = blocksummen::Vorhanden();
    return b;
}

std::array<Satzsummen, 2> BlockSummieren(const char* p, int geräte, qint64 schritte, bool dahinterLesbar, std::optional<double> schwelle,
                                         std::optional<Befehlssatz> mit) {
    switch (mit.value_or(BesterBefehlssatz())) {
        case Befehlssatz::Avx512: return blocksummen::MitAvx512(p, geräte, schritte, dahinterLesbar, schwelle);
        case Befehlssatz::Avx2: return blocksummen::MitAvx2(p, geräte, schritte, dahinterLesbar, schwelle);
        case Befehlssatz::X86_64: break;
    }
    return blocksummen::Ohne(p, geräte, schritte, dahinterLesbar, schwelle);
}

Satzextreme ExtremeSuchen(const char* p, qint64 anzahl, qint64 schritt, std::optional<Befehlssatz> mit) {
    switch (mit.value_or(BesterBefehlssatz())) {
        case Befehlssatz::Avx512: return blocksummen::ExtremeMitAvx512(p, anzahl, schritt);
        case Befehlssatz::Avx2: return blocksummen::ExtremeMitAvx2(p, anzahl, schritt);
        case Befehlssatz::X86_64: break;
    }
    return blocksummen::ExtremeOhne(p, anzahl, schritt);
}

Zweiteilung ZweiteilenSuchen(const char* p, int geräte, qint64 schritte, const std::array<qint64, 2>& schnitt, bool dahinterLesbar,
                             std::optional<Befehlssatz> mit) {
    switch (mit.value_or(BesterBefehlssatz())) {
        case Befehlssatz::Avx512: return blocksummen::ZweiteilenMitAvx512(p, geräte, schritte, schnitt);
        case Befehlssatz::Avx2: return blocksummen::ZweiteilenMitAvx2(p, geräte, schritte, schnitt, dahinterLesbar);
        case Befehlssatz::X86_64: break;
    }
    return blocksummen::ZweiteilenOhne(p, geräte, schritte, schnitt, dahinterLesbar);
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

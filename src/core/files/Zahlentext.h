#pragma once
// Numbers as the table and the exports write them. An export formats millions
// of them: they are written as bytes into a buffer, with no stream, no pattern
// parsed and no memory taken per value, yet each reads as arith::Format writes
// its pattern, so a table and an export of the same file agree. A "." stands
// for the decimal separator; the caller puts in the locale's.

#include <QtGlobal>
#include <cmath>
#include <cstring>

namespace zahlentext {

// Room a number needs at most, width aside.
inline constexpr int Höchstlänge = 32;

// A fixed-point number given in units of its last place (3723456 with 3
// decimals is 3723.456): at least one whole digit, the decimals given, a minus
// only before a value other than zero, padded on the left with blanks to the
// width. Writes from p on and returns the end.
// Inline: a line calls it several times with constant decimals and width.
inline char* Festkomma(char* p, qint64 einheiten, int dezimalen, int breite = 0) {
    static constexpr char Paare[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    // The digits backwards into a small buffer, two per division, then in order.
    char ziffern[24];
    int n = 0;
    const bool minus = einheiten < 0;
    quint64 rest = minus ? quint64(0) - quint64(einheiten) : quint64(einheiten);
    while (rest > 0xFFFFFFFFu) {
        ziffern[n++] = char('0' + rest % 10);
        rest /= 10;
    }
    // 32-bit division from here: what a table needs, and faster.
    quint32 klein = quint32(rest);
    while (klein >= 100) {
        const quint32 paar = klein % 100;
        klein /= 100;
        ziffern[n++] = Paare[2 * paar + 1];
        ziffern[n++] = Paare[2 * paar];
    }
    if (klein >= 10) {
        ziffern[n++] = Paare[2 * klein + 1];
        ziffern[n++] = Paare[2 * klein];
    } else if (klein > 0 || n == 0) {
        ziffern[n++] = char('0' + klein);
    }
    while (n <= dezimalen) ziffern[n++] = '0';
    for (int länge = n + (dezimalen > 0 ? 1 : 0) + (minus ? 1 : 0); länge < breite; ++länge) *p++ = ' ';
    if (minus) *p++ = '-';
    for (int i = n - 1; i >= dezimalen; --i) *p++ = ziffern[i];
    if (dezimalen > 0) {
        *p++ = '.';
        for (int i = dezimalen - 1; i >= 0; --i) *p++ = ziffern[i];
    }
    return p;
}

// The digits of 0 to 999, three each and a fourth byte, so that an export
// copies four at a time and writes the next field over the fourth; one entry
// more so that a copy from within the last one stays in the table.
struct Dreierziffern {
    char ziffern[1001][4];
    constexpr Dreierziffern() : ziffern{} {
        for (int i = 0; i <= 1000; ++i) {
            ziffern[i][0] = char('0' + i / 100 % 10);
            ziffern[i][1] = char('0' + i / 10 % 10);
            ziffern[i][2] = char('0' + i % 10);
            ziffern[i][3] = 0;
        }
    }
};
inline constexpr Dreierziffern Dreier{};

// w (below 1000) in three digits, zeros in front; writes four bytes.
inline char* DreiStellen(char* p, unsigned w) {
    std::memcpy(p, Dreier.ziffern[w], 4);
    return p + 3;
}

// What Festkomma(p, ±betrag, 1, breite) writes, with punkt for the ".", for
// the tenths of a temperature: below 10,000.0 from the table, in 32 bits
// and without a division loop. Writes up to four bytes beyond what it
// returns.
inline char* Zehntelzahl(char* p, quint32 betrag, bool minus, int breite, char punkt) {
    if (betrag >= 100000) {
        char* ende = Festkomma(p, minus ? -qint64(betrag) : qint64(betrag), 1, breite);
        ende[-2] = punkt;
        return ende;
    }
    const unsigned ganz = betrag / 10, rest = betrag % 10;
    const int stellen = ganz >= 1000 ? 4 : ganz >= 100 ? 3 : ganz >= 10 ? 2 : 1;
    for (int länge = stellen + 2 + (minus ? 1 : 0); länge < breite; ++länge) *p++ = ' ';
    if (minus) *p++ = '-';
    if (stellen == 4) {
        *p++ = char('0' + ganz / 1000);
        p = DreiStellen(p, ganz % 1000);
    } else {
        std::memcpy(p, Dreier.ziffern[ganz] + (3 - stellen), 4);
        p += stellen;
    }
    *p++ = punkt;
    *p++ = char('0' + rest);
    return p;
}
inline char* Zehntelzahl(char* p, qint64 zehntel, int breite, char punkt) {
    if (zehntel <= -100000 || zehntel >= 100000) {
        char* ende = Festkomma(p, zehntel, 1, breite);
        ende[-2] = punkt;
        return ende;
    }
    return Zehntelzahl(p, quint32(zehntel < 0 ? -zehntel : zehntel), zehntel < 0, breite, punkt);
}

// Whether Zehntel() can write the value; NaN, infinities and values beyond
// 1e14 keep the pattern code's own text.
inline bool Zehntelbar(float wert) { return std::fabs(wert) < 1e14f; }

// Zehntel() where the tenths lie near a half.
char* ZehntelGenau(char* p, float wert, int breite, char punkt);

// A float as the pattern "###0.0" shows it: its 7 significant digits rounded
// to tenths, halves away from zero; punkt for the ".". Writes up to four
// bytes beyond what it returns. Inline: an export writes millions.
inline char* Zehntel(char* p, float wert, int breite = 0, char punkt = '.') {
    // Below 1e4 the 7 significant digits move the value by at most 0.0005, a
    // twentieth of the tenths' step: where the tenths are far from a half,
    // rounding the float itself gives the same tenths.
    const double zehnfach = double(wert) * 10.0;  // exact in a double
    const double betrag = std::fabs(zehnfach);
    if (betrag < 1e5) {
        // Truncating a value that is not negative is its floor, and needs
        // no call where the processor has no instruction for it.
        const auto ganz = static_cast<quint32>(betrag);
        const double rest = betrag - double(ganz);
        if (std::fabs(rest - 0.5) > 0.01) {
            const quint32 zehntel = ganz + (rest > 0.5 ? 1 : 0);
            return Zehntelzahl(p, zehntel, wert < 0 && zehntel != 0, breite, punkt);
        }
    }
    return ZehntelGenau(p, wert, breite, punkt);
}

}  // namespace zahlentext

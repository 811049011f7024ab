#pragma once
// Numbers as the table and the exports write them. An export formats millions
// of them: they are written as bytes into a buffer, with no stream, no pattern
// parsed and no memory taken per value, yet each reads as arith::Format writes
// its pattern, so a table and an export of the same file agree. A "." stands
// for the decimal separator; the caller puts in the locale's.

#include <QtGlobal>
#include <cmath>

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


// Whether Zehntel() can write the value; NaN, infinities and values beyond
// 1e14 keep the pattern code's own text.
inline bool Zehntelbar(float wert) { return std::fabs(wert) < 1e14f; }

// A float as the pattern "###0.0" shows it: its 7 significant digits rounded
// to tenths, halves away from zero.
char* Zehntel(char* p, float wert, int breite = 0);

}  // namespace zahlentext

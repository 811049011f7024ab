#include "core/files/Zahlentext.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace zahlentext {

namespace {

constexpr double Zehnerpotenz[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};

// The float's 7 significant digits as a double: the value the pattern code
// rounds. Between 1e-6 and 1e6 by integer arithmetic: the float times 10^k
// (k at most 12) is exact in a double, and no float lies on a tie of the 7th
// digit there, so rounding half up is the correct rounding; the quotient is
// the double nearest to the decimal, as reading the digits back gives it.
double SiebenStellen(float wert) {
    const double betrag = std::fabs(double(wert));
    if (betrag >= 1e-6 && betrag < 1e6) {
        int k = 0;
        while (betrag * Zehnerpotenz[k] < 1e6) ++k;
        const double ziffern = std::floor(betrag * Zehnerpotenz[k] + 0.5);
        const double d = ziffern / Zehnerpotenz[k];
        return wert < 0 ? -d : d;
    }
    char text[Höchstlänge];
    const auto geschrieben = std::to_chars(text, text + sizeof text, wert, std::chars_format::general, 7);
    double d = 0;
    std::from_chars(text, geschrieben.ptr, d);
    return d;
}

}  // namespace

char* ZehntelGenau(char* p, float wert, int breite, char punkt) {
    const double d = SiebenStellen(wert);
    const double r = std::fabs(d) * 10.0;
    const auto zehntel = static_cast<qint64>(std::floor(r + 0.5 + 1e-12 * std::max(1.0, r)));
    return Zehntelzahl(p, d < 0 ? -zehntel : zehntel, breite, punkt);
}

}  // namespace zahlentext

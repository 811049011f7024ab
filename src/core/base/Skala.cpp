#include "core/base/Skala.h"

#include "core/base/Arith.h"

Skala SkalaFür(double unten, double oben) {
    Skala s;
    const double r = oben - unten;
    s.schritt = r > 2400 ? 500 : r > 1000 ? 200 : r > 600 ? 100 : r > 300 ? 50 : r > 150 ? 25 : r > 100 ? 15 : 10;
    const double schritt = s.schritt;
    // The first multiple of the step above the lower limit ("mod" of the
    // limit as a whole number, as the limits are), one more if it is within a
    // quarter step of it.
    const long long u = arith::RundenGerade(unten);
    long long wert = u - (u % s.schritt) + s.schritt;
    if (wert < unten + schritt / 4) wert += s.schritt;
    while (wert <= oben - schritt / 4 && s.werte.size() < 11) {
        s.werte.push_back(int(wert));
        wert += s.schritt;
    }
    return s;
}

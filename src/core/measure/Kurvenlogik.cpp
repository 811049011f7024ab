/*
 * Stateless arithmetic for the trend graph, where only XNachVerschiebung builds on another
 * function here, MsZwischen.
 */
#include "core/measure/Kurvenlogik.h"

#include <algorithm>
#include <cmath>

#include "core/base/Arith.h"

double KurvenY(double t, double unten, double oben, double höhe) {
    // Negated so that NaN limits land here too, as do equal ones, which would divide by zero.
    if (!(oben > unten)) return höhe - 1;
    // At t = oben the formula gives -1, hence the floor at 0.
    return std::max(0.0, (höhe - 1) - (t - unten) * höhe / (oben - unten));
}

double SkalenY(double wert, double unten, double oben, double höhe) {
    if (!(oben > unten)) return höhe;
    return (1 - (wert - unten) / (oben - unten)) * höhe;
}

// std::clamp needs ordered bounds; with crossed limits the result is unten.
double Anzeigewert(double t, double unten, double oben) { return std::clamp(t, unten, std::max(unten, oben)); }

double SekundenProPixel(long long intervallMs) { return intervallMs > 50 ? intervallMs / 1000.0 : 0.05; }

long long MsZwischen(long long von, long long bis) {
    long long d = bis - von;
    // 86399000 to 500 gives -86398500, then 1500; smaller steps back stay negative.
    if (von - bis > 82000) d += 86400000;
    return d;
}

int XNachVerschiebung(int drittel, long long zeit1, long long zeit2, long long zeit3, long long zeit4) {
    // At least 1, as it divides below.
    const long long dritteldauer = std::max<long long>(1, MsZwischen(zeit1, zeit2));
    const double proMs = double(drittel) / double(dritteldauer);
    return drittel + int(arith::Int(proMs * double(MsZwischen(zeit3, zeit4)) + 0.5));
}

// Equality fails both modes.
bool SchwellAktivFür(double anzeigewert, int modus, int schwelle) {
    if (modus == 1) return anzeigewert > schwelle;
    if (modus == -1) return anzeigewert < schwelle;
    return true;
}

bool GrenzenGültig(const QString& unten, const QString& oben) { return arith::Val(oben) - 49 > arith::Val(unten); }

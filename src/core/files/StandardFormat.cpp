/*
 * Formats emissivity codes and temperatures as text; a code of 2950 becomes "0.950 (K)", since
 * codes above 2000 carry a ratio.
 */
#include "core/files/StandardFormat.h"

#include "core/base/Arith.h"

QString EmissivitätText(int code, QChar dezimal) {
    if (code > 2000) return arith::Format((code - 2000) / 1000.0, QStringLiteral("0.000"), dezimal) + QStringLiteral(" (K)");
    return arith::Format(code / 1000.0, QStringLiteral("0.000"), dezimal);
}

QString TemperaturText(float wert, QChar dezimal) {
    return arith::Format(wert, QStringLiteral("###0.0"), dezimal).rightJustified(6, u' ');
}

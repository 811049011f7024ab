#include "core/files/StandardFormat.h"

#include "core/base/Arith.h"

QString EmissivitätText(int code) {
    if (code > 2000) return arith::Format((code - 2000) / 1000.0, QStringLiteral("0.000")) + QStringLiteral(" (K)");
    return arith::Format(code / 1000.0, QStringLiteral("0.000"));
}

QString TemperaturText(float wert) { return arith::Format(wert, QStringLiteral("###0.0")).rightJustified(6, u' '); }

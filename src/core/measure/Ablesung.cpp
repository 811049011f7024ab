/*
 * Names the state behind a code reading; a code matching none of the three values is OVER.
 */
#include "core/measure/Ablesung.h"

QLatin1StringView Zustandscode(const Ablesung& a) {
    if (!a.code) return {};
    if (a.temperatur == 8000.0f) return QLatin1StringView("PILT");
    if (a.temperatur == 7555.0f) return QLatin1StringView("ERR1");
    if (a.temperatur == 7444.0f) return QLatin1StringView("ERR2");
    return QLatin1StringView("OVER");
}

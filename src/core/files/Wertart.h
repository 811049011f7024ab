#pragma once
// What a recorded temperature stands for, one rule for every reader: a
// temperature from -300 up to below 7000; from 7000 on a code the cycle
// records in place of a reading, by name (over range, waiting, pilot light,
// device errors) or another (Sonstig: an odd reply, a damaged record, 3.4e38);
// below -300, or no number, a gap. The CSV export names the codes (another
// by its value), the statistics count them apart and never average them.

#include <QLatin1StringView>
#include <cmath>

#include "core/files/Tabellenzeile.h"

enum class Wertart : unsigned char { Temperatur, Über, Warten, Licht, Fehler1, Fehler2, Lücke, Sonstig };
inline constexpr int WertartAnzahl = 8;

inline Wertart WertartVon(float wert) {
    // Most values are readings: one comparison pair settles them.
    if (wert >= -300.0f && wert < 7000.0f) return Wertart::Temperatur;
    switch (SonderwertVon(wert)) {
        case Sonderwert::Über: return Wertart::Über;
        case Sonderwert::Warten: return Wertart::Warten;
        case Sonderwert::Licht: return Wertart::Licht;
        case Sonderwert::Keiner: break;
    }
    if (wert == 7555.0f) return Wertart::Fehler1;
    if (wert == 7444.0f) return Wertart::Fehler2;
    // Below -300 the graph leaves a gap; what is no number is none either.
    if (!(wert >= -300.0f)) return Wertart::Lücke;
    return Wertart::Sonstig;
}

inline bool IstTemperatur(float wert) { return wert >= -300.0f && wert < 7000.0f; }

// "OVER", "WAIT", "PILT", "ERR1", "ERR2" as the CSV export writes them; empty
// for a reading, a gap and another code (the export writes its value).
inline QLatin1StringView WertartCode(Wertart art) {
    switch (art) {
        case Wertart::Über: return QLatin1StringView("OVER");
        case Wertart::Warten: return QLatin1StringView("WAIT");
        case Wertart::Licht: return QLatin1StringView("PILT");
        case Wertart::Fehler1: return QLatin1StringView("ERR1");
        case Wertart::Fehler2: return QLatin1StringView("ERR2");
        case Wertart::Temperatur:
        case Wertart::Lücke:
        case Wertart::Sonstig: break;
    }
    return {};
}

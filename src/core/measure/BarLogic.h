#pragma once
// The rules of the colour-bar window that have no pixels in them: what the
// digital value shows, the bar's colour and height, the limit markers, and the
// checks of the emissivity, ratio and level entries.

#include <QString>
#include <optional>

// The digital value: "PILT", "OVER", "ERR1", "ERR2", or the number ("###0.0",
// whole degrees for types 54 and 57) followed by the unit.
QString DigitalText(float temperatur, const QString& typ, const QString& einheit);

// The format of the displayed minimum and maximum: tenths for types 02, 12,
// 16, 51, 52, 54 and from 70 up, whole degrees for the others.
QString ExtremMuster(const QString& typ);

// Red outside the markers, green between them, white for the pilot light.
enum class Balkenfarbe { Rot, Grün, Weiß };
Balkenfarbe BalkenFarbe(float temperatur, int grenzeA, int grenzeB);

// How far the bar is filled: the reading, or the range's end for codes.
double BalkenHöhe(float temperatur, double bereichEnde);

// Height of a marker in degrees: Int(span / 250 + 0.5), at least 1.
int Markenhöhe(double bereichAnfang, double bereichEnde);

// Which marker a press on the bar takes (x from 0 to 10, y in degrees): the
// lower on the left half, the upper on the right, within 2.5 marker heights.
enum class Marke { Keine, Unten, Oben };
Marke MarkeGetroffen(double x, double y, int unten, int oben, int höhe);

// A typed marker value: Int(number + 0.5), nothing when outside the range.
std::optional<int> MarkeAusEingabe(const QString& text, double bereichAnfang, double bereichEnde);

// The emissivity entry. zehntel: the device takes tenths of a percent.
struct Eingabeprüfung {
    bool ok = false;
    QString anzeige;    // what the box shows afterwards
    QString befehl;     // command letters and value, e.g. "em95"
};
Eingabeprüfung EmissivitätPrüfen(QString text, bool zehntel, const QString& emiMin, const QString& emiMax);

// The ratio entry: "ev" with 4 digits (0.800 to 1.200), or "ru" with 3 for
// type 57 (0.50 to 2.50).
Eingabeprüfung VerhältnisPrüfen(QString text, bool typ57);

// The warning level (0 to 99, "dw") and the switch-off level (2 to 50, "aw").
Eingabeprüfung StufePrüfen(const QString& text, bool warnung);

#pragma once
// What a measurement window keeps besides the shared state: the per-window
// values of the cycle and what its displays show. The measurement core fills
// it; the windows and the logger read it.

#include <QString>
#include <array>

#include "core/base/Slots.h"

// The changes an entry of the colour-bar window leaves for the cycle, in the
// order the cycle sends them.
enum class Änderung { Verhältnis, Emissivität, Pilotlicht, Kanal, Warnung, Abschaltung };
inline constexpr int AnzahlÄnderungen = 6;

struct Messzustand {
    long long IntervallMs = 1000;
    int Zykluszähler = 0;
    bool Erstlauf = true;
    bool Portfehler = false;
    bool DateiBelegt = false;   // another process has the folder's measurement file
    bool KeinDateikopf = false;
    bool EingabeGesperrt = false;

    Slots<float> Temperatur{0.0f};
    Slots<float> Überlaufwert{0.0f};
    Slots<bool> Nachpause{false};
    Slots<QString> Modellname;
    Slots<bool> PilotAn{false};
    Slots<float> Signal{0.0f};
    Slots<int> Warnschwelle{0};
    Slots<bool> WarnVorhanden{false};
    Slots<float> AnzeigeMin{10000.0f};
    Slots<float> AnzeigeMax{-273.0f};

    // Colour-bar window: emissivity range, levels and limit markers.
    Slots<QString> EmiMin{QStringLiteral("20")}, EmiMax{QStringLiteral("100")};
    Slots<bool> EmiZehntel{false};
    Slots<int> Abschaltschwelle{30};
    Slots<int> Grenze_u{0}, Grenze_o{0};
    Slots<int> Markenhöhe{1};
    Slots<bool> GrenzeGeändert_u{false}, GrenzeGeändert_o{false};

    // What the start-up found for the displays.
    Slots<QString> EmiText, RKText, RAbText{QStringLiteral("30")}, RWarnText{QStringLiteral("30")};
    Slots<QString> Tint;
    Slots<bool> TintSichtbar{true};
    Slots<bool> PilotSichtbar{false};
    Slots<bool> SignalSichtbar{false};
    Slots<bool> KanalSichtbar{false};
    Slots<bool> MetallOption{false};
    Slots<bool> EmissivitätSichtbar{true};
    Slots<bool> FlammenTemperatur{false};   // type 57: the ratio option names the flame temperature
    Slots<bool> FAbSichtbar{false}, FWarnSichtbar{false}, LOffSichtbar{false};
    Slots<QString> OptischeDicke;
    Slots<bool> StatusGelesen{false};
    Slots<bool> EinheitAusStatus{false};   // the unit came from the device's status word

    // Trend window: the video brightness of a camera (shown with one device)
    // and the controller output display.
    Slots<bool> HelligkeitSichtbar{false};
    Slots<int> Helligkeit{0};
    Slots<bool> StellgradAnzeige{false};

    // Pending changes: the whole command line per change, and the flag.
    Slots<std::array<QString, AnzahlÄnderungen>> Änderungen;
    Slots<bool> ÄnderungOffen{false};
};

#pragma once
// The rules of the parameter window's fields, without widgets and without
// sending: which keys a field takes, how an entry is checked when the field
// loses the focus, what the field then shows, the value that follows the
// two-letter command, and the message of a refused entry. The window calls
// these and does the showing, the beeping and the sending itself.
//
// Messages come from the catalogue in the language in force (Sprache).

#include <QChar>
#include <QString>

// ---------------------------------------------------------------------------
// Keys. The window passes the typed character; Backspace is u'\b'. Enter is
// the window's own business (focus to BSchließen), as are Esc during a search.

// ---------------------------------------------------------------------------
// Emissivity ("em"), checked when the field loses the focus.

enum class Prüfung {
    Unverändert,  // "---" or the old text: nothing is sent
    Senden,       // show anzeige, send befehl + wert
    Abgewiesen,   // show meldung with the error icon, field back to anzeige, focus back
};

struct EmiErgebnis {
    Prüfung ergebnis = Prüfung::Unverändert;
    QString anzeige;  // the field's new text (the old text when refused)
    QString wert;     // after "em": "00" for 100 %, "05", "95"; "0955" for 95.5 in tenths
    QString meldung;  // the range message, always prepared
};

// text: the field's text; alterWert: its text when it got the focus; zehntel:
// EmiEingabe of the slot; emiMin, emiMax: the slot's limits in percent.
// Whole percent rounds halves to even and shows two-digit values with one
// leading blank (" 95"); tenths show "##0.0". The limits are inclusive.
EmiErgebnis EmissionsgradPrüfen(const QString& text, const QString& alterWert, bool zehntel,
                                const QString& emiMin, const QString& emiMax);

// "Wert muß zwischen 10 und 100 liegen!" / "Value must be between 10 and 100 !"
QString EmiBereichsmeldung(const QString& emiMin, const QString& emiMax);

// Whether a typed emissivity clears the material choice: not when the value
// came from the material list (MaterialGewählt, which the caller then clears),
// else when the text differs from the old one.
bool EmiLöschtMaterialwahl(const QString& text, const QString& alterWert, bool materialGewählt);

// ---------------------------------------------------------------------------
// Emissivity ratio ("ev"), soot factor for type 57 ("ru"); checked every time
// the field loses the focus, changed or not, against the type the device
// reports at that moment ("ve").

struct VerhältnisErgebnis {
    bool gültig = false;  // false: focus back, beep, meldung with the error icon
    QString befehl;       // "ev", or "ru" for type 57
    QString anzeige;      // the field's new text: "0.950" (refused: the normalised entry, "1.2006")
    QString wert;         // after the command: first character and the digits after the point ("0950")
    QString meldung;      // the range message, always prepared
};

// "0,95" becomes 0.950 and is sent as 0950; type 57 takes 4 characters
// (0.499 < v < 2.501), the others 5 (0.7999 < v < 1.2005).
VerhältnisErgebnis VerhältnisPrüfen(const QString& text, const QString& typ);

// The first step alone: "," as ".", the shortest decimal form of the number,
// "0" before a leading ".", "." after a single character ("1" gives "1.").
QString VerhältnisNormieren(const QString& text);

// ---------------------------------------------------------------------------
// Switch-off level ("aw"), ratio devices; checked every time.

struct AbschaltErgebnis {
    bool gültig = false;  // false: meldung with the error icon, focus back, nothing sent
    QString anzeige;      // the rounded value, " 25" for two digits
    QString wert;         // two digits after "aw": "05", "50"
    QString meldung;      // "Wert muß zwischen 2 und 50 liegen!"
};

// Valid from 2 to 50 after rounding halves to even.
AbschaltErgebnis AbschaltschwellePrüfen(const QString& text);

// ---------------------------------------------------------------------------
// Ambient temperature compensation ("ut"): a signed 16-bit temperature in
// 4 hex digits; -99 means automatic.

inline constexpr int UmgebungAutomatikWert = -99;

// "ut" + this for automatic compensation: "FF9D".
QString UmgebungAutomatik();
// The manual default: 25 °C, 77 °F.
int UmgebungVorgabe(bool fahrenheit);

// A value as 4 upper-case hex digits of its 16-bit two's complement:
// 25 gives "0019", -99 "FF9D", -1000 "FC18".
QString HexVierstellig(long long wert);

struct UmgebungErgebnis {
    Prüfung ergebnis = Prüfung::Unverändert;  // Unverändert: hide BTUmg only
    QString wert;                              // 4 hex digits after "ut"
    QString meldung;                           // " 0 <= T(Umg) <=  53 !!!" when refused
};

// Limits, both inclusive: 0 to 53 °C or 32 to 128 °F for type 63, the basic
// range grundAnfang to grundEnde for the others. beschriftung is the LTumg
// caption ("T(Umg)="); its first six characters stand in the message. The
// value is rounded halves to even.
UmgebungErgebnis UmgebungstemperaturPrüfen(const QString& text, const QString& alterWert, const QString& typ,
                                           bool fahrenheit, const QString& grundAnfang, const QString& grundEnde,
                                           const QString& beschriftung);

// ---------------------------------------------------------------------------
// Lists: response time ("ez"), clear time ("lz"), analog output ("as"),
// current input ("is").

// A click on the position already accepted sends nothing.
bool ListeSendet(int position, int gewählterIndex);
// The value after the command: the position as a decimal number ("0" to "9").
QString ListenWert(int position);

// Types 75 and 76 ask before leaving a voltage or thermocouple output for a
// lower position: the new position is below the previous one and the
// previous one is above 1.
bool AnalogWarnungNötig(const QString& typ, int neu, int vorher);
// The yes/no text: line 1, an empty line, lines 2 to 5, an empty line, line 6.
QString AnalogWarnungText();

// ---------------------------------------------------------------------------
// Refusal by the device.

// A change is refused on a time-out (Antwortstatus 3) or the reply "no".
bool IstAbgelehnt(int antwortstatus, const QString& antwort);
// The refusal message (Ablehnungstext).
QString Ablehnungstext();

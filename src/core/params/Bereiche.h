#pragma once
// Measuring ranges and switching points of the parameter window: the rules of
// the range fields as the user types, the commands that carry a range, and
// sending a range or a switch point to a device.

#include <QString>
#include <functional>
#include <optional>

// The smallest span a range may have, in degrees.
inline constexpr int Mindestspanne = 51;

// "m1"/"m3" + start + end, then "m2" + p1 + p2 + p3, each a signed 16-bit
// value in 4 hex digits: 0 to 2000 gives 000007D0 and 001402000199.
struct Bereichsbefehl {
    QString bereich;   // 8 hex digits
    QString kennwerte; // 12 hex digits
};
Bereichsbefehl BereichsbefehlFür(int anfang, int ende);

// The start field of a range when the user presses Enter: the text four
// characters wide (Vierstellig); zuKlein when below the basic start.
struct Anfangseingabe {
    QString text;
    bool zuKlein = false;
};
Anfangseingabe AnfangEnter(const QString& text, int grundAnfang);

// The start field losing the focus: below the basic start it becomes it (with
// a beep), above the basic end less the span it becomes that, and the end
// becomes the basic end.
struct Anfangsverlassen {
    QString text;
    std::optional<QString> ende;
    bool piep = false;
};
Anfangsverlassen AnfangVerlassen(const QString& text, int grundAnfang, int grundEnde);

// The end field when the user presses Enter: beyond the basic end, or less
// than the smallest span above the start.
struct Endeingabe {
    QString text;
    bool zuGroß = false;
    bool spanneZuKlein = false;
};
Endeingabe EndeEnter(const QString& text, int anfang, int grundEnde);
// The end field losing the focus: beyond the basic end it becomes it.
struct Endverlassen {
    QString text;
    bool piep = false;
};
Endverlassen EndeVerlassen(const QString& text, int grundEnde);

// The basic range of a type 80 as it is applied: -200 to 3200 at the most.
struct Grundbereich {
    int anfang = 0, ende = 0;
    bool geklemmt = false;
};
Grundbereich GrundbereichKlemmen(int anfang, int ende);

// Sends a range to slot k: the probe "ms" first; false when the device did
// not answer it (nothing else is sent). A sub-range: m1, then m2 written
// straight to the port while sperren(true) and sperren(false) frame the
// device's restart wait. A basic range (grund): m3 and m2 as settings, the
// transaction's own pause after m2. A range from a parameter file
// (probeEntscheidet false) is sent whatever the probe gives.
bool BereichSenden(int k, int anfang, int ende, bool grund, const std::function<void(bool)>& sperren,
                   bool probeEntscheidet = true);

// After a new sub-range: the switch points of a type 07 are brought inside it
// (s1, s2); gives what they are now.
struct Schaltpunkte {
    std::optional<int> s1, s2;
};
Schaltpunkte SchaltpunkteEinpassen(int k, int anfang, int ende);

// The limits a device tells with "s1?" (4 + 4 hex digits) or "hl?" (2 + 2).
struct Grenzen {
    int unten = 0, oben = 0;
    bool bekannt = false;
};
Grenzen GrenzenAusAntwort(const QString& antwort, int stellen);
// "Value must be between 600 and 1400 !" with the limits as they stand.
QString SchaltbereichMeldung(const QString& unten, const QString& oben);
// A number with a leading blank when it is not negative: " 5", "-3".
QString MitVorzeichenstelle(int wert);

// A query of slot k through DirektBefehl, the reply without its CR.
QString DirektFragen(int k, const QString& befehl);

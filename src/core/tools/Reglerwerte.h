#pragma once
// The controller's numbers as they travel: the device's replies ("Rs", "Rp",
// "Ys", "ms") read, the values sent built, the entry fields' keys, ranges
// and hints, and the self-tuning condition.

#include <QString>
#include <optional>

namespace regler {

// "Rs": character 1 bit 8 the controller output is active, character 3 bit 4
// self-tuning runs.
struct Zustand {
    bool aktiv = false;
    bool tuning = false;
};
Zustand ZustandAus(const QString& antwort);

// A time as the device holds it: seconds with two decimals, or "mm:ss".
struct Zeit {
    QString text;
    bool minuten = false;
    double sekunden = 0;   // the number, in seconds mode
};

struct Parameter {
    double soll = 0;   // degrees
    double xp = 0;     // percent
    Zeit ti, td;
    double ymax = 0;   // percent, negative: inverse output
};
// The "Rp" reply; nothing when it is too short to hold the fields.
std::optional<Parameter> ParameterAus(const QString& antwort);

// The output of a "Ys" reply in percent: its last three hex digits, tenths.
double StellgradAus(const QString& antwort);

// A value × 10 as four hex digits of a 16-bit two's complement: rounded, or
// cut to its integer part where the device expects that (the set point sent
// by Stop and by the switch to manual output).
QString Hex4(double wert, bool abschneiden = false);

// A time in seconds mode, "00.00" with a point; in minutes mode the two
// fields, each two digits, joined by ":".
QString Sekundentext(double sekunden);
QString Minutentext(const QString& minuten, const QString& sekunden);

// The entry fields.
enum class Feld { Soll, Xp, Zeit, Minuten, Ymax };
// Keys besides digits and Backspace that a field takes.
QString Zeichen(Feld feld);
// A comma read as a decimal point; an empty or non-numeric text is 0.
double Zahl(const QString& text);
// Within the field's range (the set point within the set measuring range).
bool Zulässig(Feld feld, double wert, double bereichVon, double bereichBis);
// The hint under the fields: a CR, 17 blanks and the range.
QString Bereichshinweis(Feld feld, const QString& bereichVon, const QString& bereichBis, const QString& oder,
                        const QString& invers);

// Self-tuning needs the set point at least 5 % of the set range away from the
// actual temperature.
bool SelbstoptimierungMöglich(double soll, double ist, double bereichVon, double bereichBis);

// The decimal sign numbers are shown with: the one of the system's locale,
// as in the table and the exports. Values sent keep the point.
QChar Dezimalzeichen();

// Texts the window shows: "###0.0" and "####0.0", "##0.0".
QString Eine(double wert);

}  // namespace regler

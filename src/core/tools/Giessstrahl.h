#pragma once
// The pouring-stream settings of a type-06 device: the mode and the four
// values the device uses to find a pour (start condition, pre-run, measuring
// and after-run time), read from the device and sent back one at a time.

#include <QString>
#include <optional>

namespace giessstrahl {

enum class Feld { Start, Vorlauf, Mess, Nachlauf };

// "tq", "tp", "mt", "tn".
QString Befehl(Feld feld);

// The start condition takes 0 to 99 (percent), the times 0 to 9.9 seconds.
bool Zulässig(Feld feld, double wert);

// The two digits that follow the command: the percentage, or the time in
// tenths of a second (0.4 s gives "04").
QString Schreibwert(Feld feld, double wert);

// A time field's text as the device gives it: tenths of a second, shown "0.0".
QString Sekunden(const QString& antwort);

struct Einstellungen {
    bool an = false;
    QString start;
    QString vorlauf;
    std::optional<QString> mess;       // none: the device has no measuring time
    std::optional<QString> nachlauf;   // none: the device has no after-run time
};

// Reads mode and settings from the device in slot AktGerät in the window's
// order ("to", "tp", "tn", "tq", "mt"). A device that does not answer "tn"
// gets the communication message; "mt" may stay unanswered.
Einstellungen Lesen();

// "to01" or "to00".
void ModusSenden(bool an);

// The value's command; a device that does not answer gets the communication
// message from the transaction.
void Senden(Feld feld, double wert);

}  // namespace giessstrahl

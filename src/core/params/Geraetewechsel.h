#pragma once
// Changes that alter how the program reaches or reads a device: its address,
// the baud rate of line 1, the temperature unit. Each is tested against the
// device before the program relies on it; what the device has afterwards is
// what the configuration keeps.

#include <QString>
#include <functional>

enum class Wechsel {
    Übernommen,     // the device answers the new way; stored
    Abgelehnt,      // no answer the new way: the old setting is kept
};

// sperren(true)/sperren(false) frame the device's restart.
using Sperre = std::function<void(bool)>;

// "ga" + the new address, the restart wait, then one reading at it;
// Adresse(k) follows only when the device answers there.
Wechsel AdresseWechseln(int k, const QString& neu, const Sperre& sperren);

// "br" + the table index of the new rate (8 for 115200), the restart wait,
// then one reading at it; Baudrate and port 1 follow only when the device
// answers there, and return to the old rate otherwise.
Wechsel BaudrateWechseln(int tabellenindex, const Sperre& sperren);

// °F or °C: "fh1"/"fh0", or for the types that keep the unit in their
// configuration word the raw access to word 00 and a restart ("re").
// False, with nothing written and the unit as it was, when the word cannot
// be read (no reply, or not 4 hex digits).
bool EinheitWechseln(int k, bool fahrenheit, const Sperre& sperren);

// The guard byte the raw configuration access needs, from the setting
// "Geraete/Schutzbyte" of Calorvue.ini in the working directory (decimal,
// 1 to 255; 27 when there is none).
char Schutzbyte();
// Types that keep their unit in configuration word 00.
bool EinheitImKonfigurationswort(const QString& typ);

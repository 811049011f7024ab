#pragma once
// The measuring interval "mm:ss.xx" and the completion rules of its three
// two-digit entry fields.

#include <QString>

enum class IntervallFeld { Minuten, Sekunden, Hundertstel };

// Completes the two positions of a field as shown by the masked entry ("5_",
// "_7", "__"; an empty position shows "_" or a blank). Both empty give "00";
// one digit first gives "0" + digit, but digit + "0" for hundredths; one digit
// second gives "0" + digit.
QString IntervallFeldErgänzen(const QString& anzeige, IntervallFeld feld);

// Milliseconds of an interval text: mm × 60000 + ss × 1000 + xx × 10.
long long IntervallMs(const QString& intervall);

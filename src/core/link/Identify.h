#pragma once
// Identification of the device in a slot: parameter string, basic and set
// measuring range, type code and model name.

#include <QString>

// Identifies the device at SuchAdresse in slot Gerät and fills the slot's
// identity (Emissionsgrad, Verhältnis, codes, ranges, Adresse) and Typcode,
// Versionstext, Gerätename, EmiText. Erfolg is 0 when "pa" failed, else 1.
void GerätErkennen(int& Erfolg, int Gerät);

// A hexadecimal text of up to 4 digits as a 16-bit two's-complement number:
// "FC18" gives -1000, "03E8" 1000. Reading stops at the first character that
// is no hex digit; "" gives 0. More than 4 digits do not fit: 0 and ok false.
int HexZuZahl(const QString& Text, bool* ok = nullptr);

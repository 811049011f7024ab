#pragma once
// Device addresses as typed into the interface settings.

#include <QString>

// Completes a typed address: "__" or nothing gives "00"; an empty first
// position ("_7", " 7") gives "07"; an empty second one ("7_") "07"; then
// the number as two digits ("5" gives "05"; a longer number keeps its digits).
QString AdresseErgänzen(const QString& eingabe);

// The highest address of a slot: 99 for slot 1, 97 for slot 2.
int HöchsteAdresse(int slot);

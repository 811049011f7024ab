#pragma once
// A query of one device slot through the transaction, for the windows that
// read a device value by value: the reply, or nothing when the device did not
// answer in form (the transaction has said so where it says anything).

#include <QString>
#include <optional>

// Adresse(slot) + befehl + CR; the slot becomes AktGerät.
std::optional<QString> Frage(int slot, const QString& befehl);

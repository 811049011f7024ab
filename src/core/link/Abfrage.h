#pragma once
// A query of one device slot through the transaction, for the windows that
// read a device value by value: the reply, or nothing when the device did not
// answer in form (the transaction has said so where it says anything).

#include <QString>
#include <optional>

// Adresse(slot) + befehl + CR; the slot becomes AktGerät.
std::optional<QString> Frage(int slot, const QString& befehl);

// The same for a command that changes a setting: how the transaction ended
// (antwort::Keine, Vollständig, Zeitablauf) and the reply.
struct Befehlsergebnis {
    int status = 0;
    QString antwort;
    // The device refused: a time-out or "no". A transaction that gave way
    // read nothing and refused nothing.
    bool abgelehnt() const;
};
Befehlsergebnis Befehlen(int slot, const QString& befehl);

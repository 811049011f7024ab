#pragma once
// What is done to a whole line before the devices on it are asked anything:
// the reset, and the probe whether a device answers at its address and rate.

#include <QString>

class Port;

// The pauses of a reset in ms: before the CRs, between its steps, after
// opening again (0: none).
struct Leitungspausen {
    int vorher = 0;
    int zwischen = 0;
    int danach = 0;
};

// Two CRs end whatever a device half received; closing and opening again
// leaves the line clean.
void LeitungZurücksetzen(Port& port, const Leitungspausen& pausen);

// A reading asked for at the address, written straight to the port: whether
// six characters came within 250 ms and make a reading. Noise of that length
// that makes none counts as no answer.
bool MesswertKommt(Port& port, const QString& adresse);

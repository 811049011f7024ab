#pragma once
// The records of one measurement, built from its readings (Ablesung.h): the
// day counted from the start date, the value, the time of day kept in order
// against the slot's previous record, the emissivity code in force. Each
// measurement has its own; nothing of it outlives the measurement.

#include <QString>
#include <array>

#include "core/base/Slots.h"
#include "core/measure/Ablesung.h"

class Satzbildung {
public:
    // The record of reading a. A small step back of the time (the coarse
    // clock's tick against the stopwatch) puts the record one millisecond
    // behind the slot's previous one, rolling over into the next day. erster:
    // the first record of the measurement, which has nothing to be evened
    // against.
    Datensatz satz(const Ablesung& a, bool erster);
    // A reading that is shown and not recorded: value and time as they came,
    // the day left at 0.
    Datensatz ungespeichert(const Ablesung& a);

private:
    int emissivität(int slot);

    Slots<qint64> letzterZeitstempel_{0};
    // The code of the text last seen in each slot: it goes into every record
    // and changes only when the user sets another emissivity or ratio.
    struct Code {
        bool gültig = false;
        bool verhältnis = false;
        QString text;
        int code = 0;
    };
    Slots<Code> codes_;
};

// The emissivity code of a record of slot i: the ratio + 2000 when a device
// with two channels is in ratio mode, else the emissivity × 1000.
int EmissivitätsCode(int i);

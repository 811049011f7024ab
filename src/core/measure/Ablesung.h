#pragma once
// A reading as the measurement cycle hands it on to its listeners: the file
// writer, the window that shows it, the ring buffer of the trend.

#include "core/files/StandardFormat.h"

struct Ablesung {
    int slot = 1;
    // What goes into the file: day after the start date, the recorded value
    // (codes replaced as the reply table says), ms of day, emissivity code.
    Datensatz satz;
    // The reply ÷ 10, code values included, as the displays show it.
    float temperatur = 0;
    // The reply was a code (over-range, pilot light, device error) and no
    // temperature; false also when no reply came.
    bool code = false;
    // The device answered in this cycle (otherwise the record repeats the
    // previous value at the new time).
    bool beantwortet = false;
    // The controller output in percent, read with the reading where the trend
    // window shows it; below 0 when not read.
    float stellgrad = -1;
};

// The record of slot i from Messwert, Zeitstempel and MessDatum: the day
// counted from StartTag; a small step back of the time (a coarse clock tick
// against the stopwatch) becomes the previous stamp + 1, rolling over into the
// next day; keeps LetzterZeitstempel. erster: the first record
// of the measurement, which has nothing to be evened against.
Datensatz SatzBilden(int i, bool erster);

// The emissivity code of a record of slot i: the ratio + 2000 when a device
// with two channels is in ratio mode, else the emissivity × 1000.
int EmissivitätsCode(int i);

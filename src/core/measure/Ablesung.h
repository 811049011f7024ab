#pragma once
// A reading as the measurement cycle takes it and hands it on, in one
// direction: the cycle fills what the device said and when, the record is
// built from that, and the consumers (file, ring, display, network) and the
// shared state G take it from here.

#include <QDate>
#include <QLatin1StringView>

#include "core/files/StandardFormat.h"

struct Ablesung {
    int slot = 1;
    // When it was asked for: the measurement clock's date and ms of day.
    QDate datum;
    qint64 zeitMs = 0;
    // The value the record takes: the reading, or what the reply table puts
    // in place of a code; a reply that the table passes over, and a reply
    // that did not come, leave the previous reading's value.
    float wert = 0;
    // What goes into the file, built from the above (Satzbildung.h): day
    // after the start date, value, ms of day, emissivity code.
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

// What a reply that carries a state shows, empty for a temperature. The
// second over-range reply shows as its number on a display, yet it is no
// temperature either: over range for a program that reads it.
QLatin1StringView Zustandscode(const Ablesung& a);

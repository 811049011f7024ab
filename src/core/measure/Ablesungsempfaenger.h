#pragma once
// What a measurement hands on to the plant network (core/net's Netzausgang,
// which owns every network output): the devices once the start-up has run,
// each reading a device answered, a line that went away, the end. Named
// where the measurement is put together (Messabnehmer); called on the
// cycle's thread, it must return at once: whatever may wait (a network) is
// its own to move to a thread of its own.

#include <QLatin1StringView>
#include <QList>
#include <QString>

#include "core/measure/Ablesung.h"

// What identifies the device of a slot, as the start-up found it.
struct Geräteangaben {
    int slot = 1;
    QString typ, modell, adresse, seriennummer;
    QString einheit;          // "C" or "F"
    QString bereichVon, bereichBis;
};

class Ablesungsempfaenger {
public:
    Ablesungsempfaenger() = default;
    virtual ~Ablesungsempfaenger() = default;
    Ablesungsempfaenger(const Ablesungsempfaenger&) = delete;
    Ablesungsempfaenger& operator=(const Ablesungsempfaenger&) = delete;

    // Asked when the start-up has run: whether it takes part in this
    // measurement. Only then is it told the devices (whose serial numbers
    // are asked for it alone) and the end.
    virtual bool teilnehmen() { return true; }
    // The start-up has run: the devices of this measurement.
    virtual void messungBegonnen(const QList<Geräteangaben>& geräte) { Q_UNUSED(geräte); }
    // A reading a device answered. code names a state the reply carried
    // (OVER, PILT, ERR1, ERR2), empty for a temperature.
    virtual void ablesung(const Ablesung& a, QLatin1StringView code) = 0;
    virtual void messungBeendet() {}
    // The logger's line went away (and waits for it), or came back.
    virtual void leitungWeg(bool weg) { Q_UNUSED(weg); }
};

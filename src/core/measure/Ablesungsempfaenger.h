#pragma once
// Who takes the readings beyond the window and the file: the publishing to a
// plant network. Listeners sign in for as long as they live; every running
// measurement hands them what it hands its display. They are called on the
// cycle's thread and must return at once: whatever may wait (a network) is
// theirs to move to a thread of their own.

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
    Ablesungsempfaenger();
    virtual ~Ablesungsempfaenger();
    Ablesungsempfaenger(const Ablesungsempfaenger&) = delete;
    Ablesungsempfaenger& operator=(const Ablesungsempfaenger&) = delete;

    // Asked when the start-up has run: whether this listener takes part in
    // this measurement. Only then is it told the devices (whose serial
    // numbers are asked for it alone) and the end.
    virtual bool teilnehmen() { return true; }
    // The start-up has run: the devices of this measurement.
    virtual void messungBegonnen(const QList<Geräteangaben>& geräte) { Q_UNUSED(geräte); }
    // A reading a device answered. code names a state the reply carried
    // (OVER, PILT, ERR1, ERR2), empty for a temperature.
    virtual void ablesung(const Ablesung& a, QLatin1StringView code) = 0;
    virtual void messungBeendet() {}
    // The logger's line went away (and waits for it), or came back.
    virtual void leitungWeg(bool weg) { Q_UNUSED(weg); }

    // Every listener signed in, in the order they came.
    static const QList<Ablesungsempfaenger*>& alle();
};

// What a reply that carries a state shows, empty for a temperature. The
// second over-range reply shows as its number on a display, yet it is no
// temperature either: over range for a program that reads it.
QLatin1StringView Zustandscode(const Ablesung& a);

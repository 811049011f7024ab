#pragma once
// What a running measurement tells the one who shows it: the colour-bar and
// trend windows, or the headless logger. Every call has a default that does
// nothing, so each shows what it has.

#include <QString>

#include "core/link/Adresssuche.h"
#include "core/measure/Ablesung.h"
#include "core/measure/Messzustand.h"

class Messanzeige {
public:
    virtual ~Messanzeige() = default;

    // Search progress; a stand without baud rate hides it.
    virtual void sucheZeigen(const Suchstand& stand) { Q_UNUSED(stand); }
    virtual void adresseZeigen(int slot) { Q_UNUSED(slot); }
    // A slot is prepared: options, panels and texts of the start-up.
    virtual void slotVorbereitet(int slot) { Q_UNUSED(slot); }
    // The start-up has run; lay out and enable the end button.
    virtual void gestartet() {}
    virtual void endeKnopfFreigeben(bool frei) { Q_UNUSED(frei); }
    // A reading that a device answered, as it goes into the file.
    virtual void messwert(const Ablesung& ablesung) { Q_UNUSED(ablesung); }
    // The status pass of a slot has run (Tint, signal, mode, pilot light).
    virtual void statusGelesen(int slot) { Q_UNUSED(slot); }
    // Whether the internal temperature and the pilot light are shown: a
    // display without them (the headless logger) spares the device the
    // queries, and the cycle their pauses.
    virtual bool zeigtGerätezustand() const { return true; }
    virtual void ersterZyklus() {}
    // A cycle begins (the trend window moves its curve on).
    virtual void zyklusBeginn() {}
    // Between two cycles: what the user asked for is served here (the trend
    // window sends channel mode, pilot light and brightness).
    virtual void zwischenZyklen() {}
    // A queued ratio or emissivity change was refused or timed out: the box
    // gets its old text back, and a visible window tells the user.
    virtual void änderungAbgelehnt(int slot, Änderung art) { Q_UNUSED(slot); Q_UNUSED(art); }
    // The box's text after the emissivity change (for Emissionsgrad).
    virtual QString emissivitätsEingabe(int slot) { Q_UNUSED(slot); return {}; }
    // The main window goes away while measuring and comes back at the end.
    virtual void hauptfenster(bool zurück) { Q_UNUSED(zurück); }
    // The measurement ended without being asked to (a failed line or
    // device), and what its file kept (behaltenText).
    virtual void abgebrochen(const QString& behalten) { Q_UNUSED(behalten); }
    // The measurement has ended and unloaded; the window may go.
    virtual void beendet() {}
    virtual void beschäftigt(bool an) { Q_UNUSED(an); }
    // The logger's reconnect: the line went away (why), a try to get it back
    // failed for another reason than the last, and the devices answer again.
    virtual void leitungGetrennt(const QString& grund) { Q_UNUSED(grund); }
    virtual void leitungVersuch(const QString& grund) { Q_UNUSED(grund); }
    virtual void leitungZurück() {}
};

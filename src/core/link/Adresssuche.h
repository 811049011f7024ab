#pragma once
// The search for a device that does not answer at the configured baud rate
// and address: every rate from 115200 down, at each every address in rising
// order. The measurement start-up and the parameter window search alike.

#include <QString>
#include <functional>

class Port;

// Where the search for a silent device stands.
struct Suchstand {
    int slot = 1;
    QString baud;       // empty: the search is over
    QString adresse;
    int versuch = 0;    // from 1
    int versuche = 0;   // in all (every address at every baud rate)
};

struct Suchergebnis {
    bool gefunden = false;
    bool abgebrochen = false;   // weiter() said no
    QString baud, adresse;
};

struct Suchauftrag {
    int slot = 1;
    // One device: addresses 00 to 32 and 99; two: 00 to 97, the second
    // without the first one's address.
    bool einGerät = true;
    // After the two address lines written to 00 and 01 (devices that sleep
    // there wake up).
    int vorlaufMs = 200;
};

// Searches on the port. A reply of a reading counts only when the device at
// that address and rate confirms the address in its parameter string: a late
// reply of an address tried before would store a wrong one. zeigen hears
// every try; weiter is asked before each and may end the search. A time-out
// meanwhile (Antwortstatus above 2) ends it as not found.
Suchergebnis AdresseSuchen(Port& port, const Suchauftrag& auftrag, const std::function<void(const Suchstand&)>& zeigen,
                           const std::function<bool()>& weiter);

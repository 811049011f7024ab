#pragma once
// Filling the parameter window: each device's port opened and probed, a
// silent device searched by baud rate and address, every device identified
// and its settings read by type. The result says what the window shows; the
// window only puts it into its controls.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "core/link/Adresssuche.h"

// A list box: its entries, the position chosen, locked or not.
struct Listenwahl {
    QStringList einträge;
    int index = -1;
    bool gesperrt = false;
};

// What the frame of one device shows.
struct Pyrogerät {
    QString titel;               // "Device #1: PX 6  No.12345"
    QString modell;              // the model name
    QString typcode;
    QString grundVon, grundBis;  // basic range, or the input range of a type 80
    bool eingangsbereich = false;
    QString teilVon, teilBis;    // sub-range
    bool teilGesperrt = false;

    QString emissivität;         // percent; "---" for a type 80
    bool emiZehntel = false;     // tenths of a percent
    QString emiMin = QStringLiteral("20"), emiMax = QStringLiteral("100");
    bool materialien = true;

    Listenwahl t90, tcl, analog, strom;
    bool stromeingang = false;   // type 80

    bool schaltkontakt = false;  // types 75, 76
    QString schalt, hyst;
    bool rd8000 = false, modellC = false;
    QString sp1, sp2, hy, yx;
    bool grenzkontakte = false;  // type 07

    bool pilot = false, video = false, regler = false;
    bool maxMin = false, minimum = false;
    bool umgebung = false, umgebungAuto = true;
    QString umgebungWert;
    bool einheitWahl = false;
    bool fahrenheit = false;

    bool verhältnis = false, metallModus = false, rußfaktor = false;
    QString k, abschaltung;
    int kanal = -1;              // 0 metal mode, 1 one-channel, 2 ratio; -1 not read

    Listenwahl adressen;
    bool lk = false;             // "lk1" went out: "lk0" on closing
};

struct Pyrobild {
    std::array<Pyrogerät, 3> geräte;  // [1] and [2]
    Listenwahl baud;
    bool gießstrahl = false;          // the pouring-stream button
    bool dateiKnöpfe = true;          // open and save parameter files
};

enum class Füllergebnis { Fertig, PortFehlt, NichtGefunden, Abgebrochen, AdresseFehlt };

// Fills bild for the configured devices (AnzahlGeräte); messages go through
// the dialog layer. zeigen hears the search; weiter ends it when false.
Füllergebnis PyroFüllen(Pyrobild& bild, const std::function<void(const Suchstand&)>& zeigen,
                        const std::function<bool()>& weiter);

// The list boxes as they are before the devices are known: response times,
// clear times, analog outputs, baud rates 1200 to 19200.
void ListenVorbelegen(Pyrobild& bild);

// "lk0" where "lk1" went out, then each open port closed once.
void PyroSchließen(const Pyrobild& bild);

// A change sent to slot k: the frame Adresse(k) + befehl + wert + CR. False
// when the device refused it ("no") or did not answer in time; Antwortstatus
// is then 0. A transaction that gave way (to an entry, or to the end of the
// operation) sent or read nothing to refuse: true.
bool ParameterÄndern(int k, const QString& befehl, const QString& wert, QString* antwort = nullptr);

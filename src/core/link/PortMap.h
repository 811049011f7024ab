#pragma once
// COMn to device path. COMn is /dev/ttyS<n-1> unless Calorvue.ports in the
// working directory maps it: one "COM3=/dev/ttyUSB0" line per port, "#"
// starts a comment. And the serial ports this computer has, for choosing one.

#include <QList>
#include <QString>

QString Gerätepfad(int portnummer);

// A device path for COMn for this run only (calorvue-cli log --port PATH),
// before what Calorvue.ports says; an empty path forgets it.
void PortFürDiesenLauf(int portnummer, const QString& pfad);

// What is wrong with Calorvue.ports, for the user: a file that cannot be read
// (every port then stands for its default device), or each line that is no
// mapping. Empty when the file is fine or there is none.
QString PortdateiFehler();

class Port;
// "The selected COMn: interface is not available!" for the slot's configured
// port, with the device it stands for and why it could not be opened.
QString SchnittstellenMeldung(int slot, const Port& port);

// Maps COMn to a device path in Calorvue.ports: the line of COMn is replaced
// (or added), every other line and comment stays. The file is replaced only
// when written whole; false with the reason in fehler otherwise.
bool PortzuordnungSchreiben(int portnummer, const QString& pfad, QString* fehler);

struct SeriellerAnschluss {
    QString pfad;           // /dev/ttyUSB0
    QString stabilerName;   // /dev/serial/by-id/usb-FTDI_..., empty when there is none
    QString beschreibung;   // what the adapter says of itself
    QString seriennummer;
    QString hersteller;
};

// The serial ports present, USB adapters with what they tell of themselves and
// the stable name under /dev/serial/by-id where the system gives one.
QList<SeriellerAnschluss> SerielleAnschlüsse();

// "/dev/ttyUSB0 – FT232R USB UART, serial A12345", for lists.
QString AnschlussText(const SeriellerAnschluss& a);

#pragma once
// A simulated pyrometer: its settings and state, and its answer to one
// command frame, laid out as the program reads it.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

#include "sim/TempSource.h"

struct Störung {
    bool stumm = false;         // answers nothing
    QStringList stummFür;       // answers nothing to these command letters
    bool nein = false;          // refuses every change with "no"
    int stückLücke = -1;        // reply in two pieces with this gap (ms)
    bool nurCR = false;         // replies are a CR alone
    bool müll = false;          // replies are garbage without a CR
    int verzögerung = 0;        // ms before every reply (a slow device)
};

class SimDevice {
public:
    // A device of the given type code with the defaults of its kind.
    SimDevice(const QString& typ, const QString& adresse, int baud);

    // The reply to one frame (without CR) addressed to this device, without
    // its CR; nothing when the device stays silent. Changes of address or
    // baud rate take effect after the reply, as on a real device.
    std::optional<QByteArray> antworte(const QString& befehl, const QString& wert);

    QString typ;
    QString adresse;
    int baud;
    QString version = QStringLiteral("0412");
    QString name;                  // self-naming types answer "na" with it
    int emissivität = 950;         // per mille
    QString verhältnis = QStringLiteral("1000");
    int einstellzeit = 3, löschzeit = 0, analog = 1;
    int grundVon = 250, grundBis = 1600;   // degrees
    int bereichVon = 600, bereichBis = 1400;
    QString status = QStringLiteral("000000");   // "st", six hex digits
    int innen = 25;                // internal temperature, °C
    int signal = 853;              // relative signal, tenths of a percent
    int kanalmodus = 1;            // 0 metal, 1 one-channel, 2 ratio
    int abschaltung = 30;          // switch-off level, percent
    int warnung = 30;              // dirty-window warning level, percent
    bool hatWarnung = true;        // "su" reports the warning
    int schaltpunkt1 = 800, schaltpunkt2 = 1200;   // "s1", "s2", degrees
    int optischeDicke = 1234;      // "od", thousandths
    int ruß = 100;                 // "rr", soot factor in hundredths (type 57)
    bool fahrenheit = false;
    // A camera: overlay state "os" (bit 0x20 shows the video brightness) and
    // the brightness "og", two hex digits each.
    int overlay = 0x20;
    int helligkeit = 0x80;
    // A controller: "Rs" (first digit 8: running) and its output "Ys" in
    // tenths of a percent.
    bool reglerAn = true;
    int stellgrad = 425;
    bool pilot = false;
    bool gesperrt = false;
    QString seriennummer = QStringLiteral("12345");
    QString gemeldeteAdresse;      // "pa" reports this address instead of its own
    QMap<QString, QByteArray> festeAntworten;   // command letters → reply as it stands
    TempSource quelle;
    // What the measured object radiates: its true emissivity. A device set to
    // another emissivity reads another temperature, as a real one would.
    double gegenstandEmissivität = 0.95;
    Störung störung;

    // Types whose parameter string carries the emissivity ratio.
    static bool hatVerhältnis(const QString& typ);

    // The temperature (°C) this device reads of an object at the true
    // temperature: Wien's approximation at the device's wavelength, the
    // radiation of the object's emissivity read back at the one set; in ratio
    // mode the emissivities cancel and only the ratio correction K counts.
    double gesehen(double wahrCelsius) const;
    // The device's wavelength in micrometres (the first of a ratio device's two).
    static double wellenlänge(const QString& typ);

private:
    QByteArray parameterText() const;
    QByteArray bereichText(int von, int bis) const;
};

// Baud rate of a "br" index: 0 1200 … 6 57600, 8 115200; 0 for others.
int BaudFürIndex(int index);

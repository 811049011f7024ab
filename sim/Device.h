#pragma once
// A simulated pyrometer: its settings and state, and its answer to one
// command frame, laid out as the program reads it.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>

#include "sim/SimGiess.h"
#include "sim/SimOverlay.h"
#include "sim/SimRegler.h"
#include "sim/TempSource.h"

struct Störung {
    bool stumm = false;         // answers nothing
    QStringList stummFür;       // answers nothing to these command letters
    int stummNach = -1;         // answers this many frames, then nothing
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
    // baud rate take effect after the reply, as on a real device. A command
    // the device knows but cannot carry out (a feature it lacks, a value out
    // of its range or of the wrong form) is answered "no". While the device
    // restarts (after "re", "m2", "ga", "br") or switches its video overlay
    // it answers nothing.
    std::optional<QByteArray> antworte(const QString& befehl, const QString& wert);

    // True while the device restarts, on the clock in use.
    bool startetNeu() const;

    QString typ;
    QString adresse;
    int baud;
    QString version = QStringLiteral("0412");     // "ve" after the type code
    QString firmware = QStringLiteral("01.40");   // "vs" from its 10th character
    QString name;                  // self-naming types answer "na" with it
    int emissivität = 950;         // per mille
    int emiMinimum = 20;           // lowest emissivity the device takes, percent
    QString verhältnis = QStringLiteral("1000");
    int einstellzeit = 3, löschzeit = 0, analog = 1;
    // Highest clear-time position: 9 ("hold") on devices that have it, "lz?"
    // tells the program so.
    int löschzeitHöchste = 8;
    // Degrees Celsius (0 to 1000 for 70 to 76). Not whole degrees: a range
    // set in °F reads back in °F as it was set.
    double grundVon = 250, grundBis = 1600;
    double bereichVon = 600, bereichBis = 1400;
    // "st", six hex digits. The device keeps the unit bit (digit 2, value 2)
    // itself; digit 1 value 2 widens the emissivity range down to 5 %. What
    // the device has: digit 3 value 2 a video camera, value 4 a controller;
    // digit 6 value 4 the pouring stream (type 06).
    QString status = QStringLiteral("000000");
    int innen = 25;                // internal temperature, °C
    int signal = 853;              // relative signal, tenths of a percent
    int kanalmodus = 1;            // 0 metal, 1 one-channel, 2 ratio
    int abschaltung = 30;          // switch-off level, percent
    int warnung = 30;              // dirty-window warning level, percent
    bool hatWarnung = true;        // "su" reports the warning
    double schaltpunkt1 = 800, schaltpunkt2 = 1200;   // "s1", "s2" of type 07, °C
    int hysterese = 5;             // "hl", degrees
    int hystereseVon = 1, hystereseBis = 50;       // "hl?"
    double schaltkontakt = 1000;   // "sl" of types 75, 76, °C
    bool minimumSpeicher = false;  // "mi": minimum instead of maximum storage
    std::optional<double> umgebung;   // "ut": ambient temperature, °C; none: automatic
    QString sensor = QStringLiteral("10201020");   // "se": sensor-head code
    // Type 80: set points and their hysteresis in tenths of a degree ("sp"),
    // Ymax in tenths of a percent ("Yx", model -C only), the current input.
    int sollwert1 = 8000, sollwert2 = 12000, sollHysterese = 50;
    int ymax = 1000;
    int stromEingang = 1;
    bool modellC = false;          // the RD 8000-C ("bn")
    int optischeDicke = 1234;      // "od", thousandths
    int ruß = 100;                 // "rr", soot factor in hundredths (type 57)
    bool fahrenheit = false;
    // Types 50, 51, 52, 54 and 57 keep their unit in bit 0x1000 of
    // configuration word 00, which they show and take through a raw access:
    // "e", this guard byte, then "r00" or "w00" + 4 hex digits. A frame with
    // another byte there gets no answer. A unit written there takes effect
    // when the device restarts; "fh" leaves it alone on these types.
    quint8 schutzbyte = 0x1B;
    int konfigWort = 0x0845;       // word 00 apart from its unit bit
    // How long a restart takes; the program waits 1100 ms (4000 for type 16).
    int neustartMs = 500;
    // The scaling of the last "m2" (three numbers derived from the range).
    QList<int> kennwerte;
    // A camera: overlay state "os" and the brightness "og", two hex digits
    // each. Bits of "os": 0x01 the text line shows the user text (else the
    // serial number), 0x02 the time, 0x04 the date, 0x08 the brightness
    // cannot be set, 0x20 manual brightness (shown in the trend window).
    int overlay = 0x27;
    int helligkeit = 0x80;
    SimOverlay video;
    // A controller: "Rs" (first digit 8: its output drives the plant), the
    // manual output "Ys" in tenths of a percent, and the controller itself
    // with its plant, which "ms" reads on such a device.
    bool reglerAn = true;
    int stellgrad = 425;
    SimRegler regler;
    // The pouring stream of type 06.
    SimGiess gießstrahl;
    bool pilot = false;
    bool gesperrt = false;
    QString seriennummer = QStringLiteral("12345");
    QString gemeldeteAdresse;      // "pa" reports this address instead of its own
    // Command letters, or letters and value ("hl?"), → reply as it stands;
    // letters and value win.
    QMap<QString, QByteArray> festeAntworten;
    TempSource quelle;
    // What the measured object radiates: its true emissivity. A device set to
    // another emissivity reads another temperature, as a real one would.
    double gegenstandEmissivität = 0.95;
    Störung störung;

    // Types whose parameter string carries the emissivity ratio.
    static bool hatVerhältnis(const QString& typ);
    // Types that take the emissivity in tenths of a percent.
    static bool zehntel(const QString& typ);
    static bool hatPilotlicht(const QString& typ);
    // Types that keep their unit in configuration word 00.
    static bool einheitImKonfigWort(const QString& typ);
    // Max/min storage and ambient compensation ("mi", "ut").
    bool hatKompensation() const;
    // What the status says the device has.
    bool hatKamera() const;
    bool hatRegler() const;
    bool hatGießstrahl() const;

    // The temperature (°C) this device reads of an object at the true
    // temperature: Wien's approximation at the device's wavelength, the
    // radiation of the object's emissivity read back at the one set; in ratio
    // mode the emissivities cancel and only the ratio correction K counts.
    double gesehen(double wahrCelsius) const;
    // The device's wavelength in micrometres (the first of a ratio device's two).
    static double wellenlänge(const QString& typ);

private:
    static bool typIn(const QString& typ, std::initializer_list<const char16_t*> typen);
    // The commands of the parameter window; nothing when the letters are none of them.
    std::optional<QByteArray> parameterAntwort(const QString& befehl, const QString& wert);
    std::optional<QByteArray> schaltAntwort(const QString& befehl, const QString& wert);
    // Raw access to configuration word 00; nothing for a wrong guard byte.
    std::optional<QByteArray> rohAntwort(QChar schutz, const QString& wert);
    std::optional<QByteArray> umstellAntwort(const QString& befehl, const QString& wert);
    // The commands of the controller, the video overlay and the pouring
    // stream: false when the letters are none of theirs, else true with the
    // reply (nothing for a command the device takes without answering).
    bool reglerBefehl(const QString& befehl, const QString& wert, std::optional<QByteArray>& antwort);
    bool overlayBefehl(const QString& befehl, const QString& wert, std::optional<QByteArray>& antwort);
    bool gießBefehl(const QString& befehl, const QString& wert, std::optional<QByteArray>& antwort);
    SimRegler::Lage reglerLage() const;
    // A reading as "ms" answers it: of the plant where the device has a
    // controller, else of its source; the pouring stream watches it.
    QByteArray messwert();
    bool statusBit(int ziffer, int wert) const;
    // Starts a restart now; a unit written to the configuration word takes effect.
    void neustarten();
    QByteArray parameterText() const;
    QByteArray bereichText(double von, double bis) const;
    QByteArray emissivitätText() const;
    int emiUntergrenze() const;
    // Degrees Celsius to the whole degrees the device shows, and back. The
    // device keeps what it was given, so a value reads back as it was set.
    int inEinheit(double celsius) const;
    double ausEinheit(int wert) const;
    // The same without rounding, for values in tenths.
    double inEinheitGenau(double celsius) const;
    double ausEinheitGenau(double wert) const;

    int rahmenGezählt_ = 0;
    std::optional<bool> gespeichertFahrenheit_;   // written to word 00, not yet in effect
    double neustartBisMs_ = -1e300;
};

// Baud rate of a "br" index: 0 1200 … 6 57600, 8 115200; 0 for others.
int BaudFürIndex(int index);

// Four upper-case hex digits of a signed 16-bit number.
QByteArray SimHex4(int wert);

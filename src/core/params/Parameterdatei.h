#pragma once
// Parameter files (".pyr"): the settings of device 1 as the parameter window
// shows them, plus a few values read from the device, one "KEY=value" line
// each with CR LF, in Windows-1252. The first four lines are the header (type
// code, status, basic range); the body follows in a fixed order, each entry
// only when its control is shown. Loading checks the header against the
// connected device; applying the body lines is the window's work, since it
// runs the fields' own checks and commands.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/base/Dialogs.h"

// What the parameter window shows for device 1, as far as the file needs it.
struct Schnappschuss {
    // A text field, written when it is shown.
    struct Feld {
        bool gezeigt = false;
        QString text;
    };
    // A list, written as its position when it is shown.
    struct Liste {
        bool gezeigt = false;
        int position = 0;
    };
    // An option, written as "KEY=True" when it is shown and selected.
    struct Wahl {
        bool gezeigt = false;
        bool gewählt = false;
    };

    QString typcode;               // Typcode
    QString status;                // the reply to "st"; its first 6 characters go in
    QString grundVon, grundBis;    // GrundVon(1), GrundBis(1), always shown
    Wahl celsius, fahrenheit;      // the two unit options (shown with their frame)
    QString emi;                   // REmi(1), always written
    Feld schalt, hyst;             // RSchalt(1), RHyst(1)
    Liste ma;                      // Rma(1)
    int me = 0;                    // Rme(1), written for type 80
    Feld sp1, sp2, hy, yx;         // RSP1(1), RSP2(1), RHy(1), RYx(1)
    Wahl min, max;                 // OMin(1), OMax(1)
    Wahl man, automatik;           // Oman(1), Oauto(1)
    Feld tumg;                     // RTumg(1)
    bool gießGezeigt = false;      // BGieß: "to", "tp", "tq" are read
    bool tvGezeigt = false;        // TV(1): "os", "ox", "og" are read
    bool pidGezeigt = false;       // PID(1): "Rs", "Rp" are read
    Liste t90, tcl;                // Rt90(1), Rtcl(1)
    Wahl qopt1, qopt2, qopt5;      // the channel options of device 1
    Feld k, ab;                    // RK(1), RAb(1)
    Feld teilVon, teilBis;         // TeilVon(1), TeilBis(1)
};

// Sends a query ("to", "Rs", ...) to device 1 and returns its raw reply with
// the final CR; the window passes DirektBefehl.
using Gerätefrage = std::function<QString(const QString& befehl)>;

// The file's bytes. Asks the device only for the entries that are written, in
// file order: "to", "tp", "tq"; "os", "ox", "og"; "s1", "s2", "hl"; "Rs", "Rp".
// A reply cut to its first characters never brings its CR into the file.
QByteArray ParameterdateiText(const Schnappschuss& s, const Gerätefrage& frage);

// Writes beside the target and puts the file in its place only when all of it
// is written, so a failure keeps an old file whole; fehler says why.
bool ParameterdateiSchreiben(const QString& pfad, const QByteArray& text, QString* fehler);

struct Parameterzeile {
    QString schlüssel;  // the text before the first "=" (the whole line without one)
    QString wert;       // the text after it, trimmed
    bool operator==(const Parameterzeile&) const = default;
};

struct Parameterdatei {
    // The values of header lines 1 to 4, whatever their keys.
    QString typcode, status, grundVon, grundBis;
    // The body in file order; empty lines are left out.
    QList<Parameterzeile> zeilen;
};

// A parameter file is small; anything larger is something else.
inline constexpr qint64 ParameterdateiHöchstBytes = 64 * 1024;

// Reads a regular file of at most ParameterdateiHöchstBytes in Windows-1252,
// or as UTF-8 behind a byte-order mark; lines end in CR LF or LF. Refuses,
// with the reason in fehler, what is no parameter file: an empty or binary
// file, fewer than four lines, a first line not starting with "STYP=", a type
// code that is not two digits. The status line may hold anything, nothing
// too: a device without a status query saves "ST=".
std::optional<Parameterdatei> ParameterdateiLesen(const QString& pfad, QString* fehler);

// Whether a file fits the connected device. The messages are shown in their
// order; the file is applied only when passt holds.
struct Passung {
    struct Meldung {
        QString text;
        Symbol symbol = Symbol::Keins;
    };
    bool passt = false;
    QList<Meldung> meldungen;
};

// Checks in the order the device is told: the type code (error, nothing
// applied); for types other than 80 the numeric basic range (information,
// loading goes on); then the status bits 5 and 4 of byte 1, 6 and 5 of byte 2,
// 2 and 1 of byte 3 (the type-mismatch error when any differs). gerätestatus
// is the reply to "st"; its first 6 characters count.
Passung ParameterdateiPrüfen(const Parameterdatei& datei, const QString& typcode, const QString& gerätestatus,
                             const QString& grundVon, const QString& grundBis);

// The save dialog's name rule: a name shorter than 5 characters or not ending
// in ".pyr" (in any case) is cut before its first "." and gets ".pyr".
QString ParameterdateiName(const QString& eingabe);

// The controller of an "Rs" value is switched on when its first hex digit has
// bit value 8; then the file carries its "Rp" values too.
bool ReglerAn(const QString& rs);
// The commands that load an "RP=" value laid out by columns: "Xs" + the set
// point (characters 1-5) as 4 hex digits, "Xp" + 6-9, "Ti" + 10-14,
// "Td" + 15-19, "Yx" + 20-23.
QStringList ReglerBefehle(const QString& rp);

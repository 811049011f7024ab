#pragma once
// The video overlay of a camera device: its status bits, the character table
// of its text line, the checks of date and time, the brightness levels, and
// the wait for the camera after a brightness mode change.

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace overlay {

struct Status {
    bool nutzertext = false;        // 0x01: the user text, else the serial number
    bool zeit = false;              // 0x02
    bool datum = false;             // 0x04
    bool helligkeitFest = false;    // 0x08: brightness cannot be set
    bool manuell = false;           // 0x20: manual brightness
};
// Nothing when the reply is no hex number (a failed query): the window then
// writes nothing on its strength.
std::optional<Status> StatusAus(const QString& antwort);

// Text to the camera's single-byte codes and back; characters outside the
// table pass unchanged, as bytes of the program's code page (Windows1252.h).
// A reply is read in that code page, so AusGerätecode takes its text.
QByteArray InGerätecode(const QString& text);
QString AusGerätecode(const QString& antwort);

// The text line of an "ox" reply: trimmed, one enclosing character dropped at
// each end, trimmed again, translated.
QString TextAusAntwort(const QString& antwort);

enum class Feld { Tag, Monat, Jahr, Stunde, Minute, Sekunde };
// A box's text padded with leading zeros to two digits.
QString Zweistellig(const QString& text);
// Hour at most 23, minute and second at most 59, month 1 to 12, day 1 to 31,
// any two-digit year.
bool FeldZulässig(Feld feld, const QString& text);
// The day against its month: 30 days for April, June, September and November,
// 29 for February in a year divisible by 4, else 28.
bool TagPasstZumMonat(int tag, int monat, int jahr);

// A brightness level limited to 1..240, and as the two hex digits sent.
int Helligkeit(int wert);
QString HelligkeitHex(int wert);

// After "ogFF" or "og00" the camera is busy for a while: "ve" is written
// until the input read after a pause of 50 is exactly 7 characters. Gives up
// after `runden` tries (false); pause(n) is the window's video pause.
bool AufKameraWarten(const std::function<void(int)>& pause, int runden = 40);

}  // namespace overlay

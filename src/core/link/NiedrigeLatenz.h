#pragma once
// Low-latency mode of a serial line. A USB serial adapter holds a reply back
// for up to 16 ms before passing it on, which caps polling near 60 readings a
// second whatever the baud rate; the kernel's ASYNC_LOW_LATENCY flag passes
// every character on at once. Lines without the kernel's serial settings (a
// pseudo-terminal) are left as they are, without a word.

#include <QString>
#include <functional>

struct serial_struct;

namespace latenz {

// Fehlt: the line has no such setting (a pseudo-terminal).
enum class Stand { An, Aus, Fehlt };

// The line's serial settings, read and written (TIOCGSERIAL and TIOCSSERIAL
// on a real line, stand-ins in tests); each call returns 0 or -1.
struct Zugriff {
    std::function<int(serial_struct&)> lesen;
    std::function<int(const serial_struct&)> schreiben;
};
Zugriff FürDatei(int fd);

// Asks for low latency; the state of the line afterwards.
Stand Einschalten(const Zugriff& zugriff);
// The state without changing it.
Stand Abfragen(const Zugriff& zugriff);

// "on", "off", "not supported".
QString Text(Stand stand);

}  // namespace latenz

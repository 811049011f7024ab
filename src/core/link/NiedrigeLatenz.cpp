#include "core/link/NiedrigeLatenz.h"

#include <cerrno>
#include <linux/serial.h>
#include <sys/ioctl.h>

namespace latenz {

namespace {

// A refused request leaves errno as it was: the serial port reads it later to
// name the cause of an error of its own.
int Ioctl(int fd, unsigned long anfrage, const void* s) {
    if (fd < 0) return -1;
    const int vorher = errno;
    const int r = ::ioctl(fd, anfrage, s);
    errno = vorher;
    return r;
}

}  // namespace

Zugriff FürDatei(int fd) {
    return {[fd](serial_struct& s) { return Ioctl(fd, TIOCGSERIAL, &s); },
            [fd](const serial_struct& s) { return Ioctl(fd, TIOCSSERIAL, &s); }};
}

Stand Abfragen(const Zugriff& zugriff) {
    serial_struct s{};
    if (zugriff.lesen(s) != 0) return Stand::Fehlt;
    return (s.flags & ASYNC_LOW_LATENCY) ? Stand::An : Stand::Aus;
}

Stand Einschalten(const Zugriff& zugriff) {
    serial_struct s{};
    if (zugriff.lesen(s) != 0) return Stand::Fehlt;
    if (s.flags & ASYNC_LOW_LATENCY) return Stand::An;
    s.flags |= ASYNC_LOW_LATENCY;
    // A driver may refuse the change (or take it without keeping it): what
    // the line says afterwards counts.
    if (zugriff.schreiben(s) != 0) return Stand::Aus;
    return Abfragen(zugriff);
}

QString Text(Stand stand) {
    switch (stand) {
        case Stand::An: return QStringLiteral("on");
        case Stand::Aus: return QStringLiteral("off");
        case Stand::Fehlt: return QStringLiteral("not supported");
    }
    return {};
}

}  // namespace latenz

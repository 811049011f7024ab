#pragma once
// What a UART receives of characters sent at another speed. The devices and
// the program speak 8E1: a start bit, eight data bits from the lowest, even
// parity and a stop bit, 11 bits a character. A receiver set to another speed
// starts on each falling edge, samples the middle of each of its own bit
// times and so reads other bytes, most with framing or parity errors; it
// keeps them, as a device's firmware or a port without error checks does.

#include <QByteArray>

namespace uart {

constexpr int BitsJeZeichen = 11;

// The bytes a receiver at empfangsBaud reads of daten sent back to back at
// sendeBaud after an idle line. The same speed reads the same bytes;
// an unknown speed (0 or less) on either side reads nothing.
QByteArray Empfangen(const QByteArray& daten, int sendeBaud, int empfangsBaud);

// Nanoseconds that n characters take on the wire at this speed.
constexpr qint64 ZeichenNs(int baud, qint64 n = 1) {
    return baud > 0 ? n * BitsJeZeichen * qint64(1000000000) / baud : 0;
}

}  // namespace uart

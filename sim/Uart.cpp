#include "sim/Uart.h"

#include <algorithm>
#include <vector>

namespace uart {

namespace {

// The bits of the characters as they go on the wire, 1 the idle level.
std::vector<bool> Bitfolge(const QByteArray& daten) {
    std::vector<bool> bits;
    bits.reserve(size_t(daten.size()) * BitsJeZeichen);
    for (const char c : daten) {
        const auto b = quint8(c);
        bits.push_back(false);
        bool parität = false;
        for (int i = 0; i < 8; ++i) {
            const bool bit = (b >> i) & 1;
            bits.push_back(bit);
            parität ^= bit;
        }
        bits.push_back(parität);
        bits.push_back(true);
    }
    return bits;
}

}  // namespace

QByteArray Empfangen(const QByteArray& daten, int sendeBaud, int empfangsBaud) {
    if (sendeBaud <= 0 || empfangsBaud <= 0) return {};
    if (sendeBaud == empfangsBaud) return daten;
    const std::vector<bool> bits = Bitfolge(daten);
    const auto anzahl = qint64(bits.size());
    // Time in steps of 1 / (2 · sendeBaud · empfangsBaud) s: a sent bit lasts
    // 2 · empfangsBaud steps, a received one 2 · sendeBaud, half of it
    // sendeBaud; every sampling instant is a whole step.
    const qint64 gesendetesBit = 2 * qint64(empfangsBaud);
    const qint64 halbesBit = sendeBaud;
    const qint64 empfangenesBit = 2 * halbesBit;
    auto pegel = [&](qint64 t) {
        const qint64 k = t / gesendetesBit;
        return t < 0 || k >= anzahl || bits[size_t(k)];
    };
    QByteArray empfangen;
    qint64 bereit = 0;   // the receiver looks for a start bit from here on
    qint64 k = 0;        // the sent bit where the next falling edge may lie
    for (;;) {
        // The next falling edge at or after bereit: a 0 after a 1.
        k = std::max(k, (bereit + gesendetesBit - 1) / gesendetesBit);
        while (k < anzahl && (bits[size_t(k)] || (k > 0 && !bits[size_t(k - 1)]))) ++k;
        if (k >= anzahl) break;
        const qint64 flanke = k * gesendetesBit;
        const qint64 mitte = flanke + halbesBit;
        if (pegel(mitte)) {
            // Too short for a start bit: a glitch, not a character.
            bereit = mitte;
            continue;
        }
        quint8 byte = 0;
        for (int i = 0; i < 8; ++i)
            if (pegel(mitte + (i + 1) * empfangenesBit)) byte |= quint8(1u << i);
        empfangen += char(byte);
        // Ready again after the middle of the stop bit, whatever was sampled there.
        bereit = mitte + (BitsJeZeichen - 1) * empfangenesBit;
    }
    return empfangen;
}

}  // namespace uart

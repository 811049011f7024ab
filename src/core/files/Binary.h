#pragma once
// Little-endian fields at explicit offsets, for the binary measurement files.
// Readers take a pointer that the caller has checked against the data's size.

#include <QByteArray>
#include <QtEndian>
#include <cstring>

namespace le {

inline qint16 I16(const char* p) { return qFromLittleEndian<qint16>(p); }
inline qint32 I32(const char* p) { return qFromLittleEndian<qint32>(p); }
inline float F32(const char* p) {
    const quint32 bits = qFromLittleEndian<quint32>(p);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}
inline double F64(const char* p) {
    const quint64 bits = qFromLittleEndian<quint64>(p);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// Writers into a buffer that already holds the offsets written to.
inline void I16(char* p, qint16 v) { qToLittleEndian<qint16>(v, p); }
inline void I32(char* p, qint32 v) { qToLittleEndian<qint32>(v, p); }
inline void F32(char* p, float v) {
    quint32 bits;
    std::memcpy(&bits, &v, sizeof bits);
    qToLittleEndian<quint32>(bits, p);
}
inline void F64(char* p, double v) {
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    qToLittleEndian<quint64>(bits, p);
}

}  // namespace le

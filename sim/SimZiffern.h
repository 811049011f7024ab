#pragma once
// The number forms the simulated devices take in a command's value and give
// in their answers.

#include <QByteArray>
#include <QString>
#include <optional>

namespace SimZiffern {

// Exactly this many decimal digits, as the devices take their values.
inline std::optional<int> Ziffern(const QString& text, int stellen) {
    if (text.size() != stellen) return std::nullopt;
    for (QChar c : text)
        if (c < u'0' || c > u'9') return std::nullopt;
    return text.toInt();
}

// Exactly this many hex digits; four are a signed 16-bit number.
inline std::optional<int> Hex(const QString& text, int stellen) {
    if (text.size() != stellen) return std::nullopt;
    static const QString ziffern = QStringLiteral("0123456789ABCDEFabcdef");
    for (QChar c : text)
        if (!ziffern.contains(c)) return std::nullopt;
    const uint wert = text.toUInt(nullptr, 16);
    return stellen == 4 ? int(qint16(quint16(wert))) : int(wert);
}

// A byte as the devices answer it: two upper-case hex digits.
inline QByteArray Hex2(int wert) { return QByteArray::number(wert & 0xFF, 16).toUpper().rightJustified(2, '0'); }

inline bool Zwischen(int wert, int von, int bis) { return wert >= von && wert <= bis; }

}  // namespace SimZiffern

#include "core/base/Windows1252.h"

namespace {

// The characters of bytes 80 to 9F, where Windows-1252 differs from Latin-1;
// 0 where the code page leaves a byte unused.
constexpr char16_t Zeichen80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// The byte of a character, or -1 when the code page lacks it.
int Byte(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    // An unused byte read as its control character goes back as that byte.
    if (c < 0xA0) return Zeichen80[c - 0x80] == 0 ? c : -1;
    for (int i = 0; i < 32; ++i)
        if (Zeichen80[i] == c) return 0x80 + i;
    return -1;
}

}  // namespace

void Windows1252Anhängen(QByteArray& ziel, QStringView text) {
    const qsizetype anfang = ziel.size();
    ziel.resize(anfang + text.size());
    char* p = ziel.data() + anfang;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            *p++ = char(u);
            continue;
        }
        const int b = u == 0x202F ? 0xA0 : Byte(u);
        *p++ = b < 0 ? '?' : char(b);
    }
}

QByteArray Windows1252(QStringView text) {
    QByteArray bytes;
    Windows1252Anhängen(bytes, text);
    return bytes;
}

QString Windows1252Lesen(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* p = text.data();
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        const char16_t c = (u >= 0x80 && u < 0xA0) ? Zeichen80[u - 0x80] : u;
        *p++ = QChar(c != 0 ? c : char16_t(u));
    }
    return text;
}

QChar Windows1252Fehlt(QStringView text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x80 && Byte(c.unicode()) < 0) return c;
    return {};
}

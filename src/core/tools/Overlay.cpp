/*
 * Translates between the overlay window's values and what the camera sends and takes. Replies are
 * decoded into status bits or readable text, and entries are checked, padded or turned into codes
 * before they go out. These conversions keep no state and report bad input through their return
 * value. Only AufKameraWarten touches the device, polling the port of slot G.AktGerät.
 */
#include "core/tools/Overlay.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/base/Global.h"
#include "core/base/Windows1252.h"
#include "core/link/Port.h"
#include "core/link/Verbindung.h"
#include "core/tools/Geraetefrage.h"

namespace overlay {

namespace {

// Byte code and character of the camera's table.
constexpr std::array<std::pair<unsigned char, char16_t>, 31> Tabelle = {{
    {0x2A, u'@'}, {0x80, u'á'}, {0x81, u'ó'}, {0x82, u'¿'}, {0x83, u'í'}, {0x84, u'ñ'}, {0x85, u'Ç'}, {0x86, u'È'},
    {0x87, u'Ñ'}, {0x88, u'é'}, {0x89, u'è'}, {0x8A, u'à'}, {0x8B, u'ç'}, {0x8C, u'â'}, {0x8D, u'ô'}, {0x8E, u'ê'},
    {0x8F, u'ù'}, {0x90, u'ò'}, {0x91, u'ú'}, {0x92, u'î'}, {0x93, u'û'}, {0x94, u'ë'}, {0x95, u'ß'}, {0x96, u'Ä'},
    {0x97, u'Ö'}, {0x98, u'Ü'}, {0x99, u'\\'}, {0x9A, u'ä'}, {0x9B, u'ö'}, {0x9C, u'ü'}, {0x9D, u'°'},
}};

}  // namespace

std::optional<Status> StatusAus(const QString& antwort) {
    bool ok = false;
    // The reply is hexadecimal: "25" is 0010 0101 in binary and sets user text, date and manual
    // brightness. Bits without a field in Status are ignored.
    const int bits = antwort.trimmed().toInt(&ok, 16);
    if (!ok) return std::nullopt;
    Status s;
    s.nutzertext = bits & 0x01;
    s.zeit = bits & 0x02;
    s.datum = bits & 0x04;
    s.helligkeitFest = bits & 0x08;
    s.manuell = bits & 0x20;
    return s;
}

QByteArray InGerätecode(const QString& text) {
    // Characters without a table entry keep this byte. The loop overwrites the rest by the same
    // index, so it relies on one byte per character: ä is E4 in Windows-1252 and leaves as 9A.
    QByteArray bytes = Windows1252(text);
    for (qsizetype i = 0; i < text.size(); ++i)
        for (const auto& [c, zeichen] : Tabelle)
            if (text[i] == QChar(zeichen)) bytes[i] = char(c);
    return bytes;
}

QString AusGerätecode(const QString& antwort) {
    // The reply came in the program's code page; the camera's table is one of bytes.
    const QByteArray bytes = Windows1252(antwort);
    // Starts as a copy so that bytes missing from the table keep their character. Byte 80, for
    // instance, was read as € and becomes á here.
    QString text = antwort;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        for (const auto& [c, zeichen] : Tabelle)
            if (static_cast<unsigned char>(bytes[i]) == c) text[i] = QChar(zeichen);
    return text;
}

QString TextAusAntwort(const QString& antwort) {
    const QString t = antwort.trimmed();
    // The second trim removes blanks that stood inside the enclosing characters. A reply of fewer
    // than three characters leaves an empty text.
    return AusGerätecode(t.mid(1, t.size() - 2).trimmed());
}

QString Zweistellig(const QString& text) { return text.rightJustified(2, u'0'); }

bool FeldZulässig(Feld feld, const QString& text) {
    bool ok = false;
    const int n = text.toInt(&ok);
    // Empty or non-numeric text fails the conversion and is refused for every field.
    if (!ok || n < 0) return false;
    switch (feld) {
        case Feld::Stunde: return n <= 23;
        case Feld::Minute:
        case Feld::Sekunde: return n <= 59;
        case Feld::Monat: return n >= 1 && n <= 12;
        case Feld::Tag: return n >= 1 && n <= 31;
        case Feld::Jahr: return n <= 99;
    }
    return false;
}

bool TagPasstZumMonat(int tag, int monat, int jahr) {
    int höchster = 31;
    if (monat == 4 || monat == 6 || monat == 9 || monat == 11) höchster = 30;
    // The year has two digits, so 00 counts as a leap year and accepts 29 February.
    if (monat == 2) höchster = jahr % 4 == 0 ? 29 : 28;
    return tag >= 1 && tag <= höchster;
}

int Helligkeit(int wert) { return std::clamp(wert, 1, 240); }

// Limits first, then pads: 300 becomes 240 and goes out as "F0", 0 becomes 1 and goes out as "01".
QString HelligkeitHex(int wert) { return QStringLiteral("%1").arg(Helligkeit(wert), 2, 16, QChar(u'0')).toUpper(); }

bool AufKameraWarten(const std::function<void(int)>& pause, int runden) {
    Port& port = PortFürSlot(G.AktGerät);
    // A port that is closed or closes during the wait ends the loop at once with false. Otherwise
    // each round writes, pauses and then reads, so the reply has time to arrive.
    for (int k = 0; k < runden && port.offen(); ++k) {
        werkzeug::DirektSchreiben(QStringLiteral("ve"));
        pause(50);
        if (port.lesen().size() == 7) return true;
    }
    return false;
}

}  // namespace overlay

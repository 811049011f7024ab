#include "core/files/Zeitschablone.h"

#include <QTime>
#include <tuple>

#include "core/base/Windows1252.h"
#include "core/files/Tabellenzeile.h"

namespace {

QByteArray Text(const Tabellenformat& format, int stunde, int minute, int sekunde) {
    QByteArray b;
    Windows1252Anhängen(b, format.zeitText(QTime(stunde, minute, sekunde).msecsSinceStartOfDay()));
    return b;
}

// The first place from von on where a and b differ; -1 where they do not.
int Stelle(const QByteArray& a, const QByteArray& b, int von) {
    for (int i = von; i < a.size(); ++i)
        if (a[i] != b[i]) return i;
    return -1;
}

}  // namespace

Zeitschablone::Zeitschablone(const Tabellenformat& format) {
    for (int h = 0; h < 24; ++h) {
        // Minutes and seconds with two digits each, every digit changed
        // between the samples; the rest of the text the same in all of them.
        const QByteArray a = Text(format, h, 10, 20), b = Text(format, h, 59, 58), c = Text(format, h, 1, 2), d = Text(format, h, 34, 47);
        if (a.size() != b.size() || a.size() != c.size() || a.size() != d.size() || a.size() > Länge) return;
        const int minute = Stelle(a, b, 0);
        const int sekunde = minute < 0 ? -1 : Stelle(a, b, minute + 2);
        if (minute < 0 || sekunde < 0 || sekunde + 1 >= a.size()) return;
        Stunde& s = stunden_[size_t(h)];
        std::memcpy(s.text, a.constData(), size_t(a.size()));
        s.länge = int(a.size());
        s.minute = minute;
        s.sekunde = sekunde;
        for (const auto& [m, sek, soll] : {std::tuple{10, 20, a}, std::tuple{59, 58, b}, std::tuple{1, 2, c}, std::tuple{34, 47, d}}) {
            char probe[Länge];
            const char* ende = schreiben(probe, (h * 3600 + m * 60 + sek) * 1000);
            if (QByteArray(probe, ende - probe) != soll) return;
        }
    }
    kann_ = true;
}

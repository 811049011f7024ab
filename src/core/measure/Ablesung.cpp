#include "core/measure/Ablesung.h"

#include "core/base/Arith.h"
#include "core/base/Global.h"
#include "core/base/TypeCodes.h"
#include "core/files/DateCode.h"

#include <algorithm>
#include <array>

namespace {

// The code of the text last seen in each slot: it goes into every record and
// changes only when the user sets another emissivity or ratio.
struct Codespeicher {
    bool gültig = false;
    bool verhältnis = false;
    QString text;
    int code = 0;
};

}  // namespace

int EmissivitätsCode(int i) {
    static std::array<Codespeicher, 3> speicher;
    // Only a device with two channels measures in ratio mode.
    const bool verhältnis = G.Kanalmodus(i) == 2 && HatZweiKanäle(G.GeräteTyp(i));
    const QString& text = verhältnis ? G.Verhältnis(i) : G.Emissionsgrad(i);
    Codespeicher& s = speicher[size_t(std::clamp(i, 0, 2))];
    if (!s.gültig || s.verhältnis != verhältnis || s.text != text) {
        s.code = verhältnis ? int(arith::Val(text)) + 2000 : int(arith::RundenGerade(1000.0 * arith::Val(text)));
        s.text = text;
        s.verhältnis = verhältnis;
        s.gültig = true;
    }
    return s.code;
}

Datensatz SatzBilden(int i, bool erster) {
    qint64 tag = TageZwischen(G.StartTag, G.MessDatum(i));
    // A small step back (the coarse clock's tick against the stopwatch) puts
    // the reading one millisecond behind the previous one, so the file's times
    // keep their order; past the last millisecond of the day that is the next
    // day's first. A step back of 85 s or more is the new day itself.
    if (!erster && G.Zeitstempel(i) < G.LetzterZeitstempel(i) && G.LetzterZeitstempel(i) - G.Zeitstempel(i) < 85000) {
        G.Zeitstempel(i) = G.LetzterZeitstempel(i) + 1;
        if (G.Zeitstempel(i) > 86399999) {
            G.Zeitstempel(i) -= 86400000;
            ++tag;
        }
    }
    G.LetzterZeitstempel(i) = G.Zeitstempel(i);
    // The file holds 0 to 255 days; a longer measurement keeps the last.
    return Datensatz{int(std::clamp<qint64>(tag, 0, 255)), G.Messwert(i), qint32(G.Zeitstempel(i)), EmissivitätsCode(i)};
}

#include "core/measure/Satzbildung.h"

#include <algorithm>

#include "core/base/Arith.h"
#include "core/base/Global.h"
#include "core/base/TypeCodes.h"
#include "core/files/DateCode.h"

namespace {

bool Verhältnismodus(int i) {
    // Only a device with two channels measures in ratio mode.
    return G.Kanalmodus(i) == 2 && HatZweiKanäle(G.GeräteTyp(i));
}

int CodeAus(bool verhältnis, const QString& text) {
    return verhältnis ? int(arith::Val(text)) + 2000 : int(arith::RundenGerade(1000.0 * arith::Val(text)));
}

}  // namespace

int EmissivitätsCode(int i) {
    const bool verhältnis = Verhältnismodus(i);
    return CodeAus(verhältnis, verhältnis ? G.Verhältnis(i) : G.Emissionsgrad(i));
}

int Satzbildung::emissivität(int i) {
    const bool verhältnis = Verhältnismodus(i);
    const QString& text = verhältnis ? G.Verhältnis(i) : G.Emissionsgrad(i);
    Code& c = codes_(i);
    if (!c.gültig || c.verhältnis != verhältnis || c.text != text) {
        c.code = CodeAus(verhältnis, text);
        c.text = text;
        c.verhältnis = verhältnis;
        c.gültig = true;
    }
    return c.code;
}

Datensatz Satzbildung::satz(const Ablesung& a, bool erster) {
    qint64 tag = TageZwischen(G.StartTag, a.datum);
    qint64 zeit = a.zeitMs;
    qint64& letzter = letzterZeitstempel_(a.slot);
    // A step back of 85 s or more is the new day itself.
    if (!erster && zeit < letzter && letzter - zeit < 85000) {
        zeit = letzter + 1;
        if (zeit > 86399999) {
            zeit -= 86400000;
            ++tag;
        }
    }
    letzter = zeit;
    // The file holds 0 to 255 days; a longer measurement keeps the last.
    return Datensatz{int(std::clamp<qint64>(tag, 0, 255)), a.wert, qint32(zeit), emissivität(a.slot)};
}

Datensatz Satzbildung::ungespeichert(const Ablesung& a) {
    return Datensatz{0, a.wert, qint32(a.zeitMs), emissivität(a.slot)};
}

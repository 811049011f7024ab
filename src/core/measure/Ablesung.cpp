#include "core/measure/Ablesung.h"

#include "core/base/Arith.h"
#include "core/base/Global.h"
#include "core/base/TypeCodes.h"
#include "core/files/DateCode.h"

int EmissivitätsCode(int i) {
    // Only a device with two channels measures in ratio mode.
    if (G.Kanalmodus(i) == 2 && HatZweiKanäle(G.GeräteTyp(i))) return int(arith::Val(G.Verhältnis(i))) + 2000;
    return int(arith::RundenGerade(1000.0 * arith::Val(G.Emissionsgrad(i))));
}

Datensatz SatzBilden(int i, bool erster) {
    qint64 tag = TageZwischen(G.StartTag, G.MessDatum(i));
    // A step back within the day takes the previous stamp again: stamps never
    // decrease within a day, and two readings in one millisecond share it.
    if (!erster && G.Zeitstempel(i) < G.LetzterZeitstempel(i) && G.LetzterZeitstempel(i) - G.Zeitstempel(i) < 85000)
        G.Zeitstempel(i) = G.LetzterZeitstempel(i);
    G.LetzterZeitstempel(i) = G.Zeitstempel(i);
    // The file holds 0 to 255 days; a longer measurement keeps the last.
    return Datensatz{int(std::clamp<qint64>(tag, 0, 255)), G.Messwert(i), qint32(G.Zeitstempel(i)), EmissivitätsCode(i)};
}

/*
 * Picks the help file by language number and rebuilds the shared message text before the windows
 * are told.
 */
#include "core/base/Language.h"

#include <QStringList>

#include "core/base/Catalogue.h"
#include "core/base/Global.h"
#include "core/base/Signale.h"

QString HilfedateiFür(int sprache) {
    static const char* const namen[] = {"calord.hlp", "calore.hlp", "calorf.hlp", "calori.hlp", "calors.hlp"};
    // Keeps the table index in range: 99 becomes 0, "calord.hlp".
    if (sprache < 0 || sprache > 4) sprache = 0;
    return QString::fromLatin1(namen[sprache]);
}

QString Hilfedatei() { return HilfedateiFür(G.Sprache); }

void SpracheSetzen() {
    G.KommFehlerText = QStringList{T(Tx::KommFehler1), T(Tx::KommFehler2), T(Tx::KommFehler3), T(Tx::KommFehler4),
                                   T(Tx::KommFehler5)}
                           .join(u'\n');
    // Comes last, so a directly connected slot already reads the new KommFehlerText.
    emit signale().spracheGesetzt();
}

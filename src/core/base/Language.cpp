#include "core/base/Language.h"

#include <QMap>

#include "core/base/Catalogue.h"
#include "core/base/Config.h"
#include "core/base/Global.h"

namespace {

QMap<int, std::function<void()>>& beobachter() {
    static QMap<int, std::function<void()>> b;
    return b;
}

QString& hilfe() {
    static QString h;
    return h;
}

}  // namespace

QString HilfedateiFür(int sprache) {
    static const char* const namen[] = {"calord.hlp", "calore.hlp", "calorf.hlp", "calori.hlp", "calors.hlp"};
    if (sprache < 0 || sprache > 4) sprache = 0;
    return QString::fromLatin1(namen[sprache]);
}

QString Hilfedatei() { return hilfe().isEmpty() ? HilfedateiFür(G.Sprache) : hilfe(); }

void SpracheSetzen() {
    hilfe() = HilfedateiFür(G.Sprache);
    G.KommFehlerText = QStringList{T(Tx::KommFehler1), T(Tx::KommFehler2), T(Tx::KommFehler3), T(Tx::KommFehler4),
                                   T(Tx::KommFehler5)}
                           .join(u'\n');
    // Copied first: a window may unregister itself while it applies the texts.
    const auto alle = beobachter().values();
    for (const auto& anwenden : alle) anwenden();
}

int SpracheBeobachten(std::function<void()> anwenden) {
    static int naechste = 0;
    beobachter().insert(++naechste, std::move(anwenden));
    return naechste;
}

void SpracheNichtMehrBeobachten(int nummer) { beobachter().remove(nummer); }

void SpracheWählen(int sprache) {
    const int alt = G.Sprache;
    G.Sprache = sprache;
    if (alt != sprache) KonfigSchreiben();
    SpracheSetzen();
}

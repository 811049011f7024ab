// The commands of a type-06 device's pouring-stream measurement: the mode
// "to", its settings "tq", "tp", "mt", "tn" (two digits each, times in
// tenths of a second) and the state of the last pour "tg". Older devices
// lack the measuring time or the after-run time and stay silent to them.

#include "core/base/Clock.h"
#include "sim/Device.h"
#include "sim/SimZiffern.h"

using SimZiffern::Ziffern;

bool SimDevice::gießBefehl(const QString& befehl, const QString& wert, std::optional<QByteArray>& antwort) {
    static const QStringList befehle = {QStringLiteral("to"), QStringLiteral("tq"), QStringLiteral("tp"),
                                        QStringLiteral("mt"), QStringLiteral("tn"), QStringLiteral("tg")};
    if (!befehle.contains(befehl)) return false;
    antwort = QByteArrayLiteral("no");
    if (!hatGießstrahl()) return true;
    const bool frage = wert.isEmpty();
    auto zwei = [](int n) { return QByteArray::number(n).rightJustified(2, '0'); };

    if (befehl == u"tg") {
        if (!frage) return true;
        // The device looks at its reading now, as it does for "ms".
        messwert();
        antwort = gießstrahl.zustand();
        return true;
    }
    if (befehl == u"to") {
        if (frage) antwort = gießstrahl.an ? QByteArrayLiteral("01") : QByteArrayLiteral("00");
        else if (wert == u"00" || wert == u"01") {
            gießstrahl.an = wert == u"01";
            gießstrahl.beobachten(uhr().ms(), std::nullopt, 0);
            antwort = QByteArrayLiteral("ok");
        }
        return true;
    }
    if (befehl == u"mt" && !gießstrahl.hatMesszeit) {
        antwort.reset();
        return true;
    }
    if (befehl == u"tn" && !gießstrahl.hatNachlauf) {
        antwort.reset();
        return true;
    }
    int& ziel = befehl == u"tq"   ? gießstrahl.startProzent
                : befehl == u"tp" ? gießstrahl.vorlauf
                : befehl == u"mt" ? gießstrahl.messzeit
                                  : gießstrahl.nachlauf;
    if (frage) {
        antwort = zwei(ziel);
    } else if (const auto v = Ziffern(wert, 2)) {
        ziel = *v;
        antwort = QByteArrayLiteral("ok");
    }
    return true;
}

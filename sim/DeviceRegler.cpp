// The commands of a simulated device's controller: its state "Rs", its
// parameters "Rp" and their settings, the output "Ys" and self-tuning "Rt".
// A device without a controller refuses them; "Yx" is then left to type 80.

#include <cmath>

#include "core/base/Clock.h"
#include "sim/Device.h"
#include "sim/SimZiffern.h"

using SimZiffern::Hex;
using SimZiffern::Zwischen;

SimRegler::Lage SimDevice::reglerLage() const {
    SimRegler::Lage lage;
    lage.an = reglerAn;
    lage.hand = stellgrad;
    lage.spanne = bereichBis - bereichVon;
    lage.gesehen = [this](double t) { return gesehen(t); };
    return lage;
}

bool SimDevice::reglerBefehl(const QString& befehl, const QString& wert, std::optional<QByteArray>& antwort) {
    static const QStringList befehle = {QStringLiteral("Rs"), QStringLiteral("Rp"), QStringLiteral("Xs"),
                                        QStringLiteral("Xp"), QStringLiteral("Yx"), QStringLiteral("Ys"),
                                        QStringLiteral("Ti"), QStringLiteral("Td"), QStringLiteral("Rt")};
    if (!befehle.contains(befehl)) return false;
    if (!hatRegler()) {
        if (befehl == u"Yx") return false;
        antwort = QByteArrayLiteral("no");
        return true;
    }
    const QByteArray ok = QByteArrayLiteral("ok"), nein = QByteArrayLiteral("no");
    auto gib = [&](const QByteArray& text) {
        antwort = text;
        return true;
    };
    const bool frage = wert.isEmpty();
    // Set points in tenths of a degree in the unit shown, within the basic range.
    auto sollwert = [&]() -> std::optional<double> {
        const auto v = Hex(wert, 4);
        if (!v || !Zwischen(*v, int(std::lround(inEinheitGenau(grundVon) * 10)),
                            int(std::lround(inEinheitGenau(grundBis) * 10))))
            return std::nullopt;
        return ausEinheitGenau(*v / 10.0);
    };
    // A change takes effect at once, not at the next cycle.
    auto geändert = [&] {
        regler.eingreifen(uhr().ms(), reglerLage());
        return gib(ok);
    };

    if (befehl == u"Rs") {
        if (frage) return gib(QByteArray(reglerAn ? "8" : "0") + "0" + (regler.optimiert() ? "4" : "0") + "0");
        if (wert != u"0" && wert != u"1") return gib(nein);
        reglerAn = wert == u"1";
        return geändert();
    }
    if (befehl == u"Rp") {
        if (!frage) return gib(nein);
        // Set point (5 decimal characters), Xp, Ti, Td, Ymax.
        const long soll = std::lround(inEinheitGenau(regler.sollCelsius) * 10);
        const QByteArray sollText = soll < 0 ? "-" + QByteArray::number(-soll).rightJustified(4, '0')
                                             : QByteArray::number(soll).rightJustified(5, '0');
        return gib(sollText + SimHex4(regler.xp) + SimRegler::zeitText(regler.ti, regler.tiMinuten) +
                   SimRegler::zeitText(regler.td, regler.tdMinuten) + SimHex4(regler.ymax));
    }
    if (befehl == u"Xs" || befehl == u"Rt") {
        const auto soll = sollwert();
        if (!soll) return gib(nein);
        regler.sollCelsius = *soll;
        if (befehl == u"Rt") {
            reglerAn = true;
            regler.optimierungStarten(uhr().ms());
        }
        return geändert();
    }
    if (befehl == u"Xp" || befehl == u"Yx") {
        const bool band = befehl == u"Xp";
        int& ziel = band ? regler.xp : regler.ymax;
        if (frage) return gib(SimHex4(ziel));
        const auto v = Hex(wert, 4);
        if (!v || !(band ? Zwischen(*v, 0, 10000) : Zwischen(*v, -1000, 1000))) return gib(nein);
        ziel = *v;
        return geändert();
    }
    if (befehl == u"Ti" || befehl == u"Td") {
        const bool ti = befehl == u"Ti";
        if (frage) return gib(ti ? SimRegler::zeitText(regler.ti, regler.tiMinuten) : SimRegler::zeitText(regler.td, regler.tdMinuten));
        bool minuten = false;
        const int v = SimRegler::zeitLesen(wert, &minuten);
        if (v < 0) return gib(nein);
        (ti ? regler.ti : regler.td) = v;
        (ti ? regler.tiMinuten : regler.tdMinuten) = minuten;
        return geändert();
    }
    // "Ys": the output; "1" automatic, four hex digits a manual output.
    if (frage) return gib(SimHex4(regler.ausgang()));
    if (wert == u"1") {
        regler.automatisch = true;
        return geändert();
    }
    const auto v = Hex(wert, 4);
    if (!v || !Zwischen(*v, 0, 1000)) return gib(nein);
    stellgrad = *v;
    regler.automatisch = false;
    return geändert();
}

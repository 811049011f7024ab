// The settings a simulated device takes from the parameter window: each
// command reads or changes one of them, and a device refuses with "no" what
// it does not have or what lies outside its range.

#include "sim/Device.h"
#include "sim/SimZiffern.h"

#include <algorithm>

namespace {

const QByteArray Ok = QByteArrayLiteral("ok");
const QByteArray Nein = QByteArrayLiteral("no");

using SimZiffern::Hex;
using SimZiffern::Hex2;
using SimZiffern::Ziffern;
using SimZiffern::Zwischen;


QByteArray Ziffer(int wert) { return QByteArray::number(wert); }

// "0"/"1" switches.
std::optional<bool> Schalter(const QString& wert) {
    if (wert == u"0") return false;
    if (wert == u"1") return true;
    return std::nullopt;
}

}  // namespace

int SimDevice::emiUntergrenze() const {
    const int erste = status.left(1).toInt(nullptr, 16);
    return (erste & 2) ? std::min(emiMinimum, 5) : emiMinimum;
}

std::optional<QByteArray> SimDevice::parameterAntwort(const QString& befehl, const QString& wert) {
    const bool frage = wert.isEmpty();
    // A list position: one digit up to the highest the device has.
    auto position = [&](int& ziel, int höchste) -> QByteArray {
        if (frage) return Ziffer(ziel);
        const auto v = Ziffern(wert, 1);
        if (!v || *v > höchste) return Nein;
        ziel = *v;
        return Ok;
    };

    if (befehl == u"em") {
        // Type 80 shows a current input and has no emissivity.
        if (typ == u"80") return Nein;
        if (wert == u"?") return "E" + Ziffer(emiUntergrenze()).rightJustified(2, '0') + "/100";
        // Tenths of a percent in four digits ("0955"), or whole percent in two
        // ("95", "00" for 100).
        const bool inZehnteln = zehntel(typ);
        if (frage) return inZehnteln ? Ziffer(emissivität).rightJustified(4, '0') : emissivitätText();
        const auto v = Ziffern(wert, inZehnteln ? 4 : 2);
        if (!v) return Nein;
        const int promille = inZehnteln ? *v : (*v == 0 ? 1000 : *v * 10);
        if (promille < emiUntergrenze() * 10 || promille > 1000) return Nein;
        emissivität = promille;
        return Ok;
    }
    if (befehl == u"ev") {
        // K in thousandths; type 57 has its soot factor instead.
        const auto v = Ziffern(wert, 4);
        if (!hatVerhältnis(typ) || typ == u"57" || !v || !Zwischen(*v, 800, 1200)) return Nein;
        verhältnis = wert;
        return Ok;
    }
    if (befehl == u"ru") {
        const auto v = Ziffern(wert, 3);
        if (typ != u"57" || !v || !Zwischen(*v, 50, 250)) return Nein;
        ruß = *v;
        return Ok;
    }
    if (befehl == u"ez") return position(einstellzeit, 6);
    if (befehl == u"lz") {
        if (typ == u"53") return Nein;
        // The lowest and the highest position the device has.
        if (wert == u"?") return "0" + Ziffer(löschzeitHöchste);
        return position(löschzeit, löschzeitHöchste);
    }
    if (befehl == u"as") {
        if (typ == u"53") return Nein;
        // Two current outputs; types 75 and 76 also 0-5 V and thermocouples K, J.
        return position(analog, typIn(typ, {u"75", u"76"}) ? 4 : 1);
    }
    if (befehl == u"is") {
        if (typ != u"80") return Nein;
        return position(stromEingang, 1);
    }
    if (befehl == u"aw") {
        if (frage) return Ziffer(abschaltung).rightJustified(2, '0');
        const auto v = Ziffern(wert, 2);
        if (!hatVerhältnis(typ) || !v || !Zwischen(*v, 2, 50)) return Nein;
        abschaltung = *v;
        return Ok;
    }
    if (befehl == u"ka") {
        if (frage) return Ziffer(kanalmodus);
        const auto v = Ziffern(wert, 1);
        // Metal mode only on type 06.
        if (!hatVerhältnis(typ) || !v || *v > 2 || (*v == 0 && typ != u"06")) return Nein;
        kanalmodus = *v;
        return Ok;
    }
    if (befehl == u"fh") {
        if (frage) return fahrenheit ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
        // Type 16 sets its unit on the device only. The types with a
        // configuration word take "fh" but change their unit only there.
        const auto an = Schalter(wert);
        if (typ == u"16" || !an) return Nein;
        if (!einheitImKonfigWort(typ)) fahrenheit = *an;
        return Ok;
    }
    if (befehl == u"la") {
        if (frage) return pilot ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
        const auto an = Schalter(wert);
        if (!hatPilotlicht(typ) || !an) return Nein;
        pilot = *an;
        return Ok;
    }
    if (befehl == u"mi") {
        if (!hatKompensation()) return Nein;
        if (frage) return minimumSpeicher ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
        const auto an = Schalter(wert);
        if (!an) return Nein;
        minimumSpeicher = *an;
        return Ok;
    }
    if (befehl == u"ut") {
        if (!hatKompensation()) return Nein;
        // -99 (FF9D) stands for automatic compensation.
        if (frage) return SimHex4(umgebung ? inEinheit(*umgebung) : -99);
        const auto v = Hex(wert, 4);
        if (!v) return Nein;
        if (*v == -99) {
            umgebung.reset();
            return Ok;
        }
        const bool passt = typ == u"63" ? (fahrenheit ? Zwischen(*v, 32, 128) : Zwischen(*v, 0, 53))
                                        : Zwischen(*v, inEinheit(grundVon), inEinheit(grundBis));
        if (!passt) return Nein;
        umgebung = ausEinheit(*v);
        return Ok;
    }
    return std::nullopt;
}

std::optional<QByteArray> SimDevice::schaltAntwort(const QString& befehl, const QString& wert) {
    const bool frage = wert.isEmpty();
    const bool rd8000 = typ == u"80";
    // A value in tenths within limits (type 80 takes ten times the value).
    auto zehntelWert = [&](int& ziel, int von, int bis) -> QByteArray {
        if (frage) return SimHex4(ziel);
        const auto v = Hex(wert, 4);
        if (!v || !Zwischen(*v, von, bis)) return Nein;
        ziel = *v;
        return Ok;
    };
    // A temperature in the unit the device shows, kept in °C; the limits in °C.
    auto temperatur = [&](double& ziel, double von, double bis) -> QByteArray {
        if (frage) return SimHex4(inEinheit(ziel));
        const auto v = Hex(wert, 4);
        if (!v || !Zwischen(*v, inEinheit(von), inEinheit(bis))) return Nein;
        ziel = ausEinheit(*v);
        return Ok;
    };

    if (befehl == u"s1" || befehl == u"s2") {
        const bool eins = befehl == u"s1";
        if (rd8000) return zehntelWert(eins ? sollwert1 : sollwert2, qRound(grundVon * 10), qRound(grundBis * 10));
        if (typ != u"07") return Nein;
        // The limit switches lie within the measuring range.
        if (wert == u"?") return SimHex4(inEinheit(bereichVon)) + SimHex4(inEinheit(bereichBis));
        return temperatur(eins ? schaltpunkt1 : schaltpunkt2, bereichVon, bereichBis);
    }
    if (befehl == u"sl") {
        if (!typIn(typ, {u"75", u"76"})) return Nein;
        return temperatur(schaltkontakt, bereichVon, bereichBis);
    }
    if (befehl == u"hl") {
        if (!typIn(typ, {u"07", u"75", u"76"})) return Nein;
        if (wert == u"?") return Hex2(hystereseVon) + Hex2(hystereseBis);
        if (frage) return Hex2(hysterese);
        const auto v = wert.size() == 2 ? Hex(wert, 2) : Hex(wert, 4);
        if (!v || !Zwischen(*v, hystereseVon, hystereseBis)) return Nein;
        hysterese = *v;
        return Ok;
    }
    if (befehl == u"sp") {
        if (!rd8000) return Nein;
        return SimHex4(sollwert1) + SimHex4(sollwert2) + SimHex4(sollHysterese);
    }
    if (befehl == u"hy") {
        if (!rd8000) return Nein;
        return zehntelWert(sollHysterese, 20, 1000);
    }
    if (befehl == u"Yx") {
        // Of the type-80 models only the -C has a controller output to limit.
        if (rd8000 && !modellC) return Nein;
        return zehntelWert(ymax, 0, 1000);
    }
    if (befehl == u"bn") {
        if (!rd8000) return Nein;
        // As a 7-digit decimal the -C ends in 480.
        return SimHex4(modellC ? 1480 : 1400);
    }
    if (befehl == u"se") {
        if (!typIn(typ, {u"75", u"76"})) return Nein;
        if (frage) return sensor.toLatin1();
        if (!Ziffern(wert.left(4), 4) || !Ziffern(wert.mid(4), 4)) return Nein;
        sensor = wert;
        return Ok;
    }
    if (befehl == u"m1" || befehl == u"m3") {
        // A range as start and end, each 4 hex digits in the shown unit.
        const bool grund = befehl == u"m3";
        const auto von = Hex(wert.left(4), 4), bis = Hex(wert.mid(4), 4);
        if (!von || !bis) return Nein;
        if (*bis <= *von) return Nein;
        const double a = ausEinheit(*von), b = ausEinheit(*bis);
        if (grund) {
            if (!rd8000 || *von < -200 || *bis > 3200) return Nein;
            grundVon = a;
            grundBis = b;
            bereichVon = std::clamp(bereichVon, a, b);
            bereichBis = std::clamp(bereichBis, a, b);
        } else {
            if (*von < inEinheit(grundVon) || *bis > inEinheit(grundBis)) return Nein;
            bereichVon = a;
            bereichBis = b;
        }
        // The switch contact of 75 and 76 follows into the new range; the
        // limit switches of 07 stay where they are until the program moves them.
        schaltkontakt = std::clamp(schaltkontakt, bereichVon, bereichBis);
        return Ok;
    }
    if (befehl == u"m2") {
        // The scaling of the new range, three numbers; then the device
        // restarts and is silent meanwhile.
        QList<int> werte;
        for (int i = 0; i < 3 && wert.size() == 12; ++i)
            if (const auto v = Hex(wert.mid(4 * i, 4), 4)) werte << *v;
        if (werte.size() != 3) return Nein;
        kennwerte = werte;
        neustarten();
        return std::nullopt;
    }
    // Anything else gets no answer.
    return std::nullopt;
}

std::optional<QByteArray> SimDevice::umstellAntwort(const QString& befehl, const QString& wert) {
    if (befehl == u"ga") {
        // Acknowledged at the old address, then a restart at the new one.
        const auto neu = Ziffern(wert, 2);
        if (!neu) return Nein;
        adresse = wert;
        neustarten();
        return Ok;
    }
    if (befehl == u"br") {
        // The newer devices tell their lowest and highest rate index; the
        // older ones list the indices they have, without 115200.
        const bool neuer = typIn(typ, {u"06", u"07", u"60", u"61", u"63", u"64"});
        if (wert == u"?") return neuer ? QByteArrayLiteral("08") : QByteArrayLiteral("0123456");
        const auto index = Ziffern(wert, 1);
        if (!index || BaudFürIndex(*index) == 0 || (*index == 8 && !neuer)) return Nein;
        // The acknowledgement still goes out at the old rate.
        baud = BaudFürIndex(*index);
        neustarten();
        return Ok;
    }
    return std::nullopt;
}

std::optional<QByteArray> SimDevice::rohAntwort(QChar schutz, const QString& wert) {
    if (!einheitImKonfigWort(typ) || schutz.unicode() != schutzbyte) return std::nullopt;
    const bool lesen = wert.startsWith(u'r');
    if (Hex(wert.mid(1, 2), 2) != 0 || wert.size() != (lesen ? 3 : 7)) return Nein;
    const bool gespeichert = gespeichertFahrenheit_.value_or(fahrenheit);
    if (lesen) return SimHex4((konfigWort & ~0x1000) | (gespeichert ? 0x1000 : 0));
    if (störung.nein) return Nein;
    const auto neu = Hex(wert.mid(3), 4);
    if (!neu) return Nein;
    konfigWort = quint16(*neu) & ~0x1000;
    gespeichertFahrenheit_ = (quint16(*neu) & 0x1000) != 0;
    return Ok;
}

#include "sim/Device.h"

#include <algorithm>
#include <cmath>

namespace {

QByteArray Hex4(int wert) {
    return QByteArray::number(static_cast<quint16>(static_cast<qint16>(wert)), 16).toUpper().rightJustified(4, '0');
}

const QByteArray Ok = QByteArrayLiteral("ok");

int HexWert(const QString& text) { return static_cast<qint16>(static_cast<quint16>(text.left(4).toUInt(nullptr, 16))); }

QString StandardName(const QString& typ) {
    if (typ == u"06") return QStringLiteral("PXR 6-LO");
    if (typ == u"07") return QStringLiteral("PX 6");
    if (typ == u"60") return QStringLiteral("PV 6");
    if (typ == u"61") return QStringLiteral("PV 61");
    if (typ == u"63") return QStringLiteral("PX 63");
    if (typ == u"64") return QStringLiteral("PX 64");
    if (typ == u"76") return QStringLiteral("PV 760");
    return QStringLiteral("SIM ") + typ;
}

}  // namespace

double SimDevice::wellenlänge(const QString& typ) {
    if (typ == u"52" || typ == u"02" || typ == u"12") return 1.55;
    if (typ == u"53") return 2.3;
    if (typ == u"16" || typ == u"17") return 3.9;
    if (typ >= u"70" && typ <= u"79") return 10.0;
    return 0.95;
}

double SimDevice::gesehen(double wahrCelsius) const {
    constexpr double c2 = 14388.0;   // second radiation constant, µm·K
    const double wahrKelvin = wahrCelsius + 273.15;
    if (wahrKelvin <= 0) return wahrCelsius;
    double kehrwert = 1.0 / wahrKelvin;
    if (kanalmodus == 2 && hatVerhältnis(typ)) {
        // Two wavelengths close together; the ratio correction K shifts the reading.
        const double l1 = wellenlänge(typ), l2 = l1 + 0.1;
        const double k = verhältnis.toDouble() / 1000.0;
        if (k > 0) kehrwert += std::log(k) * l1 * l2 / (c2 * (l2 - l1));
    } else {
        const double eingestellt = std::clamp(emissivität / 1000.0, 0.01, 1.0);
        kehrwert += wellenlänge(typ) / c2 * std::log(eingestellt / gegenstandEmissivität);
    }
    return kehrwert > 0 ? 1.0 / kehrwert - 273.15 : wahrCelsius;
}

int BaudFürIndex(int index) {
    static const int raten[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 0, 115200};
    return (index >= 0 && index <= 8) ? raten[index] : 0;
}

bool SimDevice::hatVerhältnis(const QString& typ) {
    static const QStringList typen = {QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("54"),
                                      QStringLiteral("57"), QStringLiteral("71"), QStringLiteral("72")};
    return typen.contains(typ);
}

SimDevice::SimDevice(const QString& t, const QString& a, int b) : typ(t), adresse(a), baud(b), name(StandardName(t)) {
    // A pilot light, as most of these devices have one.
    status = QStringLiteral("800000");
    if (hatVerhältnis(typ)) emissivität = 1000;
    // As delivered the device is set to the object it looks at.
    gegenstandEmissivität = emissivität / 1000.0;
}

QByteArray SimDevice::parameterText() const {
    // 1-2 emissivity (00 is 1.00), 3 response time, 4 clear time, 5 output,
    // 6-7 further codes, 8-9 address, 10-11 reserved, 12-15 the ratio where
    // the device has one (a single reserved character otherwise).
    const QByteArray emi = emissivität >= 1000 ? QByteArrayLiteral("00")
                                                : QByteArray::number(emissivität / 10).rightJustified(2, '0');
    QByteArray text = emi + QByteArray::number(einstellzeit) + QByteArray::number(löschzeit) +
                      QByteArray::number(analog) + "00" +
                      (gemeldeteAdresse.isEmpty() ? adresse : gemeldeteAdresse).toLatin1() + "00";
    text += hatVerhältnis(typ) ? verhältnis.toLatin1() : QByteArrayLiteral("0");
    return text;
}

QByteArray SimDevice::bereichText(int von, int bis) const {
    auto einheit = [this](int grad) { return fahrenheit ? grad * 9 / 5 + 32 : grad; };
    return Hex4(einheit(von)) + Hex4(einheit(bis));
}

std::optional<QByteArray> SimDevice::antworte(const QString& befehl, const QString& wert) {
    if (störung.stumm || störung.stummFür.contains(befehl)) return std::nullopt;
    const bool ändert = !wert.isEmpty() && wert != u"?";
    if (ändert && störung.nein) return QByteArrayLiteral("no");
    if (festeAntworten.contains(befehl)) return festeAntworten.value(befehl);

    if (befehl == u"ms" && wert.isEmpty())
        return quelle.nächsteAntwort(fahrenheit, [this](double t) { return gesehen(t); }).toLatin1();
    if (befehl == u"pa") return parameterText();
    if (befehl == u"mb") return bereichText(grundVon, grundBis);
    if (befehl == u"me") return bereichText(bereichVon, bereichBis);
    if (befehl == u"ve") return (typ + version).toLatin1();
    if (befehl == u"na") return name.toLatin1().leftJustified(16, ' ');
    if (befehl == u"vs") return QByteArrayLiteral("SIM FW  V") + version.toLatin1();
    if (befehl == u"sn") return seriennummer.toLatin1();
    if (befehl == u"st") {
        // Bit 2 of the second character: the device shows °F.
        QByteArray st = status.toLatin1().leftJustified(6, '0').left(6);
        int c2 = QByteArray(1, st[1]).toInt(nullptr, 16);
        c2 = fahrenheit ? (c2 | 2) : (c2 & ~2);
        st[1] = QByteArray::number(c2, 16).toUpper()[0];
        return st;
    }
    if (befehl == u"em") {
        if (wert.isEmpty()) return QByteArray::number(emissivität).rightJustified(4, '0');
        if (wert == u"?") return QByteArrayLiteral("E05/100");
        bool ok = false;
        const int v = wert.toInt(&ok);
        if (!ok) return QByteArrayLiteral("no");
        // Two digits are percent ("95", "00" for 100), four tenths of a percent.
        const int promille = wert.size() <= 2 ? (v == 0 ? 1000 : v * 10) : v;
        if (promille < 50 || promille > 1000) return QByteArrayLiteral("no");
        emissivität = promille;
        return Ok;
    }
    if (befehl == u"ev") {
        if (wert.size() != 4) return QByteArrayLiteral("no");
        verhältnis = wert;
        return Ok;
    }
    if (befehl == u"ez" && ändert) {
        einstellzeit = wert.toInt();
        return Ok;
    }
    if (befehl == u"lz") {
        if (wert == u"?") return QByteArray::number(löschzeit);
        löschzeit = wert.toInt();
        return Ok;
    }
    if (befehl == u"as" && ändert) {
        analog = wert.toInt();
        return Ok;
    }
    if (befehl == u"ga") {
        // Takes the new address without a reply.
        if (wert.size() == 2) adresse = wert;
        return std::nullopt;
    }
    if (befehl == u"br") {
        if (wert == u"?") return QByteArrayLiteral("0123456");
        const int neu = BaudFürIndex(wert.toInt());
        if (neu > 0) baud = neu;
        return std::nullopt;
    }
    if (befehl == u"la") {
        if (wert.isEmpty()) return QByteArray(pilot ? "1" : "0");
        pilot = wert == u"1";
        return Ok;
    }
    if (befehl == u"gt") return QByteArray::number(innen);
    if (befehl == u"tr") return QByteArray::number(signal).rightJustified(4, '0');
    if (befehl == u"qu") return QByteArray::number(kanalmodus);
    if (befehl == u"ka" && ändert) {
        kanalmodus = wert.toInt();
        return Ok;
    }
    if (befehl == u"ar") return QByteArray::number(abschaltung).rightJustified(2, '0');
    if (befehl == u"aw" && ändert) {
        abschaltung = wert.toInt();
        return Ok;
    }
    if (befehl == u"dw") {
        if (wert.isEmpty()) return QByteArray::number(warnung).rightJustified(2, '0');
        warnung = wert.toInt();
        return Ok;
    }
    if (befehl == u"su") return hatWarnung ? QByteArrayLiteral("8000") : QByteArrayLiteral("0000");
    if (befehl == u"s1" || befehl == u"s2") {
        int& punkt = befehl == u"s1" ? schaltpunkt1 : schaltpunkt2;
        if (wert.isEmpty() || wert == u"?") return Hex4(punkt) + Hex4(grundVon) + Hex4(grundBis);
        punkt = HexWert(wert);
        return Ok;
    }
    if (befehl == u"od") return QByteArray::number(optischeDicke).rightJustified(5, '0');
    if (befehl == u"rr") return QByteArray::number(ruß).rightJustified(3, '0');
    if (befehl == u"ru" && ändert) {
        ruß = wert.toInt();
        return Ok;
    }
    if (befehl == u"to") return QByteArrayLiteral("00");
    if (befehl == u"os") return QByteArray::number(overlay, 16).toUpper().rightJustified(2, '0');
    if (befehl == u"og") {
        if (wert.isEmpty()) return QByteArray::number(helligkeit, 16).toUpper().rightJustified(2, '0');
        bool ok = false;
        const int neu = wert.toInt(&ok, 16);
        if (!ok) return QByteArrayLiteral("no");
        helligkeit = neu;
        return Ok;
    }
    if (befehl == u"Rs" && wert.isEmpty()) return reglerAn ? QByteArrayLiteral("8000") : QByteArrayLiteral("0000");
    if (befehl == u"Ys" && wert.isEmpty()) return Hex4(stellgrad);
    if (befehl == u"lk") {
        gesperrt = wert == u"1";
        return Ok;
    }
    if (befehl == u"fh") {
        fahrenheit = wert == u"1";
        return Ok;
    }
    return std::nullopt;
}

/*
 * Builds a simulated pyrometer from its type code and turns each command frame into a reply or
 * into silence. The constructor derives the defaults from the type. antworte() passes a frame
 * through the fault settings and fixed replies, then answers simple queries itself and offers the
 * rest to one command group after another. The groups share the device's members, so a value set
 * by one frame shows in later replies. Ranges are held in °C and converted to the shown unit only
 * at the edge.
 */
#include "sim/Device.h"

#include <algorithm>
#include <cmath>

#include "core/base/Clock.h"

// Only the low 16 bits survive, negative numbers as two's complement: 600 gives 0258, -1 gives
// FFFF.
QByteArray SimHex4(int wert) {
    return QByteArray::number(static_cast<quint16>(static_cast<qint16>(wert)), 16).toUpper().rightJustified(4, '0');
}

namespace {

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
    // A text comparison; it works as a number range because the codes have two digits.
    if (typ >= u"70" && typ <= u"79") return 10.0;
    return 0.95;
}

// Works on reciprocal Kelvin, where a wrong emissivity becomes a plain sum: 1/seen = 1/true +
// wavelength / c2 * ln(set / real).
double SimDevice::gesehen(double wahrCelsius) const {
    constexpr double c2 = 14388.0;   // second radiation constant, µm·K
    const double wahrKelvin = wahrCelsius + 273.15;
    if (wahrKelvin <= 0) return wahrCelsius;
    double kehrwert = 1.0 / wahrKelvin;
    if (kanalmodus == 2 && hatVerhältnis(typ)) {
        // Two wavelengths close together; the ratio correction K shifts the reading.
        const double l1 = wellenlänge(typ), l2 = l1 + 0.1;
        const double k = verhältnis.toDouble() / 1000.0;
        // K = 1000 adds ln 1 = 0. On type 06, K = 1100 makes an object at 1000 °C read about 901
        // °C. A ratio text that is no number converts to 0 and is skipped, as 0 has no finite
        // logarithm.
        if (k > 0) kehrwert += std::log(k) * l1 * l2 / (c2 * (l2 - l1));
    } else {
        const double eingestellt = std::clamp(emissivität / 1000.0, 0.01, 1.0);
        // Setting less than the real emissivity makes the logarithm negative and the reading
        // higher: at 0.95 µm, an object of emissivity 1.0 at 1000 °C reads about 1079 °C when 0.5
        // is set.
        kehrwert += wellenlänge(typ) / c2 * std::log(eingestellt / gegenstandEmissivität);
    }
    // A large negative correction can push the reciprocal to zero or below, where no temperature
    // exists; the true value stands in then.
    return kehrwert > 0 ? 1.0 / kehrwert - 273.15 : wahrCelsius;
}

bool SimDevice::typIn(const QString& typ, std::initializer_list<const char16_t*> typen) {
    return std::any_of(typen.begin(), typen.end(), [&](const char16_t* t) { return typ == QStringView(t); });
}

// Index 7 holds 0 like an index out of range, so "br" refuses both with the same test.
int BaudFürIndex(int index) {
    static const int raten[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 0, 115200};
    return (index >= 0 && index <= 8) ? raten[index] : 0;
}

// This also decides the starting emissivity and whether "ev", "aw" and "ka" accept a change.
bool SimDevice::hatVerhältnis(const QString& typ) { return typIn(typ, {u"05", u"06", u"54", u"57", u"71", u"72"}); }

bool SimDevice::zehntel(const QString& typ) {
    return typIn(typ, {u"06", u"07", u"60", u"61", u"63", u"64", u"70", u"71", u"72", u"75", u"76"});
}

bool SimDevice::hatPilotlicht(const QString& typ) {
    return typIn(typ, {u"01", u"02", u"04", u"05", u"06", u"07", u"11", u"12", u"13", u"14", u"16",
                       u"17", u"51", u"52", u"54", u"60", u"61", u"63", u"64", u"70", u"71", u"72"});
}

bool SimDevice::einheitImKonfigWort(const QString& typ) { return typIn(typ, {u"50", u"51", u"52", u"54", u"57"}); }

// The firmware is compared as text, so both of its numbers must keep two digits for the order to
// hold.
bool SimDevice::hatKompensation() const {
    // Type 63 learned it with firmware 01.32.
    return typIn(typ, {u"70", u"71", u"72", u"75", u"76"}) || (typ == u"63" && firmware > u"01.31");
}

SimDevice::SimDevice(const QString& t, const QString& a, int b) : typ(t), adresse(a), baud(b), name(StandardName(t)) {
    // Status digit 1 value 8: the device has a pilot light.
    if (hatPilotlicht(typ)) status = QStringLiteral("800000");
    // Must come before gegenstandEmissivität is copied from it below, or a new ratio device would
    // read wrong in one-channel mode.
    if (hatVerhältnis(typ)) emissivität = 1000;
    if (typIn(typ, {u"02", u"05", u"07", u"12", u"60", u"61", u"63", u"64", u"70", u"71", u"72", u"75", u"76"}))
        emiMinimum = 10;
    else if (typIn(typ, {u"06", u"11", u"51", u"52", u"54", u"57"}))
        emiMinimum = 5;
    if (typ == u"06") löschzeitHöchste = 9;
    if (typ == u"16") neustartMs = 2000;
    if (typIn(typ, {u"70", u"71", u"72", u"75", u"76"})) {
        // Long-wave devices for low temperatures.
        grundVon = 0;
        grundBis = 1000;
        bereichVon = 0;
        bereichBis = 500;
        // The default of 1000 would lie beyond the end of this range, outside the limits "sl"
        // accepts.
        schaltkontakt = 250;
    }
    // As delivered the device is set to the object it looks at.
    gegenstandEmissivität = emissivität / 1000.0;
    // A furnace that starts cold at the start of the set range and reaches a
    // little beyond its end at full output.
    regler.t0 = bereichVon;
    // For 600 to 1400 °C this gives 8.8 °C per percent, so full output ends at 1480 °C.
    regler.verstärkung = (bereichBis - bereichVon) * 1.1 / 100;
    regler.sollCelsius = (bereichVon + bereichBis) / 2;
    video.startMs = uhr().ms();
}

// Digits count from 1 and wert is a bit mask: in "806000" digit 3 is 6 = 4 + 2, so both the
// controller and the camera are present.
bool SimDevice::statusBit(int ziffer, int wert) const {
    // Asked on every reply: the digit read in place, a non-hex one as 0.
    if (ziffer < 1 || ziffer > status.size()) return false;
    const char16_t z = status[ziffer - 1].unicode();
    const int ziffernwert = z >= u'0' && z <= u'9'   ? z - u'0'
                            : z >= u'a' && z <= u'f' ? z - u'a' + 10
                            : z >= u'A' && z <= u'F' ? z - u'A' + 10
                                                     : 0;
    return (ziffernwert & wert) != 0;
}

bool SimDevice::hatKamera() const { return statusBit(3, 2); }

bool SimDevice::hatRegler() const { return statusBit(3, 4); }

bool SimDevice::hatGießstrahl() const { return typ == u"06" && statusBit(6, 4); }

int SimDevice::inEinheit(double celsius) const { return qRound(fahrenheit ? celsius * 1.8 + 32 : celsius); }

// Left unrounded so that values survive the round trip: 1001 °F is kept as 538.33 °C and shows as
// 1001 again, while a stored 538 would show as 1000.
double SimDevice::ausEinheit(int wert) const { return fahrenheit ? (wert - 32) / 1.8 : wert; }

double SimDevice::inEinheitGenau(double celsius) const { return fahrenheit ? celsius * 1.8 + 32 : celsius; }

double SimDevice::ausEinheitGenau(double wert) const { return fahrenheit ? (wert - 32) / 1.8 : wert; }

QByteArray SimDevice::messwert() {
    const double jetzt = uhr().ms();
    QByteArray text;
    if (hatRegler()) {
        const long zehntel = std::lround(inEinheitGenau(gesehen(regler.temperatur(jetzt))) * 10);
        text = Zehntelantwort(zehntel);
    } else {
        text = quelle.nächsteAntwort(fahrenheit, [this](double t) { return gesehen(t); });
    }
    if (hatGießstrahl()) {
        static const QList<QByteArray> codes = {"88880", "88888", "80000", "75550", "74440"};
        std::optional<double> grad;
        // For one of these codes the stream gets no temperature. Other replies are tenths in the
        // shown unit, the same unit as the start of the range passed along.
        if (!codes.contains(text)) grad = text.toDouble() / 10;
        gießstrahl.beobachten(jetzt, grad, inEinheitGenau(bereichVon));
    }
    return text;
}

// Two digits cannot hold 100, hence "00"; tenths of a percent are cut off, so 955 gives "95".
QByteArray SimDevice::emissivitätText() const {
    return emissivität >= 1000 ? QByteArrayLiteral("00") : QByteArray::number(emissivität / 10).rightJustified(2, '0');
}

// Fields are found by position, so each must keep its width. A new type 06 at address 01 gives
// "003010001001000".
QByteArray SimDevice::parameterText() const {
    // 1-2 emissivity (00 is 1.00), 3 response time, 4 clear time, 5 output,
    // 6 the current input (type 80), 7 reserved, 8-9 address, 10-11 reserved,
    // 12-15 the ratio where the device has one (a single reserved character
    // otherwise).
    QByteArray text = emissivitätText() + QByteArray::number(einstellzeit) + QByteArray::number(löschzeit) +
                      QByteArray::number(analog) + (typ == u"80" ? QByteArray::number(stromEingang) : "0") + "0" +
                      (gemeldeteAdresse.isEmpty() ? adresse : gemeldeteAdresse).toLatin1() + "00";
    text += hatVerhältnis(typ) ? verhältnis.toLatin1() : QByteArrayLiteral("0");
    return text;
}

QByteArray SimDevice::bereichText(double von, double bis) const { return SimHex4(inEinheit(von)) + SimHex4(inEinheit(bis)); }

bool SimDevice::startetNeu() const { return uhr().ms() < neustartBisMs_; }

// A unit waiting from a raw write is applied at once, but nobody sees it before the silence ends.
// Without one the unit stays as it is.
void SimDevice::neustarten() {
    if (gespeichertFahrenheit_) fahrenheit = *gespeichertFahrenheit_;
    gespeichertFahrenheit_.reset();
    neustartBisMs_ = uhr().ms() + neustartMs;
}

std::optional<QByteArray> SimDevice::antworte(const QString& befehl, const QString& wert) {
    // The plant moves on whatever the device is asked, so it never lags.
    if (hatRegler()) regler.fortschreiben(uhr().ms(), reglerLage());
    // With stummNach = 2 the third counted frame is the first one dropped. Frames count only while
    // the limit is set, including those that stay unanswered for another reason.
    if (störung.stummNach >= 0 && ++rahmenGezählt_ > störung.stummNach) return std::nullopt;
    if (störung.stumm || störung.stummFür.contains(befehl) || startetNeu() || video.belegt(uhr().ms()))
        return std::nullopt;
    // A raw access: "e", the guard byte, then "r" or "w" and the word number.
    if (befehl.size() == 2 && befehl[0] == u'e' && (wert.startsWith(u'r') || wert.startsWith(u'w')))
        return rohAntwort(befehl[1], wert);
    // "?" asks for limits and is no change. Raw accesses have left by now, since a read such as
    // "r00" would count as a change here; rohAntwort() checks the refusal itself.
    const bool ändert = !wert.isEmpty() && wert != u"?";
    if (ändert && störung.nein) return QByteArrayLiteral("no");
    if (const auto f = festeAntworten.constFind(befehl + wert); !wert.isEmpty() && f != festeAntworten.cend()) return *f;
    // An entry for the letters alone also catches frames with a value, so such a change is
    // answered but not stored.
    if (festeAntworten.contains(befehl)) return festeAntworten.value(befehl);

    if (befehl == u"ms" && wert.isEmpty()) return messwert();
    if (befehl == u"pa") return parameterText();
    if (befehl == u"mb") return bereichText(grundVon, grundBis);
    if (befehl == u"me") return bereichText(bereichVon, bereichBis);
    if (befehl == u"ve") return (typ + version).toLatin1();
    if (befehl == u"na") return name.toLatin1().leftJustified(16, ' ');
    // The version sits at characters 10 to 14.
    if (befehl == u"vs") return QByteArrayLiteral("SIM FW  V") + firmware.toLatin1();
    if (befehl == u"sn") return seriennummer.toLatin1();
    if (befehl == u"re" && wert.isEmpty()) {
        // "ga" and "br" restart too but still return their "ok", because the silence is checked
        // only when the next frame arrives.
        neustarten();
        return std::nullopt;
    }
    if (befehl == u"st") {
        // Bit 2 of the second character: the device shows °F.
        QByteArray st = status.toLatin1().leftJustified(6, '0').left(6);
        int c2 = QByteArray(1, st[1]).toInt(nullptr, 16);
        // Only the copy is changed: status "800000" is sent as "820000" in °F.
        c2 = fahrenheit ? (c2 | 2) : (c2 & ~2);
        st[1] = QByteArray::number(c2, 16).toUpper()[0];
        return st;
    }
    if (auto antwort = umstellAntwort(befehl, wert)) return antwort;
    if (befehl == u"gt") return QByteArray::number(innen);
    if (befehl == u"tr") return QByteArray::number(signal).rightJustified(4, '0');
    // "qu", "ar" and "rr" read back what "ka", "aw" and "ru" set.
    if (befehl == u"qu") return QByteArray::number(kanalmodus);
    if (befehl == u"ar") return QByteArray::number(abschaltung).rightJustified(2, '0');
    if (befehl == u"dw") {
        if (wert.isEmpty()) return QByteArray::number(warnung).rightJustified(2, '0');
        warnung = wert.toInt();
        return QByteArrayLiteral("ok");
    }
    if (befehl == u"su") return hatWarnung ? QByteArrayLiteral("8000") : QByteArrayLiteral("0000");
    if (befehl == u"od") return QByteArray::number(optischeDicke).rightJustified(5, '0');
    if (befehl == u"rr") return QByteArray::number(ruß).rightJustified(3, '0');
    std::optional<QByteArray> antwort;
    // The return value tells whether the letters were recognised, so an empty antwort can mean
    // deliberate silence and still end the search.
    if (reglerBefehl(befehl, wert, antwort) || overlayBefehl(befehl, wert, antwort) || gießBefehl(befehl, wert, antwort))
        return antwort;
    if (befehl == u"lk") {
        gesperrt = wert == u"1";
        return QByteArrayLiteral("ok");
    }
    if (auto antwort = parameterAntwort(befehl, wert)) return antwort;
    // Must stay last: an empty result from umstellAntwort() or parameterAntwort() means the
    // letters are not theirs, but here it is the final silence, as after "m2".
    return schaltAntwort(befehl, wert);
}

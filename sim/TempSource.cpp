/*
 * Turns a source description into a stream of simulated readings. lesen parses the text, stores
 * its parameters and notes the start time. nächsteAntwort then takes the next list entry or has
 * celsius compute a value from the time elapsed, applies the device's view and the unit, and hands
 * tenths of a degree to Zehntelantwort for formatting.
 */
#include "sim/TempSource.h"

#include <cmath>
#include <algorithm>
#include <charconv>

#include "core/base/Clock.h"

QByteArray Zehntelantwort(long zehntel) {
    // Formatted on the stack: the simulator answers every reading of a
    // benchmark, and its own cost should not count as the program's.
    char ziffern[20];
    const char* ende = std::to_chars(ziffern, ziffern + sizeof ziffern, zehntel < 0 ? -zehntel : zehntel).ptr;
    char text[24];
    char* p = text;
    if (zehntel < 0) *p++ = '-';
    // Pads with zeros to five characters, sign included: 850 gives "00850", -125 gives "-0125". A
    // longer number gets no padding and comes out longer.
    for (long k = (zehntel < 0 ? 4 : 5) - (ende - ziffern); k > 0; --k) *p++ = '0';
    p = std::copy(static_cast<const char*>(ziffern), ende, p);
    return QByteArray(text, p - text);
}

bool TempSource::lesen(const QString& text) {
    const QStringList teile = text.split(u':');
    const QString art = teile.value(0).toLower();
    // A missing or unreadable number takes the default, so "ramp:600:1200" runs over 60 seconds.
    auto zahl = [&](int i, double vorgabe) {
        bool ok = false;
        const double v = teile.value(i).toDouble(&ok);
        return ok ? v : vorgabe;
    };
    if (art == u"constant" && teile.size() == 2) {
        art_ = Art::Konstant;
        a_ = zahl(1, 850);
    } else if (art == u"ramp" && teile.size() >= 3) {
        art_ = Art::Rampe;
        a_ = zahl(1, 600);
        b_ = zahl(2, 1200);
        // celsius divides by the period, so it must stay above zero.
        c_ = std::max(0.001, zahl(3, 60));
    } else if (art == u"sine" && teile.size() >= 3) {
        art_ = Art::Sinus;
        a_ = zahl(1, 900);
        b_ = zahl(2, 50);
        c_ = std::max(0.001, zahl(3, 30));
        d_ = zahl(4, 0);
    } else if (art == u"script" && teile.size() == 2 && !teile[1].isEmpty()) {
        art_ = Art::Liste;
        liste_ = teile[1].split(u',');
        position_ = 0;
    } else {
        // Nothing has been assigned on this path, so the previous source stays in force.
        return false;
    }
    beschreibung_ = text;
    startMs_ = uhr().ms();
    return true;
}

double TempSource::celsius() {
    const double t = (uhr().ms() - startMs_) / 1000.0;
    switch (art_) {
        case Art::Konstant: return a_;
        // For 600:1200:60 at 75 s the remainder is 15 s, which gives 600 + 600 * 15 / 60 = 750.
        case Art::Rampe: return a_ + (b_ - a_) * std::fmod(t, c_) / c_;
        case Art::Sinus: return a_ + b_ * std::sin(2 * M_PI * t / c_) + d_ * (zufall_.generateDouble() * 2 - 1);
        case Art::Liste: break;
    }
    return a_;
}

QByteArray TempSource::nächsteAntwort(bool fahrenheit, const std::function<double(double)>& gesehen) {
    double grad = 0;
    if (art_ == Art::Liste) {
        // lesen refuses an empty list text, so there is at least one entry and the modulo never
        // divides by zero.
        const QString eintrag = liste_.value(position_ % liste_.size()).trimmed();
        ++position_;
        // Reply codes stand as they are.
        static const QStringList codes = {QStringLiteral("88880"), QStringLiteral("88888"), QStringLiteral("80000"),
                                          QStringLiteral("75550"), QStringLiteral("74440")};
        if (codes.contains(eintrag)) return eintrag.toLatin1();
        grad = eintrag.toDouble();
    } else {
        grad = celsius();
    }
    // gesehen works in °C, so it has to come before the conversion: 850 °C becomes 1562 °F and is
    // answered as "15620".
    if (gesehen) grad = gesehen(grad);
    if (fahrenheit) grad = grad * 9 / 5 + 32;
    return Zehntelantwort(std::lround(grad * 10));
}

#include "sim/SimRegler.h"

#include <algorithm>
#include <cmath>

namespace {

// More than this is not worth stepping through cycle by cycle (a simulator
// left alone for hours): the plant has long settled.
constexpr double LängsteLückeMs = 3600e3;

}  // namespace

void SimRegler::fortschreiben(double jetztMs, const Lage& lage) {
    if (!begonnen_) {
        begonnen_ = true;
        temp_ = t0;
        vorherX_ = lage.gesehen ? lage.gesehen(temp_) : temp_;
        letzterTaktMs_ = jetztMs;
        y_ = neuerAusgang(lage);
        return;
    }
    if (jetztMs - letzterTaktMs_ > LängsteLückeMs) {
        temp_ = ziel(y_);
        letzterTaktMs_ = jetztMs - std::fmod(jetztMs - letzterTaktMs_, taktMs);
    }
    const double abfall = std::exp(-taktMs / tauMs);
    while (letzterTaktMs_ + taktMs <= jetztMs) {
        temp_ = ziel(y_) + (temp_ - ziel(y_)) * abfall;
        letzterTaktMs_ += taktMs;
        if (optimierung_ && letzterTaktMs_ >= optimierungEndeMs_) optimierungBeenden(lage);
        y_ = neuerAusgang(lage);
    }
}

void SimRegler::eingreifen(double jetztMs, const Lage& lage) {
    fortschreiben(jetztMs, lage);
    temp_ = temperatur(jetztMs);
    letzterTaktMs_ = jetztMs;
    y_ = neuerAusgang(lage);
}

double SimRegler::temperatur(double jetztMs) const {
    if (!begonnen_) return t0;
    return ziel(y_) + (temp_ - ziel(y_)) * std::exp(-(jetztMs - letzterTaktMs_) / tauMs);
}

int SimRegler::ausgang() const { return int(std::lround(y_ * 10)); }

double SimRegler::neuerAusgang(const Lage& lage) {
    const double x = lage.gesehen ? lage.gesehen(temp_) : temp_;
    const double dx = x - vorherX_;
    vorherX_ = x;
    const double grenze = std::abs(ymax) / 10.0;
    if (!lage.an) return 0;
    // Self-tuning drives the plant with a full step and watches it rise.
    if (optimierung_) return grenze;
    if (!automatisch) return std::clamp(lage.hand / 10.0, 0.0, 100.0);
    // An inverse output (negative Ymax) works against the deviation.
    const double richtung = ymax < 0 ? -1 : 1;
    const double e = richtung * (sollCelsius - x);
    if (xp <= 0) return e > 0 ? grenze : 0;   // no band: on/off
    const double kp = 100.0 / (xp / 1000.0 * std::max(lage.spanne, 1.0));   // percent per degree
    if (ti > 0) integral_ = std::clamp(integral_ + kp * e * taktMs / (ti * 10.0), 0.0, grenze);
    else integral_ = 0;
    // On the reading, not the deviation, so a new set point gives no kick.
    const double d = -richtung * kp * (td / 100.0) * dx / (taktMs / 1000.0);
    return std::clamp(kp * e + integral_ + d, 0.0, grenze);
}

void SimRegler::optimierungStarten(double jetztMs) {
    optimierung_ = true;
    optimierungEndeMs_ = jetztMs + optimierungMs;
}

void SimRegler::optimierungBeenden(const Lage& lage) {
    // From what the step showed of the plant: the band for a loop gain of 4,
    // the reset time its time constant, a tenth of it as rate time.
    optimierung_ = false;
    automatisch = true;
    // Start from the output the set point needs, so the plant settles without a swing.
    integral_ = std::clamp((sollCelsius - t0) / std::max(verstärkung, 1e-9), 0.0, std::abs(ymax) / 10.0);
    const double band = 1e5 * verstärkung / (4.0 * std::max(lage.spanne, 1.0));
    xp = std::clamp(int(std::lround(band)), 1, 10000);
    ti = int(std::lround(tauMs / 10));
    td = int(std::lround(tauMs / 100));
    // Seconds with two decimals go to 99.99 only.
    if (ti > 9999) tiMinuten = true;
    if (td > 9999) tdMinuten = true;
}

int SimRegler::zeitLesen(const QString& text, bool* minuten) {
    if (text.size() != 5) return -1;
    const QChar trenner = text[2];
    if (trenner != u'.' && trenner != u':') return -1;
    for (int i : {0, 1, 3, 4})
        if (text[i] < u'0' || text[i] > u'9') return -1;
    const int vorn = text.left(2).toInt(), hinten = text.mid(3).toInt();
    if (trenner == u'.') {
        if (minuten) *minuten = false;
        return vorn * 100 + hinten;
    }
    if (hinten > 59) return -1;
    if (minuten) *minuten = true;
    return (vorn * 60 + hinten) * 100;
}

QByteArray SimRegler::zeitText(int hundertstel, bool minuten) {
    auto zwei = [](int n) { return QByteArray::number(n).rightJustified(2, '0'); };
    if (!minuten) {
        const int h = std::clamp(hundertstel, 0, 9999);
        return zwei(h / 100) + '.' + zwei(h % 100);
    }
    const int s = std::clamp(int(std::lround(hundertstel / 100.0)), 0, 99 * 60 + 59);
    return zwei(s / 60) + ':' + zwei(s % 60);
}

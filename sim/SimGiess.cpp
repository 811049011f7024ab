/*
 * Turns successive readings into pour results by stepping through phases. Time moves only with the
 * jetztMs of the calls, so one late reading can carry the state through several phases at once.
 * zustand() keeps giving the last finished result while the next pour is measured.
 */
#include "sim/SimGiess.h"

#include <cmath>

#include "sim/Device.h"

bool SimGiess::gießt() const {
    const auto oben = letzte_.count(true);
    // At 40 percent with ten readings held, four must lie above the start; oben > 0 keeps an empty
    // list from counting as a pour.
    return oben > 0 && oben * 100 >= startProzent * letzte_.size();
}

void SimGiess::beobachten(double jetztMs, std::optional<double> grad, double schwelle) {
    if (!an) {
        phase_ = Phase::Warten;
        letzte_.clear();
        return;
    }
    if (!grad) return;
    letzte_.append(*grad > schwelle);
    while (letzte_.size() > fenster) letzte_.removeFirst();

    const double messBeginn = beginnMs_ + vorlauf * 100.0;
    const double messEnde = messBeginn + (hatMesszeit ? messzeit : 0) * 100.0;
    const double ende = messEnde + (hatNachlauf ? nachlauf : 0) * 100.0;
    if (phase_ == Phase::Warten && gießt()) {
        phase_ = Phase::Vorlauf;
        beginnMs_ = jetztMs;
        summe_ = 0;
        anzahl_ = 0;
        // The limits above were computed from the old beginnMs_, so the new pour is judged from
        // the next reading on.
        return;
    }
    if (phase_ == Phase::Vorbei && !gießt()) phase_ = Phase::Warten;
    if (phase_ == Phase::Vorlauf && jetztMs >= messBeginn) phase_ = Phase::Messen;
    if (phase_ == Phase::Messen) {
        if (jetztMs < messEnde) {
            summe_ += *grad;
            ++anzahl_;
            return;
        }
        phase_ = Phase::Nachlauf;
        // Asked too seldom to see the window: the first reading after it stands in.
        if (anzahl_ == 0) {
            summe_ = *grad;
            anzahl_ = 1;
        }
    }
    if (phase_ == Phase::Nachlauf && jetztMs >= ende) {
        phase_ = Phase::Vorbei;
        ergebnisse_ = (ergebnisse_ + 1) % 10;
        // Pre-run and after-run count too: the defaults give at least 5 + 20 + 10 = 35 tenths,
        // sent as 023.
        dauer_ = int(std::lround((jetztMs - beginnMs_) / 100.0));
        mittel_ = int(std::lround(summe_ / anzahl_ * 10));
    }
}

QByteArray SimGiess::zustand() const {
    const QByteArray dauer = QByteArray::number(qBound(0, dauer_, 0xFFF), 16).toUpper().rightJustified(3, '0');
    return QByteArray::number(ergebnisse_) + dauer + SimHex4(mittel_);
}

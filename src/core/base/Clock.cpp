#include "core/base/Clock.h"

double Clock::sekundenSeitMitternacht() const {
    const QTime t = jetzt().time();
    return t.msecsSinceStartOfDay() / 1000.0;
}

void StellbareUhr::stellen(const QDateTime& start) {
    start_ = start;
    sprung_ = 0;
    seitStart_.start();
    stoppuhrStart_ = 0;
}

QDateTime StellbareUhr::jetzt() const { return start_.addMSecs(seitStart_.elapsed() + sprung_); }

void StellbareUhr::stoppuhrNeu() { stoppuhrStart_ = seitStart_.elapsed() + sprung_; }

double StellbareUhr::stoppuhrMs() const { return double(seitStart_.elapsed() + sprung_ - stoppuhrStart_); }

namespace {
Clock*& aktuell() {
    static Clock* c = nullptr;
    return c;
}
}  // namespace

Clock& uhr() {
    static SystemClock system;
    return aktuell() ? *aktuell() : system;
}

void uhrSetzen(Clock* c) { aktuell() = c; }

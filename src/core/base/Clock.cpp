/*
 * Hands out the clock in use and implements the system clock's event wait. The stopwatch asks
 * uhr() at each call, so it follows whichever clock is set; after a change of clock it needs neu()
 * again, because start_ belongs to the old scale.
 */
#include "core/base/Clock.h"

#include <QCoreApplication>
#include <QTimer>
#include <cmath>

double Clock::sekundenSeitMitternacht() const { return jetzt().time().msecsSinceStartOfDay() / 1000.0; }

bool SystemClock::ereignisseBis(double bisMs, const std::function<bool()>& fertig) {
    if (fertig()) return true;
    // One timer wakes the loop at the deadline; any other event wakes it earlier.
    QTimer wecker;
    wecker.setSingleShot(true);
    wecker.setTimerType(Qt::PreciseTimer);
    // Rounded up so the timer does not cut the wait short: 2.3 ms left gives 3. The clamp turns a
    // passed deadline into 0 and keeps a distant one within int.
    if (bisMs != Nie) wecker.start(int(std::clamp(std::ceil(bisMs - ms()), 0.0, 2e9)));
    while (ms() < bisMs) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        ++ereignisläufe_;
        if (fertig()) return true;
    }
    return fertig();
}

void Stoppuhr::neu() { start_ = uhr().ms(); }

double Stoppuhr::ms() const { return uhr().ms() - start_; }

namespace {
SystemClock* systemuhr = nullptr;
Clock* gesetzt = nullptr;
}  // namespace

Clock& uhr() {
    if (gesetzt) return *gesetzt;
    if (!systemuhr) systemuhr = new SystemClock;
    return *systemuhr;
}

void uhrSetzen(Clock* c) { gesetzt = c; }

#pragma once
// The clock of the tests: it starts at a chosen date and time and stands still
// while the program works; whenever the program waits and no event is left to
// run, it jumps to the next timer or to the end of the wait. A measurement of
// minutes runs in a moment, and every time stamp is the same on every run.

#include <map>
#include <utility>

#include "core/base/Clock.h"

class TestUhr : public Clock {
public:
    explicit TestUhr(const QDateTime& start = QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    ~TestUhr() override;

    // Installs itself as the clock in use; the destructor gives the system clock back.
    void einsetzen();

    QDateTime jetzt() const override;
    double ms() const override { return jetzt_; }
    bool ereignisseBis(double bisMs, const std::function<bool()>& fertig) override;

    bool plantZeitgeber() const override { return true; }
    void planen(Zeitgeber* zeitgeber, double fälligMs) override;
    void abbestellen(Zeitgeber* zeitgeber) override;

    // Moves the time on by ms, firing the timers due on the way (with the
    // events they cause run in between).
    void vorstellen(double ms);
    // Sets date and time of day; the steady count goes on from where it is.
    void stellen(const QDateTime& zeit);

private:
    // Runs the events that are waiting; false when there were none.
    bool ereignisse();
    // Jumps to the next timer, but not beyond bisMs; false when none is due by then.
    bool nächsterZeitgeber(double bisMs);

    QDateTime start_;
    double startMs_ = 0;
    double jetzt_ = 0;
    unsigned long long folge_ = 0;
    // Due time and order of planning, so that timers due together fire in order.
    std::map<std::pair<double, unsigned long long>, Zeitgeber*> plan_;
    bool eingesetzt_ = false;
};

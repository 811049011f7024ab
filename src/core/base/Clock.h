#pragma once
// Date, time of day, a steady millisecond count, the waits and the timers of
// the program all come from one clock object, so tests can run on a clock of
// their own: one that starts a minute before midnight, say, and jumps ahead
// whenever the program waits instead of sleeping.

#include <QDateTime>
#include <QElapsedTimer>
#include <functional>
#include <limits>

class Zeitgeber;

class Clock {
public:
    static constexpr double Nie = std::numeric_limits<double>::infinity();

    virtual ~Clock() = default;
    virtual QDateTime jetzt() const = 0;
    // Milliseconds on a steady scale (never back, not moved by a new date).
    virtual double ms() const = 0;

    QDate heute() const { return jetzt().date(); }
    // Seconds since midnight, with the fraction of the current second.
    double sekundenSeitMitternacht() const;

    // Runs events until fertig() holds or the clock reaches bisMs (Nie: no
    // deadline); true when fertig() held. fertig() is asked first and after
    // every batch of events.
    virtual bool ereignisseBis(double bisMs, const std::function<bool()>& fertig) = 0;

    // How many batches of events the waits have run: a loop that runs the
    // events itself where no wait did can tell whether it must. The system
    // clock counts them; a clock that counts none leaves that loop running
    // the events itself, as before.
    quint64 ereignisläufe() const { return ereignisläufe_; }

    // Timers on this clock: a clock that runs its own time plans them itself;
    // the system clock leaves them to Qt's timers.
    virtual bool plantZeitgeber() const { return false; }
    virtual void planen(Zeitgeber* zeitgeber, double fälligMs) { Q_UNUSED(zeitgeber); Q_UNUSED(fälligMs); }
    virtual void abbestellen(Zeitgeber* zeitgeber) { Q_UNUSED(zeitgeber); }

protected:
    quint64 ereignisläufe_ = 0;
};

// The computer's clock; waits sleep until the next event or their deadline.
class SystemClock : public Clock {
public:
    SystemClock() { seit_.start(); }
    QDateTime jetzt() const override { return QDateTime::currentDateTime(); }
    double ms() const override { return seit_.nsecsElapsed() / 1e6; }
    bool ereignisseBis(double bisMs, const std::function<bool()>& fertig) override;

private:
    QElapsedTimer seit_;
};

// A stopwatch on the clock in use: restart, and milliseconds since then with
// their fraction, so that a time stamp is rounded once, not cut twice.
class Stoppuhr {
public:
    void neu();
    double ms() const;

private:
    double start_ = 0;
};

// The clock in use (the system clock unless a test set another).
Clock& uhr();
void uhrSetzen(Clock* c);  // nullptr returns to the system clock

#pragma once
// Date, time of day and the millisecond stopwatch of the measurement clock come
// from one object, so tests can move the day (a minute before midnight, say).

#include <QDateTime>
#include <QElapsedTimer>

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime jetzt() const = 0;

    QDate heute() const { return jetzt().date(); }
    // Seconds since midnight, with the fraction of the current second.
    double sekundenSeitMitternacht() const;

    // The stopwatch: restart, and milliseconds since the last restart (with
    // their fraction, so that a time stamp is rounded once, not cut twice).
    virtual void stoppuhrNeu() = 0;
    virtual double stoppuhrMs() const = 0;
};

// The computer's clock.
class SystemClock : public Clock {
public:
    SystemClock() { uhr_.start(); }
    QDateTime jetzt() const override { return QDateTime::currentDateTime(); }
    void stoppuhrNeu() override { uhr_.restart(); }
    double stoppuhrMs() const override { return uhr_.nsecsElapsed() / 1e6; }

private:
    QElapsedTimer uhr_;
};

// A clock that starts at a chosen date and time and then runs with real time,
// so waits still end; vorstellen() jumps ahead.
class StellbareUhr : public Clock {
public:
    explicit StellbareUhr(const QDateTime& start) { stellen(start); }
    void stellen(const QDateTime& start);
    void vorstellen(qint64 ms) { sprung_ += ms; }
    QDateTime jetzt() const override;
    void stoppuhrNeu() override;
    double stoppuhrMs() const override;

private:
    QDateTime start_;
    QElapsedTimer seitStart_;
    qint64 sprung_ = 0;
    qint64 stoppuhrStart_ = 0;
};

// The clock in use (the system clock unless a test set another).
Clock& uhr();
void uhrSetzen(Clock* c);  // nullptr returns to the system clock

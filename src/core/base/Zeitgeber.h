#pragma once
// A timer on the clock in use (Clock.h): on the computer's clock a QTimer,
// on a test's clock a timer that fires when that clock's time comes. Every
// timer of the program is one of these, so a test that moves the clock moves
// them all: the reply time-out, the second timer, the windows' timers.

#include <QObject>
#include <QTimer>
#include <functional>

class Clock;

class Zeitgeber : public QObject {
    Q_OBJECT
public:
    explicit Zeitgeber(QObject* parent = nullptr);
    ~Zeitgeber() override;

    void setInterval(int ms) { intervall_ = ms; }
    int interval() const { return intervall_; }
    void setSingleShot(bool einmal) { einmal_ = einmal; }
    bool isSingleShot() const { return einmal_; }
    bool isActive() const;

    void start();
    void start(int ms);
    void stop();

    // Calls f once after ms on the clock in use, unless kontext has gone.
    static void einmal(double ms, QObject* kontext, std::function<void()> f);

    // Called by a clock that plans its timers itself: the time has come, or
    // the clock goes away and forgets the timer.
    void fällig();
    void vergessen() { geplant_ = nullptr; }

signals:
    void timeout();

private:
    QTimer echt_;
    Clock* geplant_ = nullptr;   // the clock that plans this timer, while it runs there
    int intervall_ = 0;
    bool einmal_ = false;
};

#pragma once
// The video overlay of a simulated camera device: its text line and the
// clock it shows. The device keeps the bytes of the text as given (its
// accented letters are single bytes from 0x80 up). The clock runs on the
// clock in use from a fixed start, so tests see the same date every run.

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>

class SimOverlay {
public:
    static constexpr int TextLänge = 12;

    QByteArray text;             // at most TextLänge bytes
    // Switching the brightness between automatic and manual takes this long
    // (ms); the device answers nothing meanwhile.
    int umschaltMs = 300;

    // The device clock's start: this date and time at startMs of the clock in use.
    QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(12, 0), QTimeZone::utc());
    double startMs = 0;

    QDateTime uhrzeit(double jetztMs) const;
    void stellen(const QDateTime& zeit, double jetztMs);

    void umschalten(double jetztMs) { belegtBisMs_ = jetztMs + umschaltMs; }
    bool belegt(double jetztMs) const { return jetztMs < belegtBisMs_; }

private:
    double belegtBisMs_ = -1e300;
};

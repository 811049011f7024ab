#pragma once
// A simulated line on a pseudo-terminal: the program opens the slave side as
// its serial port, the simulator answers on the master side. The devices hear
// what the program writes at the speed it set on the line (uart::Empfangen
// when that is not theirs), and the program hears the replies at that speed.
// With line timing every character arrives 11 bit times after the one before
// it, timed to the microsecond, each direction of the line on its own.

#include <QObject>
#include <QSocketNotifier>
#include <deque>
#include <memory>

#include "sim/Line.h"

class PtyLine : public QObject {
    Q_OBJECT
public:
    // wendezeitUs: how long a device takes from the end of a frame to the
    // start of its reply, in microseconds.
    PtyLine(std::unique_ptr<SimLine> leitung, bool zeitverhalten, int wendezeitUs = 0);
    ~PtyLine() override;

    // Creates the pseudo-terminal; false with a reason in fehler().
    bool starten();
    QString slavePfad() const { return slavePfad_; }
    QString fehler() const { return fehler_; }
    SimLine& leitung() { return *leitung_; }

    // The speed the program set on the line, in baud; 0 when unknown.
    int eingestellteBaud() const;

    // Closes the pseudo-terminal, as when a USB adapter is pulled.
    void wegnehmen();

private:
    // Characters on their way to the program, due at a time on the monotonic
    // clock in nanoseconds, sent at a device's speed.
    struct Unterwegs {
        qint64 fälligNs;
        QByteArray daten;
        int baud;
        bool stückEnde;   // the last character of a reply, what a program waits for
    };

    void lesbar();
    // Characters the program wrote, taken from the line at jetztNs.
    void empfangen(const QByteArray& zeichen, qint64 jetztNs);
    // Right after a reply the simulator keeps reading for the next frame.
    void lauern();
    void zustellen();
    void weckerStellen();
    void senden(const QByteArray& daten);

    std::unique_ptr<SimLine> leitung_;
    bool zeitverhalten_;
    qint64 wendezeitNs_;
    int master_ = -1;
    int slave_ = -1;
    int wecker_ = -1;   // a timerfd: Qt's timers count whole milliseconds
    QString slavePfad_;
    QString fehler_;
    std::unique_ptr<QSocketNotifier> melder_;
    std::unique_ptr<QSocketNotifier> weckerMelder_;
    std::deque<Unterwegs> unterwegs_;
    // When each direction of the line is free again: the program's frames
    // and the devices' replies.
    qint64 hinFreiNs_ = 0;
    qint64 zurückFreiNs_ = 0;
};

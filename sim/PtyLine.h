#pragma once
// A simulated line on a pseudo-terminal: the program opens the slave side as
// its serial port, the simulator answers on the master side, and only while
// the speed the program set on the line equals the device's baud rate.

#include <QObject>
#include <QSocketNotifier>
#include <memory>

#include "sim/Line.h"

class PtyLine : public QObject {
    Q_OBJECT
public:
    PtyLine(std::unique_ptr<SimLine> leitung, bool zeitverhalten);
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
    void lesbar();
    void senden(const QByteArray& daten);

    std::unique_ptr<SimLine> leitung_;
    bool zeitverhalten_;
    int master_ = -1;
    int slave_ = -1;
    QString slavePfad_;
    QString fehler_;
    std::unique_ptr<QSocketNotifier> melder_;
    qint64 freiAb_ = 0;
};

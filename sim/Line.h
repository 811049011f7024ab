#pragma once
// A simulated serial line with one or two devices on it (two addresses on one
// line). It collects the characters the program writes into frames ended by
// CR and hands each frame to the device with that address, if that device
// listens at the speed the line is set to.

#include <QByteArray>
#include <QList>
#include <functional>
#include <memory>
#include <vector>

#include "sim/Device.h"

struct Antwortstück {
    int nachMs = 0;        // after the frame has arrived
    QByteArray daten;
};

class SimLine {
public:
    SimDevice& gerätHinzufügen(const QString& typ, const QString& adresse, int baud);
    SimDevice* gerät(int i) { return i < int(geräte_.size()) ? geräte_[i].get() : nullptr; }
    int anzahlGeräte() const { return int(geräte_.size()); }

    // Characters written by the program at the given baud rate; returns the
    // replies that go back on the line.
    QList<Antwortstück> empfange(const QByteArray& zeichen, int baud);

    // The line goes away after this many frames (a pulled adapter); -1 never.
    int wegNachRahmen = -1;
    bool weg() const { return weg_; }
    // The line is there again (an adapter plugged back in).
    void zurück() {
        weg_ = false;
        wegNachRahmen = -1;
    }

    // Every frame received and every reply sent, for logs and tests.
    std::function<void(const QByteArray& rahmen, const QByteArray& antwort)> protokoll;
    QList<QByteArray> rahmen;   // all frames so far, without CR
    QList<int> rahmenBaud;      // the speed each of them came at
    // The tests read the frames back; a simulator that runs for days keeps
    // none (they go to its log only), so its memory stays flat.
    bool rahmenMerken = true;

private:
    QList<Antwortstück> bearbeite(const QByteArray& rahmen, int baud);

    std::vector<std::unique_ptr<SimDevice>> geräte_;
    QByteArray puffer_;
    int gezählt_ = 0;
    bool weg_ = false;
    quint32 müllZähler_ = 7;
};

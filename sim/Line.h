#pragma once
// A simulated serial line with one or two devices on it (two addresses on one
// line). Every device's receiver hears the characters the program writes at
// its own speed: at the line's speed as they were sent, at another speed as
// the bytes a UART makes of them. Each device collects what it hears into
// frames ended by CR and answers a frame with its address.

#include <QByteArray>
#include <QList>
#include <functional>
#include <memory>
#include <vector>

#include "sim/Device.h"

struct Antwortstück {
    int nachMs = 0;        // after the frame has arrived
    QByteArray daten;
    // The speed it goes out at, the device's own: a program listening at
    // another speed receives other bytes (uart::Empfangen).
    int baud = 0;
    // How many of the characters handed to empfange() went on the wire up to
    // the end of the frame that this answers: the reply starts after them.
    qsizetype nachZeichen = 0;
};

class SimLine {
public:
    SimDevice& gerätHinzufügen(const QString& typ, const QString& adresse, int baud);
    SimDevice* gerät(int i) { return i < int(geräte_.size()) ? geräte_[i].gerät.get() : nullptr; }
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
    QList<QByteArray> rahmen;   // all frames so far as the program sent them, without CR
    QList<int> rahmenBaud;      // the speed each of them came at
    // The tests read the frames back; a simulator that runs for days keeps
    // none (they go to its log only), so its memory stays flat.
    bool rahmenMerken = true;

private:
    struct Empfänger {
        std::unique_ptr<SimDevice> gerät;
        QByteArray eingang;   // what it heard since its last CR
    };
    QList<Antwortstück> bearbeite(const QByteArray& rahmen, int baud, qsizetype nachZeichen);
    // The device's answer to one frame it heard; nothing when it stays silent.
    QList<Antwortstück> antworte(SimDevice& g, const QByteArray& r, QByteArray& antwort);

    std::vector<Empfänger> geräte_;
    QByteArray puffer_;
    int gezählt_ = 0;
    bool weg_ = false;
    quint32 müllZähler_ = 7;
};

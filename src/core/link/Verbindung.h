#pragma once
// The device link's run-time objects, owned in one place: the two port objects
// Comm(1) and Comm(2), where new port objects come from (real serial lines
// unless a test or the in-process simulator installed another source), the
// reply time-out Timeout shared by every transaction, and the frame of each
// slot's last direct query.
//
// The slot rule: slot 1 always uses Comm(1); slot 2 uses Comm(2) only when its
// port differs from slot 1's, otherwise it shares Comm(1) and is told apart by
// its address.

#include <array>
#include <functional>
#include <memory>

#include <QByteArray>

#include <QString>

#include "core/base/Zeitgeber.h"
#include "core/link/Port.h"

class Antworterwartung;

using PortFabrik = std::function<std::unique_ptr<Port>()>;

class Verbindung {
public:
    static Verbindung& instanz();

    Port& comm(int i);
    std::unique_ptr<Port> neuerPort();
    // Replaces Comm(1) and Comm(2) (closed first) by ports of the new source.
    void fabrikSetzen(PortFabrik fabrik);

    // 1000 ms; 5000 ms around the pause after address and baud-rate changes.
    // Its firing ends the wait of the transaction that awaits a reply.
    Zeitgeber& timeout() { return timeout_; }

    // The frame adresse + text + CR for slot 0..2, as the slot sent it last:
    // the cycle sends the same "ms" to the same address with every reading,
    // and building it anew cost more than the rest of the exchange on a fast
    // line.
    const QByteArray& rahmen(int slot, const QString& adresse, const QString& text);

    // A fresh link: ports closed and dropped, real serial lines, the time-out
    // stopped at 1000 ms, no frame kept.
    void zurücksetzen();

private:
    friend class Antworterwartung;
    Verbindung();
    void zeitüberschreitung();

    std::unique_ptr<Port> ports_[2];
    PortFabrik fabrik_;
    Zeitgeber timeout_;
    Antworterwartung* erwartet_ = nullptr;   // the transaction that awaits a reply now
    struct Rahmen {
        QString adresse, text;
        QByteArray rahmen;
    };
    std::array<Rahmen, 3> rahmen_;
};

// Held by a transaction while it awaits a reply on a port: the time-out ends
// this transaction's wait, not one that another left. The time-out counts
// from the send, but its timer event comes when the event loop gets round to
// it, which on a busy machine may be after a reply that came in time: a reply
// waiting on the port then is no time-out.
class Antworterwartung {
public:
    Antworterwartung(Port& port, const QString& befehlsbuchstaben)
        : port_(port), befehl_(befehlsbuchstaben), vorher_(Verbindung::instanz().erwartet_) {
        Verbindung::instanz().erwartet_ = this;
    }
    ~Antworterwartung() { Verbindung::instanz().erwartet_ = vorher_; }
    Antworterwartung(const Antworterwartung&) = delete;
    Antworterwartung& operator=(const Antworterwartung&) = delete;

    bool abgelaufen() const { return abgelaufen_; }
    // A new send starts a new wait.
    void neu() { abgelaufen_ = false; }

private:
    friend class Verbindung;
    Port& port_;
    QString befehl_;
    Antworterwartung* vorher_;
    bool abgelaufen_ = false;
};

// The names the program uses.
Port& Comm(int i);
Zeitgeber& Timeout();
Port& PortFürSlot(int slot);
// Whether the slot has a port of its own (slot 1, or slot 2 on a port other than slot 1's).
bool EigenerPort(int slot);
std::unique_ptr<Port> NeuerPort();
inline void PortFabrikSetzen(PortFabrik fabrik) { Verbindung::instanz().fabrikSetzen(std::move(fabrik)); }

// The port number in a port name: the fourth character of "COM3:"; 0 when it
// is no digit 1..8.
int PortnummerAus(const QString& comPort);

#pragma once
// The station as a Sparkplug B edge node (libmosquitto, payloads in
// SparkplugNutzlast.h). As the JSON publisher does, it takes each reading
// into a bounded queue and goes on; a thread of its own keeps the session:
//   - every connect sets the last will NDEATH with a new bdSeq; the NBIRTH
//     that follows carries the same bdSeq and seq 0, then DBIRTH per device;
//     seq counts every later message of the node from 0 to 255 and round;
//   - with a primary host named, the births wait until its STATE says online,
//     and a host that goes offline ends the session (NDEATH) until it is back;
//   - an NCMD "Node Control/Rebirth" = true sends the births again; any other
//     NCMD and every DCMD are refused: nothing from the network changes a device;
//   - data messages go at QoS 0, as Sparkplug has them. After each batch the
//     thread asks the broker for an acknowledgement of an UNSUBSCRIBE, which the
//     broker answers only after it has passed on everything sent before it:
//     readings sent without such an answer when the connection broke go again
//     after the next birth, with those taken meanwhile, marked is_historical.

#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "core/measure/Ablesungsempfaenger.h"
#include "core/net/MqttAdresse.h"
#include "core/net/MqttNachricht.h"
#include "core/net/MqttSender.h"
#include "core/net/SparkplugEreignis.h"

struct SparkplugEinstellung {
    MqttAdresse adresse;      // the brokers, TLS and user; no prefix
    QString gruppe, knoten;   // the group id and edge node id
    QString primärHost;       // wait for this host application's STATE; empty: publish once connected
    QString caDatei;
    QString passwort;
    bool mitPasswort = false;
    qsizetype warteschlange = 100000;
};

class SparkplugSender : public QObject {
    Q_OBJECT
public:
    using Lage = MqttSender::Lage;
    using Stand = MqttSender::Stand;

    explicit SparkplugSender(SparkplugEinstellung einstellung, QObject* parent = nullptr);
    ~SparkplugSender() override;

    // The devices of the measurement, born after the node.
    void geräteSetzen(const QList<Geräteangaben>& geräte);
    // From the cycle: queued, never waited for.
    void ablesung(const Netzablesung& n);
    // The line went away (the devices die) or came back (born again).
    void leitungWeg(bool weg);

    // The end: delivers what waits while the broker is there (at most ms
    // long), sends NDEATH and disconnects. Returns the readings left undelivered.
    qint64 abschließen(int ms);

    Stand stand() const;
    const SparkplugEinstellung& einstellung() const { return e_; }

signals:
    // The node was born (after a connect, or again on a host's request).
    void verbunden();
    void getrennt(const QString& grund);
    void verworfenGemeldet(qint64 anzahl);
    // A host asked for a rebirth, or for something the station refuses.
    void wiedergeboren();
    void befehlAbgewiesen(const QString& was);

private:
    using Ereignis = SparkplugEreignis;

    void lauf();
    void wecken();
    void einreihen(Ereignis e);

    const SparkplugEinstellung e_;

    mutable std::mutex m_;
    std::condition_variable fertig_;
    std::deque<Ereignis> schlange_;
    quint64 nächsteNummer_ = 0;
    QList<Geräteangaben> geräte_;
    bool geräteNeu_ = false;
    bool abschluss_ = false;
    bool stopp_ = false;
    bool beendet_ = false;
    Stand stand_;
    qint64 unbestätigt_ = 0;   // sent, not yet passed on for certain
    bool verwerfenGemeldet_ = false;

    std::atomic<bool> schläft_{false};
    int weckFd_ = -1;
    std::thread faden_;
};

#pragma once
// Publishes the readings of a running measurement to an MQTT broker
// (libmosquitto). The cycle hands each reading to a bounded queue and goes
// on; a thread of this object's own drains the queue to the broker, keeps the
// connection, and reconnects with growing pauses when the broker goes. A full
// queue drops its oldest readings and counts them. The measurement file stays
// the record: nothing here ever makes the cycle wait.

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

struct MqttEinstellung {
    MqttAdresse adresse;
    QString station;
    int qos = 1;
    QString caDatei;          // mqtts: the CA that signed the broker's certificate; empty: the system's
    QString passwort;         // with the user name of the address; read from the environment or a file
    bool mitPasswort = false;
    qsizetype warteschlange = 100000;
};

class MqttSender : public QObject {
    Q_OBJECT
public:
    enum class Lage { Verbindet, Verbunden, Wartet, Beendet };
    struct Stand {
        Lage lage = Lage::Verbindet;
        qsizetype wartend = 0;    // readings in the queue and not yet acknowledged
        qint64 verworfen = 0;     // dropped from a full queue
        qint64 gesendet = 0;      // handed to the broker (acknowledged at QoS 1)
        QString grund;            // why it waits
        QString broker;           // host:port of the broker it is with or tries
        bool abgewiesen = false;  // the broker refused the login
    };

    explicit MqttSender(MqttEinstellung einstellung, QObject* parent = nullptr);
    ~MqttSender() override;

    // The devices, published (retained) as their info on every connect.
    void geräteSetzen(const QList<Geräteangaben>& geräte);
    // From the cycle: queued, never waited for.
    void ablesung(const Netzablesung& n);

    // The end: delivers what waits while the broker is there (at most ms
    // long), says "offline" and disconnects. Returns the readings left
    // undelivered.
    qint64 abschließen(int ms);

    Stand stand() const;
    const MqttEinstellung& einstellung() const { return e_; }

signals:
    void verbunden();
    // A connection lost or a try failed; each reason once until connected.
    void getrennt(const QString& grund);
    // The queue ran full for the first time; its oldest readings go.
    void verworfenGemeldet(qint64 anzahl);

private:
    void lauf();
    void wecken();

    const MqttEinstellung e_;
    const QByteArray statusThema_;

    mutable std::mutex m_;
    std::condition_variable fertig_;
    std::deque<Netzablesung> schlange_;
    QList<Geräteangaben> geräte_;
    bool geräteNeu_ = false;
    bool abschluss_ = false;
    bool stopp_ = false;
    bool beendet_ = false;
    Stand stand_;
    bool verwerfenGemeldet_ = false;

    std::atomic<bool> schläft_{false};
    int weckFd_ = -1;
    std::thread faden_;
};

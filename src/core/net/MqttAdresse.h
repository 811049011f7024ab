#pragma once
// Where readings are published: mqtt://[user@]host[:port]/prefix or mqtts://
// for TLS; several brokers separated by commas (mqtt://a:1883,b:1884/prefix)
// are tried in turn, the next when one goes away. The password never goes
// into the address; it comes from the environment or a file that only its
// owner may read (Geheimdatei.h).

#include <QList>
#include <QString>

struct MqttZiel {
    QString host;
    int port = 1883;
    QString text() const;   // host:port, [v6]:port
    bool operator==(const MqttZiel&) const = default;
};

struct MqttAdresse {
    bool tls = false;
    QString host;           // the first broker
    int port = 1883;
    QList<MqttZiel> weitere;   // the brokers to fail over to, in order
    QString benutzer;
    QString präfix = QStringLiteral("calorvue");   // the topics' first levels, without a slash at either end

    // Every broker, the first first.
    QList<MqttZiel> ziele() const;
};

// What is wrong with an address or a station name, for the program's
// message in its language; teil is the text at fault.
enum class MqttFehlerart { Keiner, Leer, Schema, KeinHost, Passwort, Anhang, Port, Dollar, LeereEbene, Platzhalter,
                           Steuerzeichen, Schrägstrich, Präfix };
struct MqttFehler {
    MqttFehlerart art = MqttFehlerart::Keiner;
    QString teil;
};

// Why an address is refused, in English (the logger's stderr), empty when it
// is good; the kind in fehler when asked.
QString MqttAdresseLesen(const QString& text, MqttAdresse& adresse, MqttFehler* fehler = nullptr);
// The same for a Sparkplug broker: its topics begin with spBv1.0/, so the
// address has no prefix.
QString SparkplugAdresseLesen(const QString& text, MqttAdresse& adresse, MqttFehler* fehler = nullptr);

// A station name is one topic level: no '/', '+', '#', not empty, not
// starting with '$'. Empty when good, else why not.
QString MqttStationPrüfen(const QString& station, MqttFehler* fehler = nullptr);

// The station's name when none is given: the host's name.
QString MqttStandardstation();

#pragma once
// The publishing options of calorvue-cli log:
//   --mqtt URL  --station NAME  --qos 0|1
//   --sparkplug URL  --group G  --node N  --primary-host ID
//   --mqtt-ca FILE  --mqtt-password-file FILE  --mqtt-queue N (for both)
// The password comes from the file (only its owner may read it) or from
// CALORVUE_MQTT_PASSWORD, never from the command line.

#include <QStringList>

#include <optional>

#include "core/net/MqttSender.h"
#include "core/net/SparkplugSender.h"

struct MqttOptionen {
    QString url, station, qos, ca, passwortdatei, warteschlange;
    QString sparkplug, gruppe, knoten, primärHost;
    // Takes argumente[i] (and its value) when it is one of the options above.
    bool nehmen(const QStringList& argumente, int& i);
    // The settings, or nothing with the reason in fehler (also when no --mqtt
    // was given: then fehler stays empty).
    std::optional<MqttEinstellung> einstellung(QString& fehler) const;
    // The same for --sparkplug.
    std::optional<SparkplugEinstellung> sparkplugEinstellung(QString& fehler) const;
};

// The lines calorvue-cli log prints on stderr about the publishing.
class Netzausgang;
void MqttMeldungenVerbinden(Netzausgang& ausgang);

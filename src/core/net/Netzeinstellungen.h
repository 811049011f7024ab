#pragma once
// The program's network settings, kept in Calorvue.ini (section Network),
// never in the byte-exact Calorvue.cfg; the broker's password in
// Calorvue.mqtt-password, mode 0600, beside them.

#include <QString>

#include <memory>
#include <optional>

#include "core/net/MqttAdresse.h"
#include "core/net/MqttSender.h"
#include "core/net/SparkplugSender.h"

struct Netzeinstellungen {
    bool mqtt = false;
    QString url, station, ca;
    int qos = 1;
    // The Sparkplug B edge node: its brokers, group, node (empty: the
    // station's name) and primary host (empty: none waited for). It shares
    // the CA file and password of the JSON publishing.
    bool sparkplug = false;
    QString sparkplugUrl, gruppe, knoten, primärHost;
    // The browser view: served while the program runs, at [address:]port.
    bool web = false;
    QString webAdresse = QStringLiteral("8080");
};

Netzeinstellungen NetzeinstellungenLesen();
void NetzeinstellungenSchreiben(const Netzeinstellungen& e);

// The password file of the working directory.
QString MqttPasswortdatei();
// The browser view's access token, mode 0600 as well.
QString WebTokendatei();

// What is wrong with settings the user entered, before they are kept; the
// address and station checks, a password without a user, a CA without TLS.
enum class NetzPrüfung { Gut, Adresse, Station, PasswortOhneBenutzer, CaOhneTls, CaFehlt, WebAdresse,
                         SparkplugAdresse, GruppeFehlt, Gruppe, Knoten, PrimärHost };
NetzPrüfung NetzeinstellungenPrüfen(const Netzeinstellungen& e, bool mitPasswort, MqttFehler& fehler);

// The publishing of a measurement that starts now: nothing when it is off;
// nothing with the reason (English) in fehler when the settings cannot work.
// The password comes from the password file, else from CALORVUE_MQTT_PASSWORD.
std::optional<MqttEinstellung> ProgrammMqttEinstellung(QString& fehler);
// The same for the Sparkplug B edge node.
std::optional<SparkplugEinstellung> ProgrammSparkplugEinstellung(QString& fehler);

// The program's browser view as the settings say: nothing when it is off,
// nothing with the reason when it cannot be served (the port taken, the
// token file readable by others).
class Liveansicht;
std::unique_ptr<Liveansicht> ProgrammLiveansicht(QString& fehler);

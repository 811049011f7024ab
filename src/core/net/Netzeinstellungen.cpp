/*
 * Moves the network settings between Calorvue.ini and a plain struct, checks them, and builds from
 * them what the two publishers and the browser view need to start. NetzeinstellungenPrüfen judges
 * settings before they are kept and names the first fault as an enum value. The three Programm
 * functions read the file afresh at each call and check again, since it may have been edited by
 * hand. They share one convention: an empty result with an empty fehler means switched off, an
 * empty result with text means the settings cannot work.
 */
#include "core/net/Netzeinstellungen.h"

#include <QFileInfo>
#include <QSettings>

#include "core/base/WorkDir.h"
#include "core/base/Global.h"
#include "core/net/Geheimdatei.h"
#include "core/net/Liveansicht.h"
#include "core/net/Zertifikatsdatei.h"
#include "core/net/SparkplugNutzlast.h"

namespace {
// QSettings cannot be copied; returning the temporary builds it directly in the caller's variable.
QSettings Ini() { return QSettings(workdir::datei(QStringLiteral("Calorvue.ini")), QSettings::IniFormat); }
// A broker list written by hand without quotes reads as a list of texts.
QString Adresse(const QSettings& ini, const QString& schlüssel) {
    // QSettings splits an unquoted value at its commas, and toString() on a list of two entries
    // gives empty text. Joining them restores the broker list: the entries a:1883 and b:1883
    // become "a:1883,b:1883" again.
    const QVariant v = ini.value(schlüssel);
    return v.typeId() == QMetaType::QStringList ? v.toStringList().join(u',') : v.toString();
}
}  // namespace

Netzeinstellungen NetzeinstellungenLesen() {
    const QSettings ini = Ini();
    Netzeinstellungen e;
    e.mqtt = ini.value(QStringLiteral("Network/mqtt"), false).toBool();
    e.url = Adresse(ini, QStringLiteral("Network/mqtt_url"));
    e.station = ini.value(QStringLiteral("Network/mqtt_station")).toString();
    e.ca = ini.value(QStringLiteral("Network/mqtt_ca")).toString();
    // Any number but 0 counts as 1, so a 2 in the file gives QoS 1.
    e.qos = ini.value(QStringLiteral("Network/mqtt_qos"), 1).toInt() == 0 ? 0 : 1;
    e.sparkplug = ini.value(QStringLiteral("Network/sparkplug"), false).toBool();
    e.sparkplugUrl = Adresse(ini, QStringLiteral("Network/sparkplug_url"));
    e.gruppe = ini.value(QStringLiteral("Network/sparkplug_group")).toString();
    e.knoten = ini.value(QStringLiteral("Network/sparkplug_node")).toString();
    e.primärHost = ini.value(QStringLiteral("Network/sparkplug_primary_host")).toString();
    e.web = ini.value(QStringLiteral("Network/web"), false).toBool();
    e.webAdresse = ini.value(QStringLiteral("Network/web_address"), QStringLiteral("8080")).toString();
    return e;
}

void NetzeinstellungenSchreiben(const Netzeinstellungen& e) {
    // What is set here reaches the file at the latest when ini is destroyed at the end of the
    // function. The password is not part of the struct and so never gets into the ini file.
    QSettings ini = Ini();
    ini.setValue(QStringLiteral("Network/mqtt"), e.mqtt);
    ini.setValue(QStringLiteral("Network/mqtt_url"), e.url);
    ini.setValue(QStringLiteral("Network/mqtt_station"), e.station);
    ini.setValue(QStringLiteral("Network/mqtt_ca"), e.ca);
    ini.setValue(QStringLiteral("Network/mqtt_qos"), e.qos);
    ini.setValue(QStringLiteral("Network/sparkplug"), e.sparkplug);
    ini.setValue(QStringLiteral("Network/sparkplug_url"), e.sparkplugUrl);
    ini.setValue(QStringLiteral("Network/sparkplug_group"), e.gruppe);
    ini.setValue(QStringLiteral("Network/sparkplug_node"), e.knoten);
    ini.setValue(QStringLiteral("Network/sparkplug_primary_host"), e.primärHost);
    ini.setValue(QStringLiteral("Network/web"), e.web);
    ini.setValue(QStringLiteral("Network/web_address"), e.webAdresse);
}

QString MqttPasswortdatei() { return workdir::datei(QStringLiteral("Calorvue.mqtt-password")); }
QString WebTokendatei() { return workdir::datei(QStringLiteral("Calorvue.web-token")); }

// Stops at the first fault, so the order of the checks decides which one the user sees. The text
// that the address and station checks return is used only as a yes or no, empty meaning good; the
// details travel in fehler.
NetzPrüfung NetzeinstellungenPrüfen(const Netzeinstellungen& e, bool mitPasswort, MqttFehler& fehler) {
    QString host;
    quint16 port = 0;
    if (e.web && !Liveserver::AdresseLesen(e.webAdresse, host, port)) {
        fehler.teil = e.webAdresse;
        return NetzPrüfung::WebAdresse;
    }
    // With both publishers off the check ends here, without looking at station, CA or password.
    if (!e.mqtt && !e.sparkplug) return NetzPrüfung::Gut;
    MqttAdresse a;
    if (e.mqtt && !MqttAdresseLesen(e.url, a, &fehler).isEmpty()) return NetzPrüfung::Adresse;
    // An empty station is allowed, because the Programm functions put MqttStandardstation() in its
    // place.
    if (!e.station.isEmpty() && !MqttStationPrüfen(e.station, &fehler).isEmpty()) return NetzPrüfung::Station;
    MqttAdresse s;
    if (e.sparkplug) {
        if (!SparkplugAdresseLesen(e.sparkplugUrl, s, &fehler).isEmpty()) return NetzPrüfung::SparkplugAdresse;
        if (e.gruppe.isEmpty()) return NetzPrüfung::GruppeFehlt;
        // Only the group is required. An empty node later falls back to the station name and an
        // empty primary host means none is waited for, so empty ids are passed over here.
        for (auto [kennung, prüfung] : {std::pair{e.gruppe, NetzPrüfung::Gruppe}, {e.knoten, NetzPrüfung::Knoten},
                                        {e.primärHost, NetzPrüfung::PrimärHost}})
            if (!kennung.isEmpty() && !sparkplug::KennungPrüfen(kennung, {}).isEmpty()) {
                fehler.teil = kennung;
                return prüfung;
            }
        // With only Sparkplug on, a was never filled; it takes the Sparkplug address so that the
        // checks below look at an address in use.
        if (!e.mqtt) a = s;
    }
    // One password serves both publishers, so a user name in either address is enough; the CA file
    // is treated the same way and needs TLS in only one of them.
    if (mitPasswort && a.benutzer.isEmpty() && s.benutzer.isEmpty()) return NetzPrüfung::PasswortOhneBenutzer;
    if (!e.ca.isEmpty() && !a.tls && !s.tls) return NetzPrüfung::CaOhneTls;
    if (!e.ca.isEmpty() && !ZertifikatsdateiFehler(e.ca).isEmpty()) {
        fehler.teil = e.ca;
        return NetzPrüfung::CaFehlt;
    }
    return NetzPrüfung::Gut;
}

std::optional<MqttEinstellung> ProgrammMqttEinstellung(QString& fehler) {
    fehler.clear();
    const Netzeinstellungen n = NetzeinstellungenLesen();
    if (!n.mqtt) return std::nullopt;
    MqttEinstellung e;
    // The checks return their complaint as text, so the assignment both keeps the reason for the
    // caller and, when it is empty, lets the function go on.
    if (fehler = MqttAdresseLesen(n.url, e.adresse); !fehler.isEmpty()) return std::nullopt;
    e.station = n.station.isEmpty() ? MqttStandardstation() : n.station;
    if (fehler = MqttStationPrüfen(e.station); !fehler.isEmpty()) return std::nullopt;
    e.qos = n.qos;
    e.caDatei = n.ca;
    if (!e.caDatei.isEmpty()) {
        if (fehler = ZertifikatsdateiFehler(e.caDatei); !fehler.isEmpty()) return std::nullopt;
    }
    // The file goes before the environment variable. If it exists but cannot be read, publishing
    // stops with the reason; the variable is not tried instead.
    if (QFileInfo::exists(MqttPasswortdatei())) {
        if (!GeheimdateiLesen(MqttPasswortdatei(), e.passwort, fehler)) return std::nullopt;
        e.mitPasswort = true;
    } else if (qEnvironmentVariableIsSet("CALORVUE_MQTT_PASSWORD")) {
        e.passwort = qEnvironmentVariable("CALORVUE_MQTT_PASSWORD");
        e.mitPasswort = true;
    }
    return e;
}

std::optional<SparkplugEinstellung> ProgrammSparkplugEinstellung(QString& fehler) {
    fehler.clear();
    const Netzeinstellungen n = NetzeinstellungenLesen();
    if (!n.sparkplug) return std::nullopt;
    SparkplugEinstellung e;
    if (fehler = SparkplugAdresseLesen(n.sparkplugUrl, e.adresse); !fehler.isEmpty()) return std::nullopt;
    e.gruppe = n.gruppe;
    // The node's own name comes first, then the station, then the default: with no node and the
    // station "lab" the node is "lab".
    e.knoten = !n.knoten.isEmpty() ? n.knoten : !n.station.isEmpty() ? n.station : MqttStandardstation();
    e.primärHost = n.primärHost;
    // Checked after the fallback, so a station name standing in for the node has to pass as a
    // Sparkplug id too.
    for (const QString& kennung : {e.gruppe, e.knoten})
        if (fehler = sparkplug::KennungPrüfen(kennung, QStringLiteral("the Sparkplug id")); !fehler.isEmpty()) return std::nullopt;
    if (!e.primärHost.isEmpty())
        if (fehler = sparkplug::KennungPrüfen(e.primärHost, QStringLiteral("the primary host")); !fehler.isEmpty()) return std::nullopt;
    // The CA file is shared with the JSON publishing, so without TLS on this address it is neither
    // used nor checked, and a bad file does not stop the edge node.
    if (e.adresse.tls && !n.ca.isEmpty()) {
        e.caDatei = n.ca;
        if (fehler = ZertifikatsdateiFehler(e.caDatei); !fehler.isEmpty()) return std::nullopt;
    }
    if (QFileInfo::exists(MqttPasswortdatei())) {
        if (!GeheimdateiLesen(MqttPasswortdatei(), e.passwort, fehler)) return std::nullopt;
        // The shared password may belong to the JSON broker's user alone, so it is used here only
        // if this address names a user.
        e.mitPasswort = !e.adresse.benutzer.isEmpty();
    } else if (qEnvironmentVariableIsSet("CALORVUE_MQTT_PASSWORD")) {
        e.passwort = qEnvironmentVariable("CALORVUE_MQTT_PASSWORD");
        e.mitPasswort = !e.adresse.benutzer.isEmpty();
    }
    return e;
}

std::unique_ptr<Liveansicht> ProgrammLiveansicht(QString& fehler) {
    fehler.clear();
    const Netzeinstellungen n = NetzeinstellungenLesen();
    if (!n.web) return nullptr;
    LiveEinstellung e;
    if (!Liveserver::AdresseLesen(n.webAdresse, e.adresse, e.port)) {
        fehler = QStringLiteral("\"%1\" is no [address:]port").arg(n.webAdresse);
        return nullptr;
    }
    // Without a token file the view starts with the token left as LiveEinstellung sets it; a file
    // that is there but cannot be read stops the view.
    if (QFileInfo::exists(WebTokendatei()) && !GeheimdateiLesen(WebTokendatei(), e.token, fehler)) return nullptr;
    e.station = n.station.isEmpty() ? MqttStandardstation() : n.station;
    e.sprache = G.Sprache;
    // The view begins in the state of a finished measurement; Netzausgang::messungBegonnen tells
    // it when one starts.
    auto ansicht = std::make_unique<Liveansicht>(e, Livedaten::Zustand::Beendet);
    // On failure the view is destroyed on return and the reason stays in fehler, so the caller
    // never holds a view that did not start.
    if (!ansicht->starten(fehler)) return nullptr;
    return ansicht;
}

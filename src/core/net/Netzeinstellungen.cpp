#include "core/net/Netzeinstellungen.h"

#include <QFileInfo>
#include <QSettings>

#include "core/base/WorkDir.h"
#include "core/base/Global.h"
#include "core/net/Geheimdatei.h"
#include "core/net/Liveansicht.h"
#include "core/net/Zertifikatsdatei.h"

namespace {
QSettings Ini() { return QSettings(workdir::datei(QStringLiteral("Calorvue.ini")), QSettings::IniFormat); }
}  // namespace

Netzeinstellungen NetzeinstellungenLesen() {
    const QSettings ini = Ini();
    Netzeinstellungen e;
    e.mqtt = ini.value(QStringLiteral("Network/mqtt"), false).toBool();
    e.url = ini.value(QStringLiteral("Network/mqtt_url")).toString();
    e.station = ini.value(QStringLiteral("Network/mqtt_station")).toString();
    e.ca = ini.value(QStringLiteral("Network/mqtt_ca")).toString();
    e.qos = ini.value(QStringLiteral("Network/mqtt_qos"), 1).toInt() == 0 ? 0 : 1;
    e.web = ini.value(QStringLiteral("Network/web"), false).toBool();
    e.webAdresse = ini.value(QStringLiteral("Network/web_address"), QStringLiteral("8080")).toString();
    return e;
}

void NetzeinstellungenSchreiben(const Netzeinstellungen& e) {
    QSettings ini = Ini();
    ini.setValue(QStringLiteral("Network/mqtt"), e.mqtt);
    ini.setValue(QStringLiteral("Network/mqtt_url"), e.url);
    ini.setValue(QStringLiteral("Network/mqtt_station"), e.station);
    ini.setValue(QStringLiteral("Network/mqtt_ca"), e.ca);
    ini.setValue(QStringLiteral("Network/mqtt_qos"), e.qos);
    ini.setValue(QStringLiteral("Network/web"), e.web);
    ini.setValue(QStringLiteral("Network/web_address"), e.webAdresse);
}

QString MqttPasswortdatei() { return workdir::datei(QStringLiteral("Calorvue.mqtt-password")); }
QString WebTokendatei() { return workdir::datei(QStringLiteral("Calorvue.web-token")); }

NetzPrüfung NetzeinstellungenPrüfen(const Netzeinstellungen& e, bool mitPasswort, MqttFehler& fehler) {
    QString host;
    quint16 port = 0;
    if (e.web && !Liveserver::AdresseLesen(e.webAdresse, host, port)) {
        fehler.teil = e.webAdresse;
        return NetzPrüfung::WebAdresse;
    }
    if (!e.mqtt) return NetzPrüfung::Gut;
    MqttAdresse a;
    if (!MqttAdresseLesen(e.url, a, &fehler).isEmpty()) return NetzPrüfung::Adresse;
    if (!e.station.isEmpty() && !MqttStationPrüfen(e.station, &fehler).isEmpty()) return NetzPrüfung::Station;
    if (mitPasswort && a.benutzer.isEmpty()) return NetzPrüfung::PasswortOhneBenutzer;
    if (!e.ca.isEmpty() && !a.tls) return NetzPrüfung::CaOhneTls;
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
    if (fehler = MqttAdresseLesen(n.url, e.adresse); !fehler.isEmpty()) return std::nullopt;
    e.station = n.station.isEmpty() ? MqttStandardstation() : n.station;
    if (fehler = MqttStationPrüfen(e.station); !fehler.isEmpty()) return std::nullopt;
    e.qos = n.qos;
    e.caDatei = n.ca;
    if (!e.caDatei.isEmpty()) {
        if (fehler = ZertifikatsdateiFehler(e.caDatei); !fehler.isEmpty()) return std::nullopt;
    }
    if (QFileInfo::exists(MqttPasswortdatei())) {
        if (!GeheimdateiLesen(MqttPasswortdatei(), e.passwort, fehler)) return std::nullopt;
        e.mitPasswort = true;
    } else if (qEnvironmentVariableIsSet("CALORVUE_MQTT_PASSWORD")) {
        e.passwort = qEnvironmentVariable("CALORVUE_MQTT_PASSWORD");
        e.mitPasswort = true;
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
    if (QFileInfo::exists(WebTokendatei()) && !GeheimdateiLesen(WebTokendatei(), e.token, fehler)) return nullptr;
    e.station = n.station.isEmpty() ? MqttStandardstation() : n.station;
    e.sprache = G.Sprache;
    auto ansicht = std::make_unique<Liveansicht>(e, Livedaten::Zustand::Beendet);
    if (!ansicht->starten(fehler)) return nullptr;
    return ansicht;
}

#include "cli/MqttOptionen.h"

#include "cli/Commands.h"
#include "cli/Standardausgabe.h"
#include "core/net/Geheimdatei.h"
#include "core/net/Netzausgang.h"
#include "core/net/Zertifikatsdatei.h"

bool MqttOptionen::nehmen(const QStringList& argumente, int& i) {
    const QString& a = argumente[i];
    QString* ziel = a == u"--mqtt"                 ? &url
                    : a == u"--station"            ? &station
                    : a == u"--qos"                ? &qos
                    : a == u"--mqtt-ca"            ? &ca
                    : a == u"--mqtt-password-file" ? &passwortdatei
                    : a == u"--mqtt-queue"         ? &warteschlange
                                                   : nullptr;
    if (!ziel || i + 1 >= argumente.size()) return false;
    *ziel = argumente[++i];
    return true;
}

std::optional<MqttEinstellung> MqttOptionen::einstellung(QString& fehler) const {
    fehler.clear();
    if (url.isEmpty()) {
        if (!station.isEmpty() || !qos.isEmpty() || !ca.isEmpty() || !passwortdatei.isEmpty() || !warteschlange.isEmpty())
            fehler = QStringLiteral("--station, --qos, --mqtt-ca, --mqtt-password-file and --mqtt-queue go with --mqtt");
        return std::nullopt;
    }
    MqttEinstellung e;
    if (QString f = MqttAdresseLesen(url, e.adresse); !f.isEmpty()) {
        fehler = QStringLiteral("--mqtt: %1").arg(f);
        return std::nullopt;
    }
    e.station = station.isEmpty() ? MqttStandardstation() : station;
    if (QString f = MqttStationPrüfen(e.station); !f.isEmpty()) {
        fehler = QStringLiteral("--station: %1").arg(f);
        return std::nullopt;
    }
    if (!qos.isEmpty()) {
        if (qos != u"0" && qos != u"1") {
            fehler = QStringLiteral("--qos is 0 or 1");
            return std::nullopt;
        }
        e.qos = qos.toInt();
    }
    if (!warteschlange.isEmpty()) {
        bool ok = false;
        e.warteschlange = warteschlange.toLongLong(&ok);
        if (!ok || e.warteschlange < 1 || e.warteschlange > 100000000) {
            fehler = QStringLiteral("--mqtt-queue needs a number of readings from 1 to 100000000");
            return std::nullopt;
        }
    }
    if (!ca.isEmpty()) {
        if (!e.adresse.tls) {
            fehler = QStringLiteral("--mqtt-ca goes with an mqtts:// address");
            return std::nullopt;
        }
        // A CA that cannot be used would publish nothing for the whole run.
        if (const QString f = ZertifikatsdateiFehler(ca); !f.isEmpty()) {
            fehler = QStringLiteral("--mqtt-ca: %1").arg(f);
            return std::nullopt;
        }
        e.caDatei = ca;
    }
    if (!passwortdatei.isEmpty()) {
        QString f;
        if (!GeheimdateiLesen(passwortdatei, e.passwort, f)) {
            fehler = QStringLiteral("--mqtt-password-file: %1").arg(f);
            return std::nullopt;
        }
        e.mitPasswort = true;
    } else if (qEnvironmentVariableIsSet("CALORVUE_MQTT_PASSWORD")) {
        e.passwort = qEnvironmentVariable("CALORVUE_MQTT_PASSWORD");
        e.mitPasswort = true;
    }
    if (e.mitPasswort && e.adresse.benutzer.isEmpty()) {
        fehler = QStringLiteral("a password is given but no user: mqtt://user@host/...");
        return std::nullopt;
    }
    return e;
}

void MqttMeldungenVerbinden(Netzausgang& ausgang) {
    QObject::connect(&ausgang, &Netzausgang::gestartet, &ausgang, [](MqttSender* s) {
        const MqttEinstellung& e = s->einstellung();
        const QString ziel = QStringLiteral("%1:%2").arg(e.adresse.host).arg(e.adresse.port);
        QObject::connect(s, &MqttSender::verbunden, s, [s, ziel, e] {
            Fehlerausgabe(QStringLiteral("mqtt: connected to %1, publishing to %2/%3/ (%4 readings waiting)")
                              .arg(ziel, e.adresse.präfix, e.station)
                              .arg(s->stand().wartend));
        });
        QObject::connect(s, &MqttSender::getrennt, s, [s](const QString& grund) {
            Fehlerausgabe(QStringLiteral("mqtt: %1; the measurement goes on, readings are queued (%2) and sent "
                                         "when the broker is back")
                              .arg(grund)
                              .arg(s->stand().wartend));
        });
        QObject::connect(s, &MqttSender::verworfenGemeldet, s, [e](qint64) {
            Fehlerausgabe(QStringLiteral("mqtt: the queue of %1 readings is full; its oldest readings are dropped "
                                         "(counted at the end); the file keeps every reading")
                              .arg(e.warteschlange));
        });
    });
    QObject::connect(&ausgang, &Netzausgang::beendet, &ausgang, [](qint64 gesendet, qint64 verworfen, qint64 offen) {
        Fehlerausgabe(QStringLiteral("mqtt: %1 readings published, %2 dropped from a full queue, %3 undelivered")
                          .arg(gesendet)
                          .arg(verworfen)
                          .arg(offen));
    });
}

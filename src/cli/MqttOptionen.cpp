/*
 * Keeps the publishing options as raw text, turns them into checked settings for a plain MQTT
 * sender and a Sparkplug sender, and ties the senders' signals to lines on stderr. Taking an
 * option stores its text and nothing more; the checks wait for the two settings methods, because
 * one option's validity can depend on another that comes later. The Sparkplug method sends the
 * shared options through the plain MQTT checks on an altered copy, so a change to the certificate,
 * password or queue rules affects both. An empty result means an error or an address not given,
 * and fehler tells the two apart.
 */
#include "cli/MqttOptionen.h"

#include "cli/Commands.h"
#include "core/net/Geheimdatei.h"
#include "core/net/Netzausgang.h"
#include "core/net/Zertifikatsdatei.h"
#include "core/net/SparkplugNutzlast.h"

// On success i is left on the value, not past it. On false neither i nor a field has changed. An
// option given twice keeps its last value, and the value is taken as it stands, even if it looks
// like an option: "--mqtt --qos" stores "--qos" as the address.
bool MqttOptionen::nehmen(const QStringList& argumente, int& i) {
    const QString& a = argumente[i];
    QString* ziel = a == u"--mqtt"                 ? &url
                    : a == u"--station"            ? &station
                    : a == u"--qos"                ? &qos
                    : a == u"--mqtt-ca"            ? &ca
                    : a == u"--mqtt-password-file" ? &passwortdatei
                    : a == u"--mqtt-queue"         ? &warteschlange
                    : a == u"--sparkplug"          ? &sparkplug
                    : a == u"--group"              ? &gruppe
                    : a == u"--node"               ? &knoten
                    : a == u"--primary-host"       ? &primärHost
                                                   : nullptr;
    // A known option without a value gives false just as an unknown one does: with two arguments
    // and i at 1, i + 1 is 2 and there is nothing left to take.
    if (!ziel || i + 1 >= argumente.size()) return false;
    *ziel = argumente[++i];
    return true;
}

// An empty string counts as not given throughout. The checks stop at the first failure, and the
// address has to be read first because the later ones need its tls and benutzer.
std::optional<MqttEinstellung> MqttOptionen::einstellung(QString& fehler) const {
    fehler.clear();
    if (url.isEmpty()) {
        // With --sparkplug the shared options have a use even without --mqtt, so they raise no
        // complaint then. The second branch is therefore reached with a --qos only when
        // --sparkplug was given.
        if (sparkplug.isEmpty() && (!station.isEmpty() || !qos.isEmpty() || !ca.isEmpty() || !passwortdatei.isEmpty() ||
                                    !warteschlange.isEmpty()))
            fehler = QStringLiteral("--station, --qos, --mqtt-ca, --mqtt-password-file and --mqtt-queue go with --mqtt or --sparkplug");
        else if (!qos.isEmpty())
            fehler = QStringLiteral("--qos goes with --mqtt; Sparkplug sends its data at QoS 0");
        return std::nullopt;
    }
    MqttEinstellung e;
    if (QString f = MqttAdresseLesen(url, e.adresse); !f.isEmpty()) {
        fehler = QStringLiteral("--mqtt: %1").arg(f);
        return std::nullopt;
    }
    e.station = station.isEmpty() ? MqttStandardstation() : station;
    // The default name passes the same check as one from the command line.
    if (QString f = MqttStationPrüfen(e.station); !f.isEmpty()) {
        fehler = QStringLiteral("--station: %1").arg(f);
        return std::nullopt;
    }
    if (!qos.isEmpty()) {
        // Comparing the text is stricter than converting it: "01" would convert to 1 but is
        // refused here. Without --qos the default of MqttEinstellung stays.
        if (qos != u"0" && qos != u"1") {
            fehler = QStringLiteral("--qos is 0 or 1");
            return std::nullopt;
        }
        e.qos = qos.toInt();
    }
    if (!warteschlange.isEmpty()) {
        bool ok = false;
        e.warteschlange = warteschlange.toLongLong(&ok);
        // Text that is no whole number, such as "1e3", leaves ok false. Both limits are themselves
        // allowed: 100000000 passes, 100000001 does not.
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
    // The file goes before the environment. If it cannot be read the call fails and does not fall
    // back on the variable.
    if (!passwortdatei.isEmpty()) {
        QString f;
        if (!GeheimdateiLesen(passwortdatei, e.passwort, f)) {
            fehler = QStringLiteral("--mqtt-password-file: %1").arg(f);
            return std::nullopt;
        }
        e.mitPasswort = true;
    } else if (qEnvironmentVariableIsSet("CALORVUE_MQTT_PASSWORD")) {
        // A variable that is set but empty still counts as a password; mitPasswort keeps an empty
        // password apart from none.
        e.passwort = qEnvironmentVariable("CALORVUE_MQTT_PASSWORD");
        e.mitPasswort = true;
    }
    // This also applies when the password came from the environment, so an address without a user
    // is refused while the variable is set.
    if (e.mitPasswort && e.adresse.benutzer.isEmpty()) {
        fehler = QStringLiteral("a password is given but no user: mqtt://user@host/...");
        return std::nullopt;
    }
    return e;
}

std::optional<SparkplugEinstellung> MqttOptionen::sparkplugEinstellung(QString& fehler) const {
    fehler.clear();
    if (sparkplug.isEmpty()) {
        if (!gruppe.isEmpty() || !knoten.isEmpty() || !primärHost.isEmpty())
            fehler = QStringLiteral("--group, --node and --primary-host go with --sparkplug");
        return std::nullopt;
    }
    SparkplugEinstellung e;
    if (QString f = SparkplugAdresseLesen(sparkplug, e.adresse); !f.isEmpty()) {
        fehler = QStringLiteral("--sparkplug: %1").arg(f);
        return std::nullopt;
    }
    if (gruppe.isEmpty()) {
        fehler = QStringLiteral("--sparkplug needs --group G, the Sparkplug group of this station");
        return std::nullopt;
    }
    e.gruppe = gruppe;
    // --node goes first, then --station, then the default name: "--station ofen1" alone makes the
    // node ofen1.
    e.knoten = !knoten.isEmpty() ? knoten : !station.isEmpty() ? station : MqttStandardstation();
    e.primärHost = primärHost;
    // The message is passed on without a prefix, so the check is handed the option's name. A node
    // name that came from --station is still reported under --node.
    for (auto [wert, name] : {std::pair{e.gruppe, "--group"}, {e.knoten, "--node"}})
        if (QString f = sparkplug::KennungPrüfen(wert, QLatin1String(name)); !f.isEmpty()) {
            fehler = f;
            return std::nullopt;
        }
    // The primary host is optional, so an empty one skips the check that group and node must pass.
    if (!e.primärHost.isEmpty())
        if (QString f = sparkplug::KennungPrüfen(e.primärHost, QStringLiteral("--primary-host")); !f.isEmpty()) {
            fehler = f;
            return std::nullopt;
        }
    // What the JSON publishing checks holds for the same options here.
    MqttOptionen gleich = *this;
    // The copy stands in for a plain MQTT request. Its url is not empty here, so a missing result
    // below comes with a reason in f. The node takes the station's place and must pass the station
    // check too, and --qos is cleared because it belongs to --mqtt.
    gleich.url = sparkplug;
    gleich.station = e.knoten;
    gleich.qos.clear();
    QString f;
    const std::optional<MqttEinstellung> m = gleich.einstellung(f);
    if (!m) {
        // The colon in the pattern limits the change to the address message: "--mqtt: ..." becomes
        // "--sparkplug: ...", while "--mqtt-ca: ..." stays as it is.
        fehler = f.replace(QStringLiteral("--mqtt:"), QStringLiteral("--sparkplug:"));
        return std::nullopt;
    }
    // The shared settings alone are taken over; the address stays the one that
    // SparkplugAdresseLesen gave.
    e.caDatei = m->caDatei;
    e.passwort = m->passwort;
    e.mitPasswort = m->mitPasswort;
    e.warteschlange = m->warteschlange;
    return e;
}

// Call this before the senders start, since a start signal sent earlier is missed and that
// sender's messages with it. Each inner connection has the sender as its context and so ends with
// it.
void MqttMeldungenVerbinden(Netzausgang& ausgang) {
    QObject::connect(&ausgang, &Netzausgang::gestartet, &ausgang, [](MqttSender* s) {
        const MqttEinstellung& e = s->einstellung();
        // Capturing e copies the settings into the lambda, although e is a reference here. The
        // broker and the waiting count are read from the sender when the signal arrives.
        QObject::connect(s, &MqttSender::verbunden, s, [s, e] {
            Fehlerausgabe(QStringLiteral("mqtt: connected to %1, publishing to %2/%3/ (%4 readings waiting)")
                              .arg(s->stand().broker, e.adresse.präfix, e.station)
                              .arg(s->stand().wartend));
        });
        QObject::connect(s, &MqttSender::getrennt, s, [s](const QString& grund) {
            Fehlerausgabe(QStringLiteral("mqtt: %1; the measurement goes on, readings are queued (%2) and sent "
                                         "when the broker is back")
                              .arg(grund)
                              .arg(s->stand().wartend));
        });
        // The count in the signal is left unused: the line names the queue's size, and the totals
        // come with beendet.
        QObject::connect(s, &MqttSender::verworfenGemeldet, s, [e](qint64) {
            Fehlerausgabe(QStringLiteral("mqtt: the queue of %1 readings is full; its oldest readings are dropped "
                                         "(counted at the end); the file keeps every reading")
                              .arg(e.warteschlange));
        });
    });
    // Both kinds of sender can be set up for one run, so their lines differ in the prefix.
    QObject::connect(&ausgang, &Netzausgang::sparkplugGestartet, &ausgang, [](SparkplugSender* s) {
        const SparkplugEinstellung& e = s->einstellung();
        QObject::connect(s, &SparkplugSender::verbunden, s, [s, e] {
            Fehlerausgabe(QStringLiteral("sparkplug: connected to %1, edge node spBv1.0/%2/%3 born (%4 readings waiting)")
                              .arg(s->stand().broker, e.gruppe, e.knoten)
                              .arg(s->stand().wartend));
        });
        QObject::connect(s, &SparkplugSender::wiedergeboren, s,
                         [] { Fehlerausgabe(QStringLiteral("sparkplug: a host asked for a rebirth; the births went again")); });
        QObject::connect(s, &SparkplugSender::befehlAbgewiesen, s, [](const QString& was) {
            Fehlerausgabe(QStringLiteral("sparkplug: refused %1: the station takes no commands from the network").arg(was));
        });
        QObject::connect(s, &SparkplugSender::getrennt, s, [s](const QString& grund) {
            Fehlerausgabe(QStringLiteral("sparkplug: %1; the measurement goes on, readings are kept (%2) and sent as "
                                         "historical after the next birth")
                              .arg(grund)
                              .arg(s->stand().wartend));
        });
        QObject::connect(s, &SparkplugSender::verworfenGemeldet, s, [e](qint64) {
            Fehlerausgabe(QStringLiteral("sparkplug: the queue of %1 readings is full; its oldest readings are dropped "
                                         "(counted at the end); the file keeps every reading")
                              .arg(e.warteschlange));
        });
    });
    // The totals arrive as arguments and the context is ausgang, so these closing lines need no
    // sender.
    QObject::connect(&ausgang, &Netzausgang::sparkplugBeendet, &ausgang, [](qint64 gesendet, qint64 verworfen, qint64 offen) {
        Fehlerausgabe(QStringLiteral("sparkplug: %1 readings published, %2 dropped from a full queue, %3 undelivered")
                          .arg(gesendet)
                          .arg(verworfen)
                          .arg(offen));
    });
    QObject::connect(&ausgang, &Netzausgang::beendet, &ausgang, [](qint64 gesendet, qint64 verworfen, qint64 offen) {
        Fehlerausgabe(QStringLiteral("mqtt: %1 readings published, %2 dropped from a full queue, %3 undelivered")
                          .arg(gesendet)
                          .arg(verworfen)
                          .arg(offen));
    });
}

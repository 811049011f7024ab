/*
 * Reads and checks the texts that decide where readings are published: broker addresses and the
 * station's name. Each check returns an empty string for good input, else an English reason, and
 * through an optional MqttFehler the kind and the part at fault. MqttAdresseLesen takes further
 * brokers out of the text, lets QUrl read the rest and fills a local result that reaches the
 * caller only after the last check. SparkplugAdresseLesen builds on it and refuses a prefix. Topic
 * levels and station names share one rule for empty levels, wildcards and control characters.
 */
#include "core/net/MqttAdresse.h"

#include <QSysInfo>
#include <QUrl>

#include <algorithm>

namespace {

// Sets the kind and returns the English text.
QString Fehler(MqttFehler* f, MqttFehlerart art, const QString& teil, const QString& text) {
    if (f) *f = MqttFehler{art, teil};
    return text;
}

// One topic level, already split at the slashes: a / inside it is not looked for here. The caller
// passes in was the subject its message begins with.
QString EbenePrüfen(const QString& ebene, const QString& was, MqttFehler* f) {
    if (ebene.isEmpty()) return Fehler(f, MqttFehlerart::LeereEbene, ebene, QStringLiteral("%1 has an empty level").arg(was));
    if (ebene.contains(u'+') || ebene.contains(u'#'))
        return Fehler(f, MqttFehlerart::Platzhalter, ebene,
                      QStringLiteral("%1 \"%2\" holds a wildcard (+ or #), which only a subscriber may use").arg(was, ebene));
    // Refused is what lies below U+0020: a tab (U+0009) fails, a space (U+0020) passes.
    for (QChar c : ebene)
        if (c.unicode() < 0x20) return Fehler(f, MqttFehlerart::Steuerzeichen, ebene, QStringLiteral("%1 holds a control character").arg(was));
    return {};
}

}  // namespace

// An IPv6 host has colons of its own, so it is bracketed to keep the port apart: ::1 and 1883 give
// [::1]:1883.
QString MqttZiel::text() const { return (host.contains(u':') ? u'[' + host + u']' : host) + u':' + QString::number(port); }

QList<MqttZiel> MqttAdresse::ziele() const { return QList<MqttZiel>{{host, port}} + weitere; }

QString MqttAdresseLesen(const QString& text, MqttAdresse& adresse, MqttFehler* f) {
    if (f) *f = {};
    const QString t = text.trimmed();
    if (t.isEmpty()) return Fehler(f, MqttFehlerart::Leer, t, QStringLiteral("no broker address given"));
    // The brokers after the first are taken out of the authority before the
    // URL is read: a URL has one host.
    QString erste = t;
    QStringList weitere;
    if (const qsizetype schemaEnde = t.indexOf(QStringLiteral("://")); schemaEnde > 0) {
        const qsizetype anfang = schemaEnde + 3;
        qsizetype ende = t.size();
        for (QChar c : {u'/', u'?', u'#'})
            if (const qsizetype k = t.indexOf(c, anfang); k >= 0) ende = std::min(ende, k);
        const QString autorität = t.mid(anfang, ende - anfang);
        const qsizetype at = autorität.lastIndexOf(u'@');
        // The last @ ends the user part, so a comma before it means a user at a later broker, as
        // in a,u@b.
        if (autorität.left(std::max<qsizetype>(at, 0)).contains(u','))
            return Fehler(f, MqttFehlerart::KeinHost, t, QStringLiteral("\"%1\": a user goes before the first broker only").arg(t));
        QStringList liste = autorität.mid(at + 1).split(u',');
        erste = t.left(anfang) + autorität.left(at + 1) + liste.takeFirst() + t.mid(ende);
        weitere = liste;
    }
    const QUrl url(erste, QUrl::StrictMode);
    const QString schema = url.scheme().toLower();
    if (!url.isValid() || (schema != u"mqtt" && schema != u"mqtts"))
        return Fehler(f, MqttFehlerart::Schema, t,
                      QStringLiteral("\"%1\" is no broker address: it starts with mqtt:// or mqtts://").arg(t));
    if (url.host().isEmpty()) return Fehler(f, MqttFehlerart::KeinHost, t, QStringLiteral("\"%1\" names no host").arg(t));
    // Neither teil nor the text repeats the address here, so that the message does not show the
    // password.
    if (!url.password().isEmpty())
        return Fehler(f, MqttFehlerart::Passwort, {},
                      QStringLiteral("the address holds a password; give it in CALORVUE_MQTT_PASSWORD or a password file "
                                     "only you may read"));
    if (url.hasQuery() || url.hasFragment())
        return Fehler(f, MqttFehlerart::Anhang, t, QStringLiteral("\"%1\" has a ? or # part; a topic prefix holds neither").arg(t));
    MqttAdresse a;
    a.tls = schema == u"mqtts";
    a.host = url.host();
    a.port = url.port(a.tls ? 8883 : 1883);
    if (a.port < 1 || a.port > 65535)
        return Fehler(f, MqttFehlerart::Port, t, QStringLiteral("the port of \"%1\" is out of range").arg(t));
    a.benutzer = url.userName();
    for (const QString& h : weitere) {
        const QUrl u(schema + QStringLiteral("://") + h, QUrl::StrictMode);
        if (h.isEmpty() || !u.isValid() || u.host().isEmpty() || !u.userInfo().isEmpty() || u.path().size() > 0)
            return Fehler(f, MqttFehlerart::KeinHost, t, QStringLiteral("\"%1\" names no host after a comma").arg(t));
        MqttZiel z{u.host(), u.port(a.tls ? 8883 : 1883)};
        if (z.port < 1 || z.port > 65535)
            return Fehler(f, MqttFehlerart::Port, t, QStringLiteral("the port of \"%1\" is out of range").arg(t));
        a.weitere << z;
    }
    // Decoded before the levels are checked, so that %23 or %2B cannot bring a wildcard past them.
    QString pfad = url.path(QUrl::FullyDecoded);
    while (pfad.startsWith(u'/')) pfad.remove(0, 1);
    while (pfad.endsWith(u'/')) pfad.chop(1);
    // With no path, or slashes only, the default prefix of MqttAdresse stays. Slashes inside are
    // kept: werk//halle fails for its empty level.
    if (!pfad.isEmpty()) {
        if (pfad.startsWith(u'$'))
            return Fehler(f, MqttFehlerart::Dollar, pfad,
                          QStringLiteral("the topic prefix may not start with $ (the broker's own topics)"));
        for (const QString& ebene : pfad.split(u'/'))
            if (QString fehler = EbenePrüfen(ebene, QStringLiteral("the topic prefix"), f); !fehler.isEmpty()) return fehler;
        a.präfix = pfad;
    }
    adresse = a;
    return {};
}

QString SparkplugAdresseLesen(const QString& text, MqttAdresse& adresse, MqttFehler* f) {
    MqttAdresse a;
    if (QString fehler = MqttAdresseLesen(text, a, f); !fehler.isEmpty()) return fehler;
    const QString t = text.trimmed();
    const qsizetype pfad = t.indexOf(u'/', t.indexOf(QStringLiteral("://")) + 3);
    if (pfad >= 0 && t.mid(pfad).count(u'/') != t.mid(pfad).size())
        return Fehler(f, MqttFehlerart::Präfix, t,
                      QStringLiteral("a Sparkplug address has no topic prefix: its topics begin with spBv1.0/"));
    a.präfix.clear();
    adresse = a;
    return {};
}

QString MqttStationPrüfen(const QString& station, MqttFehler* f) {
    if (f) *f = {};
    if (station.isEmpty()) return Fehler(f, MqttFehlerart::Leer, station, QStringLiteral("the station has no name"));
    // Checked here because EbenePrüfen expects a text already split at slashes.
    if (station.contains(u'/'))
        return Fehler(f, MqttFehlerart::Schrägstrich, station,
                      QStringLiteral("the station name \"%1\" holds a /; it is one topic level").arg(station));
    if (station.startsWith(u'$'))
        return Fehler(f, MqttFehlerart::Dollar, station, QStringLiteral("the station name may not start with $"));
    return EbenePrüfen(station, QStringLiteral("the station name"), f);
}

QString MqttStandardstation() {
    QString name = QSysInfo::machineHostName();
    name.remove(u'/').remove(u'+').remove(u'#');
    return name.isEmpty() ? QStringLiteral("station") : name;
}

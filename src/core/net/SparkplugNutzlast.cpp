/*
 * Encodes the station's Sparkplug B messages as protobuf bytes and decodes the commands a host
 * sends back. Kopf starts a payload, Metrik and the helpers around it append metrics, and Kodiert
 * turns the result into bytes for the caller to publish. Births pair names with aliases, so that
 * ddata and ndata can send aliases alone; a birth therefore has to reach the host before them.
 * ddata compares a reading with the caller's Gerätestand and then updates it, and dbirth repeats
 * that state when a device is born again. Sequence numbers and bdSeq come from the caller.
 */
#include "core/net/SparkplugNutzlast.h"

#include <QDateTime>
#include <QTime>

#include "core/base/Arith.h"
#include "core/files/Wertart.h"
#include "core/net/SparkplugB.pb.h"

namespace sparkplug {

namespace pb = calorvue::sparkplug;

namespace {

constexpr quint64 AliasRebirth = 1, AliasVersion = 2, AliasZustand = 3;
enum Gerätealias : quint64 { Temperatur = 1, Emissivität, KFaktor, Zustand, Typ, Modell, Seriennummer, Adresse };
// Slot 2's K factor gets 2 × 100 + 3 = 203. Slots have to start at 1, since slot 0 would yield 1
// to 8 and collide with the node's own aliases.
quint64 Alias(int slot, Gerätealias a) { return quint64(slot) * 100 + a; }

// A null name or a zero alias leaves that field out. The payload owns the returned metric, and the
// pointer stays valid while more metrics are added, which EmissivitätSetzen relies on.
pb::Payload_Metric* Metrik(pb::Payload& p, const char* name, quint64 alias, pb::DataType typ, qint64 zeit) {
    pb::Payload_Metric* m = p.add_metrics();
    if (name) m->set_name(name);
    if (alias) m->set_alias(alias);
    m->set_timestamp(quint64(zeit));
    m->set_datatype(typ);
    return m;
}

void Text(pb::Payload& p, const char* name, quint64 alias, const QString& wert, qint64 zeit) {
    Metrik(p, name, alias, pb::String, zeit)->set_string_value(wert.toStdString());
}

// Keys and values are parallel lists, so an empty text still adds a value, marked null, to keep
// both the same length.
void Eigenschaft(pb::Payload_PropertySet* e, const char* schlüssel, pb::DataType typ, const QString& text) {
    e->add_keys(schlüssel);
    pb::Payload_PropertyValue* v = e->add_values();
    v->set_type(typ);
    if (text.isEmpty()) v->set_is_null(true);
    else if (typ == pb::String) v->set_string_value(text.toStdString());
    else v->set_float_value(float(arith::Val(text)));
}

const char* ZustandName(Messzustand z) { return z == Messzustand::Misst ? "measuring" : "line lost"; }

QByteArray Kodiert(const pb::Payload& p) {
    QByteArray b(qsizetype(p.ByteSizeLong()), Qt::Uninitialized);
    p.SerializeToArray(b.data(), int(b.size()));
    return b;
}

// A negative seq leaves the field out, as ndeath needs.
pb::Payload Kopf(qint64 jetzt, int seq) {
    pb::Payload p;
    p.set_timestamp(quint64(jetzt));
    if (seq >= 0) p.set_seq(quint64(seq));
    return p;
}

// The emissivity or K factor of a recorded code, and which of the two.
void EmissivitätSetzen(pb::Payload& p, int slot, bool mitNamen, int code, qint64 zeit) {
    // Codes from 2000 on are K factors, lower ones emissivities, both in thousandths: 950 becomes
    // emissivity 0.95, 3250 becomes K factor 1.25. The one that does not apply is sent as null, so
    // that an old value of it does not linger at the host.
    const bool k = code >= 2000;
    pb::Payload_Metric* e = Metrik(p, mitNamen ? "Emissivity" : nullptr, Alias(slot, Emissivität), pb::Float, zeit);
    pb::Payload_Metric* f = Metrik(p, mitNamen ? "K factor" : nullptr, Alias(slot, KFaktor), pb::Float, zeit);
    if (code < 0) {
        e->set_is_null(true);
        f->set_is_null(true);
        return;
    }
    (k ? e : f)->set_is_null(true);
    (k ? f : e)->set_float_value(float(k ? code - 2000 : code) / 1000.0f);
}

}  // namespace

QByteArray Thema(const QString& gruppe, const char* art, const QString& knoten, const QString& gerät) {
    QString t = QStringLiteral("spBv1.0/") + gruppe + u'/' + QLatin1String(art) + u'/' + knoten;
    if (!gerät.isEmpty()) t += u'/' + gerät;
    return t.toUtf8();
}

QString GerätKennung(int slot, const QString& adresse) { return QStringLiteral("pyro%1-%2").arg(slot).arg(adresse); }

// Returns an empty string for a usable name, otherwise a message in which was says what the name
// is for.
QString KennungPrüfen(const QString& kennung, const QString& was) {
    if (kennung.isEmpty()) return QStringLiteral("%1 is empty").arg(was);
    for (QChar c : kennung)
        if (c == u'/' || c == u'+' || c == u'#' || c.unicode() < 0x20)
            return QStringLiteral("%1 \"%2\" holds a /, + or # or a control character; it is one topic level").arg(was, kennung);
    return {};
}

// Takes the file's local time as if it were UTC, then subtracts the local offset: 12:00 at one
// hour ahead of UTC gives 11:00 UTC. The offset is looked up again only when the date or hour
// changes; this cache is written without a lock, so one Nutzlast belongs to one thread.
qint64 Nutzlast::zeitstempel(const Netzablesung& a) {
    const QDate tag = a.start.addDays(a.satz.tag);
    // The clamp keeps the QTime below valid should zeitMs lie outside the day; the sum at the end
    // uses zeitMs unclamped.
    const int stunde = std::clamp(a.satz.zeitMs / 3600000, 0, 23);
    if (tag != versatzTag_ || stunde != versatzStunde_) {
        // Changes of the offset fall on whole hours wherever clocks change.
        versatzMs_ = qint64(QDateTime(tag, QTime(stunde, 30)).offsetFromUtc()) * 1000;
        versatzTag_ = tag;
        versatzStunde_ = stunde;
    }
    return QDateTime(tag, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch() + a.satz.zeitMs - versatzMs_;
}

QByteArray Nutzlast::nbirth(qint64 bdSeq, Messzustand zustand, qint64 jetzt) const {
    // A node birth starts the count at 0. Its bdSeq has to equal the one in the will of the same
    // connection, since that pairs the death with its birth.
    pb::Payload p = Kopf(jetzt, 0);
    Metrik(p, "bdSeq", 0, pb::Int64, jetzt)->set_long_value(quint64(bdSeq));
    Metrik(p, "Node Control/Rebirth", AliasRebirth, pb::Boolean, jetzt)->set_boolean_value(false);
    Text(p, "Properties/Version", AliasVersion, QStringLiteral("Calorvue ") + version_, jetzt);
    Text(p, "Measurement/State", AliasZustand, QLatin1String(ZustandName(zustand)), jetzt);
    return Kodiert(p);
}

QByteArray Nutzlast::ndeath(qint64 bdSeq, qint64 jetzt) {
    pb::Payload p = Kopf(jetzt, -1);
    Metrik(p, "bdSeq", 0, pb::Int64, jetzt)->set_long_value(quint64(bdSeq));
    return Kodiert(p);
}

QByteArray Nutzlast::dbirth(int seq, const Geräteangaben& g, const Gerätestand& stand, qint64 jetzt) const {
    pb::Payload p = Kopf(jetzt, seq);
    const int s = g.slot;
    // Before the first reading there is no reading time, so the current time stands in and a fresh
    // Gerätestand yields a null temperature.
    const qint64 zeit = stand.bekannt ? stand.zeit : jetzt;
    pb::Payload_Metric* t = Metrik(p, "Temperature", Alias(s, Temperatur), pb::Float, zeit);
    if (stand.temperaturNull) t->set_is_null(true);
    else t->set_float_value(stand.temperatur);
    pb::Payload_PropertySet* e = t->mutable_properties();
    Eigenschaft(e, "engUnit", pb::String, g.einheit == u"F" ? QStringLiteral("°F") : QStringLiteral("°C"));
    Eigenschaft(e, "engLow", pb::Float, g.bereichVon);
    Eigenschaft(e, "engHigh", pb::Float, g.bereichBis);
    EmissivitätSetzen(p, s, true, stand.emissivität, zeit);
    Text(p, "State", Alias(s, Zustand), QString::fromLatin1(stand.zustand), zeit);
    Text(p, "Properties/Type code", Alias(s, Typ), g.typ, jetzt);
    Text(p, "Properties/Model", Alias(s, Modell), g.modell.trimmed(), jetzt);
    Text(p, "Properties/Serial number", Alias(s, Seriennummer), g.seriennummer, jetzt);
    Text(p, "Properties/Address", Alias(s, Adresse), g.adresse, jetzt);
    return Kodiert(p);
}

QByteArray Nutzlast::ddata(int seq, const Netzablesung& a, bool historisch, Gerätestand& stand) {
    const qint64 zeit = zeitstempel(a);
    pb::Payload p = Kopf(zeit, seq);
    const int s = a.gerät;
    // The length is bounded by the array, so a code that fills it without a terminator is still
    // read correctly.
    const QByteArray zustand(a.code, qsizetype(qstrnlen(a.code, sizeof a.code)));
    pb::Payload_Metric* t = Metrik(p, nullptr, Alias(s, Temperatur), pb::Float, zeit);
    // A reply that carries a state has no temperature, nor has a code from
    // 7000 on without a name: one rule with the CSV form and the file's readers.
    stand.temperaturNull = !zustand.isEmpty() || !IstTemperatur(a.satz.temperatur);
    if (stand.temperaturNull) t->set_is_null(true);
    else t->set_float_value(stand.temperatur = a.satz.temperatur);
    // The first reading sends state and emissivity whatever they are; later ones only on a change.
    // Both comparisons need the old stand, which is why it is updated further down.
    if (!stand.bekannt || zustand != stand.zustand)
        Metrik(p, nullptr, Alias(s, Zustand), pb::String, zeit)->set_string_value(zustand.toStdString());
    if (!stand.bekannt || a.satz.emissivität != stand.emissivität) EmissivitätSetzen(p, s, false, a.satz.emissivität, zeit);
    if (historisch)
        for (pb::Payload_Metric& m : *p.mutable_metrics()) m.set_is_historical(true);
    stand.bekannt = true;
    stand.zustand = zustand;
    stand.emissivität = a.satz.emissivität;
    stand.zeit = zeit;
    return Kodiert(p);
}

QByteArray Nutzlast::ddeath(int seq, qint64 jetzt) { return Kodiert(Kopf(jetzt, seq)); }

QByteArray Nutzlast::ndata(int seq, Messzustand zustand, qint64 jetzt) {
    pb::Payload p = Kopf(jetzt, seq);
    Metrik(p, nullptr, AliasZustand, pb::String, jetzt)->set_string_value(ZustandName(zustand));
    return Kodiert(p);
}

Befehl BefehlLesen(const QByteArray& nutzlast) {
    Befehl b;
    pb::Payload p;
    if (!p.ParseFromArray(nutzlast.constData(), int(nutzlast.size()))) return b;
    b.lesbar = true;
    for (const pb::Payload_Metric& m : p.metrics()) {
        // The alias counts only when the metric has no name. A rebirth metric without a boolean
        // value falls through to andere.
        const bool istRebirth = m.name() == "Node Control/Rebirth" || (!m.has_name() && m.alias() == AliasRebirth);
        if (istRebirth && m.has_boolean_value()) b.rebirth = b.rebirth || m.boolean_value();
        else b.andere << (m.has_name() ? QString::fromStdString(m.name()) : QStringLiteral("alias %1").arg(m.alias()));
    }
    return b;
}

}  // namespace sparkplug

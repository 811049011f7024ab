#pragma once
// The Sparkplug B messages of the station, encoded with the schema in
// SparkplugB.proto. The station is an edge node; each device of the
// measurement a device of it, named after its slot and address (pyro1-07).
//
//   NBIRTH  bdSeq, "Node Control/Rebirth", "Properties/Version", "Measurement/State"
//   DBIRTH  "Temperature" (Float; engUnit, engLow, engHigh), "Emissivity", "K factor",
//           "State" (OVER, PILT, ERR1, ERR2 as the live CSV names them, empty for a
//           temperature), "Properties/Type code", "Properties/Model",
//           "Properties/Serial number", "Properties/Address"
//   DDATA   one per reading, by alias: the temperature at the reading's time, and
//           the state, emissivity or K factor when they changed
//   NDATA   "Measurement/State" when the line goes or comes back
//   DDEATH  when the line goes; NDEATH (the last will) with the bdSeq of its birth
//
// Aliases are unique within the node: 1 to 3 for the node, 100 × slot + n for
// the devices.

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/measure/Ablesungsempfaenger.h"
#include "core/net/MqttNachricht.h"

namespace sparkplug {

// The topics: spBv1.0/<group>/<type>/<node>[/<device>].
QByteArray Thema(const QString& gruppe, const char* art, const QString& knoten, const QString& gerät = {});
QString GerätKennung(int slot, const QString& adresse);

// A topic level of the namespace: not empty, none of / + #.
QString KennungPrüfen(const QString& kennung, const QString& was);

// The state of a device's metrics as the host last learnt them, so that a
// reading carries only what changed.
struct Gerätestand {
    bool bekannt = false;   // a reading was published
    bool temperaturNull = true;
    float temperatur = 0;
    QByteArray zustand;
    int emissivität = -1;   // the code as recorded, -1 unknown
    qint64 zeit = 0;        // ms since 1970
};

// The measurement's state as the node reports it.
enum class Messzustand { Misst, LeitungWeg };

class Nutzlast {
public:
    explicit Nutzlast(QString version) : version_(std::move(version)) {}

    QByteArray nbirth(qint64 bdSeq, Messzustand zustand, qint64 jetzt) const;
    static QByteArray ndeath(qint64 bdSeq, qint64 jetzt);
    QByteArray dbirth(int seq, const Geräteangaben& g, const Gerätestand& stand, qint64 jetzt) const;
    // The reading's metrics; the device's state follows it.
    QByteArray ddata(int seq, const Netzablesung& a, bool historisch, Gerätestand& stand);
    static QByteArray ddeath(int seq, qint64 jetzt);
    static QByteArray ndata(int seq, Messzustand zustand, qint64 jetzt);

    // The reading's time in ms since 1970: the file's local date and time of
    // day; the offset of local time is kept per hour.
    qint64 zeitstempel(const Netzablesung& a);

private:
    QString version_;
    QDate versatzTag_;
    int versatzStunde_ = -1;
    qint64 versatzMs_ = 0;
};

// What a host asked for in an NCMD or DCMD: a rebirth, and the names (or
// aliases) of every other metric it tried to write. lesbar is false for a
// payload that is no Sparkplug B message.
struct Befehl {
    bool lesbar = false;
    bool rebirth = false;
    QStringList andere;
};
Befehl BefehlLesen(const QByteArray& nutzlast);

}  // namespace sparkplug

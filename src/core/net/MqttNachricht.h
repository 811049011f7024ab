#pragma once
// The topics and payloads that go to the broker:
//   <prefix>/<station>/status             "online", "offline" (retained; the last will)
//   <prefix>/<station>/<device>/info      the device, as JSON (retained)
//   <prefix>/<station>/<device>/reading   one JSON object per reading:
//   {"time":"2026-03-14T08:00:00.100+01:00","device":1,"temperature":1012.5,
//    "unit":"C","emissivity":0.950,"k_factor":null,"code":null}
// The fields are those of the CSV export, the time with the offset of the
// station's local time, in which the file records it.

#include <QByteArray>
#include <QDate>
#include <QLatin1StringView>
#include <QString>
#include <memory>

#include "core/files/StandardFormat.h"
#include "core/measure/Ablesungsempfaenger.h"

class CsvZeilen;

QByteArray MqttStatusThema(const QString& präfix, const QString& station);
QByteArray MqttGerätThema(const QString& präfix, const QString& station, int gerät, const char* was);

// A reading as it waits for the network: all the payload needs, copied.
struct Netzablesung {
    QDate start;
    Datensatz satz;
    int gerät = 1;
    bool fahrenheit = false;
    char code[5] = {};
};

Netzablesung NetzablesungAus(const QDate& start, const Ablesung& a, bool fahrenheit, QLatin1StringView code);

// Builds the payloads.
class MqttNutzlast {
public:
    MqttNutzlast();
    ~MqttNutzlast();
    // The payload, valid until the next; built without a memory
    // allocation a reading.
    QByteArrayView ablesung(const Netzablesung& n);
    static QByteArray info(const Geräteangaben& g);

private:
    std::unique_ptr<CsvZeilen> zeilen_;   // of the last reading's start date
    QByteArray json_;
};

/*
 * Turns readings and device descriptions into the topics and JSON the broker receives. A reading
 * is first copied into a Netzablesung, and ablesung() later has CsvZeilen format it as a CSV row,
 * then recuts that row's fields into JSON. The row formatter and the output buffer are kept
 * between calls, so one MqttNutzlast serves one thread at a time. info() uses none of that state.
 */
#include "core/net/MqttNachricht.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

#include <cstring>

#include "core/base/Arith.h"
#include "core/files/CsvExport.h"

QByteArray MqttStatusThema(const QString& präfix, const QString& station) {
    return (präfix + u'/' + station + QStringLiteral("/status")).toUtf8();
}

QByteArray MqttGerätThema(const QString& präfix, const QString& station, int gerät, const char* was) {
    return (präfix + u'/' + station + u'/' + QString::number(gerät) + u'/' + QLatin1String(was)).toUtf8();
}

// At most four bytes of code are kept ("ABCDE" becomes "ABCD"): the zeroed fifth byte must stay as
// the terminator, since ablesung() reads n.code as a C string.
Netzablesung NetzablesungAus(const QDate& start, const Ablesung& a, bool fahrenheit, QLatin1StringView code) {
    Netzablesung n;
    n.start = start;
    n.satz = a.satz;
    n.gerät = a.slot;
    n.fahrenheit = fahrenheit;
    // An empty view may hold no pointer at all.
    if (!code.isEmpty()) std::memcpy(n.code, code.data(), size_t(std::min<qsizetype>(code.size(), 4)));
    return n;
}

namespace {

// A JSON string of a CSV field (codes: letters and digits, nothing to escape
// but a damaged value's text, which QJsonDocument quotes as it must).
QByteArray Text(const QByteArray& feld) {
    if (feld.isEmpty()) return QByteArrayLiteral("null");
    // Without the unsigned cast, UTF-8 bytes from 0x80 up would be negative where char is signed
    // and pass for control characters.
    for (char c : feld)
        if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20) {
            // QJsonDocument takes only an array or object, so the text is wrapped and the brackets
            // cut off again: a"b gives ["a\"b"], then "a\"b".
            QByteArray j = QJsonDocument(QJsonArray{QString::fromUtf8(feld)}).toJson(QJsonDocument::Compact);
            return j.mid(1, j.size() - 2);
        }
    return '"' + feld + '"';
}

}  // namespace

MqttNutzlast::MqttNutzlast() = default;
MqttNutzlast::~MqttNutzlast() = default;

QByteArrayView MqttNutzlast::ablesung(const Netzablesung& n) {
    if (!zeilen_ || zeilen_->start() != n.start) zeilen_ = std::make_unique<CsvZeilen>(n.start);
    const QByteArrayView zeile = zeilen_->zeile(n.gerät, n.satz, n.fahrenheit, QLatin1StringView(n.code));
    // The seven fields as views into the row: no copies, no list.
    QByteArrayView f[7];
    qsizetype anfang = 0, feld = 0;
    // k runs one past the end so that the last field is closed too: "1,,x" yields "1", "" and "x".
    // Quoted commas are not recognised.
    for (qsizetype k = 0; k <= zeile.size() && feld < 7; ++k)
        if (k == zeile.size() || zeile[k] == ',') {
            f[feld++] = zeile.sliced(anfang, k - anfang);
            anfang = k + 1;
        }
    if (feld < 7) return {};
    // The same buffer each time: its room stays.
    QByteArray& j = json_;
    j.resize(0);
    j.reserve(zeile.size() + 160);
    // Numbers keep the row's own digits, so 0.950 does not shrink to 0.95.
    auto zahl = [&](QByteArrayView v) { j += v.isEmpty() ? QByteArrayView("null") : v; };
    j += "{\"time\":\"";
    // The CSV row's time carries its offset from UTC.
    j += f[0];
    j += "\",\"device\":";
    j += f[1];
    j += ",\"temperature\":";
    zahl(f[2]);
    j += ",\"unit\":\"";
    j += f[3];
    j += "\",\"emissivity\":";
    zahl(f[4]);
    j += ",\"k_factor\":";
    zahl(f[5]);
    j += ",\"code\":";
    if (f[6].isEmpty()) j += "null";
    else j += Text(f[6].toByteArray());
    j += '}';
    return j;
}

QByteArray MqttNutzlast::info(const Geräteangaben& g) {
    QJsonObject o;
    o.insert(QStringLiteral("device"), g.slot);
    o.insert(QStringLiteral("type"), g.typ);
    o.insert(QStringLiteral("model"), g.modell.trimmed());
    o.insert(QStringLiteral("address"), g.adresse);
    o.insert(QStringLiteral("serial_number"), g.seriennummer.isEmpty() ? QJsonValue() : QJsonValue(g.seriennummer));
    o.insert(QStringLiteral("unit"), g.einheit);
    // An empty limit becomes null, distinct from a real 0.
    const auto zahl = [](const QString& t) { return t.isEmpty() ? QJsonValue() : QJsonValue(arith::Val(t)); };
    o.insert(QStringLiteral("range_low"), zahl(g.bereichVon));
    o.insert(QStringLiteral("range_high"), zahl(g.bereichBis));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

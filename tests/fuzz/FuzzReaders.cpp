/*
 * Feeds one byte sequence to the measurement file reader and to the old-format conversion, and
 * checks that their reports do not contradict each other or the input's size. A successful
 * conversion is read back by the same reader, so its output must be undamaged and of exactly the
 * expected length.
 */
#include "FuzzReaders.h"

#include "core/files/OldFormat.h"
#include "core/files/Messdatei.h"

QString DateiLeserPrüfen(QByteArrayView daten) {
    Messdatei d;
    d.ausDaten(daten.toByteArray(), QStringLiteral("fuzz"));
    const int geräte = d.geräte();
    const qint64 vorhanden = d.vorhanden();
    if (vorhanden < 0) return QStringLiteral("negative count of records");
    // Two devices with three records need 99 + 11 * 2 * 3 = 165 bytes.
    if (geräte > 0 && daten.size() >= 99 && 99 + 11 * geräte * vorhanden > daten.size())
        return QStringLiteral("more records than bytes");
    if ((d.schaden() == Messdatei::Schaden::Keiner) != d.schadenText().isEmpty())
        return QStringLiteral("damage without message");
    for (int g = 1; g <= 2; ++g) d.kopf(g);
    // At most a few thousand records, so that a fuzzing round stays short.
    for (int g = 1; g <= std::max(1, geräte); ++g)
        for (qint64 n = 1; n <= std::min<qint64>(vorhanden, 5000); ++n)
            if (!d.wert(std::max(1, geräte), g, n)) return QStringLiteral("record %1 not readable").arg(n);

    KopfLesenAlt(daten, 1);
    KopfLesenAlt(daten, 2);
    QByteArray neu;
    const Umwandlung u = AltUmwandeln(daten, neu, QStringLiteral("fuzz"));
    // Catches both a success with a message and a failure without one.
    if (u.ok == !u.fehler.isEmpty()) return QStringLiteral("conversion result and message disagree");
    if (u.ok) {
        Messdatei n;
        n.ausDaten(neu);
        if (n.schaden() != Messdatei::Schaden::Keiner) return QStringLiteral("conversion wrote a damaged file");
        if (neu.size() != 99 + 11 * n.geräte() * n.vorhanden()) return QStringLiteral("converted file has stray bytes");
    }
    return {};
}

// calorvue-cli ports: the serial ports present, with what they tell of
// themselves and whether their line passes replies on at once.

#include <fcntl.h>
#include <unistd.h>

#include "cli/Commands.h"
#include "cli/Standardausgabe.h"
#include "core/link/NiedrigeLatenz.h"
#include "core/link/PortMap.h"

namespace {

// Looked at without taking the line: opened for reading, not as the
// controlling terminal, without waiting for a carrier.
latenz::Stand LatenzVon(const QString& pfad) {
    const int fd = ::open(pfad.toLocal8Bit().constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return latenz::Stand::Fehlt;
    const latenz::Stand stand = latenz::Abfragen(latenz::FürDatei(fd));
    ::close(fd);
    return stand;
}

QString OderStrich(const QString& text) { return text.isEmpty() ? QStringLiteral("-") : text; }

}  // namespace

int PortsBefehl(const QStringList& argumente) {
    if (!argumente.isEmpty()) {
        Fehlerausgabe(QStringLiteral("usage: calorvue-cli ports"));
        return 2;
    }
    const QList<SeriellerAnschluss> anschlüsse = SerielleAnschlüsse();
    if (anschlüsse.isEmpty()) {
        Fehlerausgabe(QStringLiteral("no serial ports found"));
        return 0;
    }
    Ausgabe(QStringLiteral("device\tstable name\tdescription\tserial number\tlow latency"));
    for (const SeriellerAnschluss& a : anschlüsse)
        Ausgabe(QStringLiteral("%1\t%2\t%3\t%4\t%5")
                    .arg(a.pfad, OderStrich(a.stabilerName), OderStrich(a.beschreibung), OderStrich(a.seriennummer),
                         latenz::Text(LatenzVon(a.pfad))));
    if (!StandardausgabeFehler().isEmpty()) {
        Fehlerausgabe(QStringLiteral("standard output: %1").arg(StandardausgabeFehler()));
        return 2;
    }
    return 0;
}

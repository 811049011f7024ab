// calorvue-cli ports: the serial ports present and those Calorvue.ports maps,
// with what they tell of themselves, whether their line passes replies on at
// once, and whether this user may open them.

#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

#include "cli/Commands.h"
#include "cli/Standardausgabe.h"
#include "core/link/NiedrigeLatenz.h"
#include "core/link/PortMap.h"
#include "core/link/Portzugang.h"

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

// "yes", or why not in a few words; the full advice comes with the message
// of the program or logger that fails to open it.
QString Zugang(const QString& pfad) {
    const portzugang::Befund b = portzugang::Prüfen(pfad);
    switch (b.stand) {
    case portzugang::Stand::Frei:
        return QStringLiteral("yes");
    case portzugang::Stand::KeinRecht:
        return b.gruppe.isEmpty() ? QStringLiteral("no: %1, no group may").arg(b.rechte)
                                  : QStringLiteral("no: only group %1 (sudo usermod -aG %1 $USER, then log in again)")
                                        .arg(b.gruppe);
    case portzugang::Stand::Belegt:
        return b.halterPid ? QStringLiteral("no: in use by %1 (process %2)").arg(b.halter).arg(b.halterPid)
                           : QStringLiteral("no: in use by another program");
    case portzugang::Stand::Fehlt:
        return QStringLiteral("no: missing");
    case portzugang::Stand::Anderes:
        break;
    }
    return QStringLiteral("no: ") + b.systemText;
}

QString OderStrich(const QString& text) { return text.isEmpty() ? QStringLiteral("-") : text; }

QString Kanonisch(const QString& pfad) {
    const QString k = QFileInfo(pfad).canonicalFilePath();
    return k.isEmpty() ? pfad : k;
}

}  // namespace

int PortsBefehl(const QStringList& argumente) {
    if (!argumente.isEmpty()) {
        Fehlerausgabe(QStringLiteral("usage: calorvue-cli ports"));
        return 2;
    }
    QList<SeriellerAnschluss> anschlüsse = SerielleAnschlüsse();
    // COMn of the program for each device file: mapped in Calorvue.ports, or
    // /dev/ttyS<n-1>. A mapped file that the system does not list as a serial
    // port (a pseudo-terminal, a missing adapter) gets a line of its own.
    QMap<QString, QStringList> comFür;
    for (int n = 1; n <= 8; ++n) {
        const QString pfad = Gerätepfad(n);
        const bool zugeordnet = pfad != QStringLiteral("/dev/ttyS%1").arg(n - 1);
        bool gelistet = false;
        for (const SeriellerAnschluss& a : anschlüsse) gelistet |= Kanonisch(a.pfad) == Kanonisch(pfad);
        if (zugeordnet && !gelistet) {
            SeriellerAnschluss a;
            a.pfad = pfad;
            anschlüsse << a;
            gelistet = true;
        }
        if (gelistet) comFür[Kanonisch(pfad)] << QStringLiteral("COM%1").arg(n);
    }
    if (anschlüsse.isEmpty()) {
        Fehlerausgabe(QStringLiteral("no serial ports found"));
        return 0;
    }
    Ausgabe(QStringLiteral("port\tdevice\tstable name\tdescription\tserial number\tlow latency\tmay open"));
    for (const SeriellerAnschluss& a : anschlüsse)
        Ausgabe(QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7")
                    .arg(OderStrich(comFür.value(Kanonisch(a.pfad)).join(u',')), a.pfad, OderStrich(a.stabilerName),
                         OderStrich(a.beschreibung), OderStrich(a.seriennummer), latenz::Text(LatenzVon(a.pfad)),
                         Zugang(a.pfad)));
    if (!StandardausgabeFehler().isEmpty()) {
        Fehlerausgabe(QStringLiteral("standard output: %1").arg(StandardausgabeFehler()));
        return 2;
    }
    return 0;
}

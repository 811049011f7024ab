/*
 * Resolves a COM number to a device path and builds the user messages about it. A path set for
 * this run wins, then the first matching line of the mapping file, then the default device. The
 * file is read afresh on each lookup, so an edit takes effect at the next one, while run paths
 * live in one map kept for the life of the process. Reading, checking and rewriting share one line
 * parser, so they agree on what a mapping is. Listing the serial ports is independent of all this.
 */
#include "core/link/PortMap.h"

#include <QMap>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <QStringList>

#include "core/base/Catalogue.h"
#include "core/base/SichereDatei.h"
#include "core/base/Global.h"
#include "core/base/WorkDir.h"
#include "core/link/Port.h"

namespace {

// A map is a few lines; more is no map.
constexpr qint64 Höchstens = 64 * 1024;

// The lines of Calorvue.ports, or none when there is no such file or it cannot
// be read (fehler then says why).
QStringList Zeilen(QString* fehler = nullptr) {
    const QString pfad = workdir::datei(workdir::PortDatei);
    if (!QFileInfo::exists(pfad)) return {};
    QFile datei(pfad);
    QString grund;
    QByteArray roh;
    // Checked before opening, since opening a named pipe could block. Reading one byte past the
    // limit tells a file of exactly 65536 bytes, which passes, from a longer one.
    if (!QFileInfo(pfad).isFile()) grund = QStringLiteral("not a regular file");
    else if (!datei.open(QIODevice::ReadOnly)) grund = datei.errorString();
    else if ((roh = datei.read(Höchstens + 1)).size() > Höchstens) grund = QStringLiteral("larger than 64 KB");
    if (!grund.isEmpty()) {
        if (fehler) *fehler = grund;
        return {};
    }
    QStringList zeilen = QString::fromUtf8(roh).split(u'\n');
    // A final newline leaves an empty last piece; kept, it would add a blank line at each rewrite.
    if (!zeilen.isEmpty() && zeilen.last().isEmpty()) zeilen.removeLast();
    for (QString& z : zeilen)
        if (z.endsWith(u'\r')) z.chop(1);
    return zeilen;
}

// The port a line maps and its path; 0 for comments and other lines.
int ZeilenPort(QString zeile, QString* pfad) {
    // A # cuts the line wherever it stands, so a mapped path cannot contain one.
    const int kommentar = zeile.indexOf(u'#');
    if (kommentar >= 0) zeile.truncate(kommentar);
    const int gleich = zeile.indexOf(u'=');
    if (gleich < 0) return 0;
    QString name = zeile.left(gleich).trimmed();
    // Both "COM3=" and "COM3:=" give port 3.
    if (name.endsWith(u':')) name.chop(1);
    if (!name.startsWith(QStringLiteral("COM"), Qt::CaseInsensitive)) return 0;
    bool ok = false;
    const int n = name.mid(3).toInt(&ok);
    if (!ok) return 0;
    // Only the first = separates, so the path itself may contain more of them.
    if (pfad) *pfad = zeile.mid(gleich + 1).trimmed();
    return n;
}

}  // namespace

QString PortdateiFehler() {
    const QString name = workdir::PortDatei;
    QString grund;
    const QStringList zeilen = Zeilen(&grund);
    if (!grund.isEmpty()) return T(Tx::PortdateiNichtLesbar).arg(name, grund);
    QStringList fehler;
    for (int nr = 0; nr < zeilen.size(); ++nr) {
        QString inhalt = zeilen[nr];
        const int kommentar = inhalt.indexOf(u'#');
        if (kommentar >= 0) inhalt.truncate(kommentar);
        if (inhalt.trimmed().isEmpty()) continue;
        QString pfad;
        const int n = ZeilenPort(inhalt, &pfad);
        // The range 1 to 8 is enforced only in this report; the lookup takes whatever number the
        // line gives.
        if (n < 1 || n > 8 || pfad.isEmpty()) fehler << T(Tx::PortdateiZeile).arg(name).arg(nr + 1).arg(zeilen[nr].trimmed());
    }
    return fehler.join(u'\n');
}

namespace {

QMap<int, QString>& Laufpfade() {
    static QMap<int, QString> pfade;
    return pfade;
}

}  // namespace

void PortFürDiesenLauf(int portnummer, const QString& pfad) {
    if (pfad.isEmpty()) Laufpfade().remove(portnummer);
    else Laufpfade().insert(portnummer, pfad);
}

// With two lines for the same port the first counts. Without any, COM1 gives /dev/ttyS0.
QString Gerätepfad(int portnummer) {
    if (const auto lauf = Laufpfade().constFind(portnummer); lauf != Laufpfade().constEnd()) return *lauf;
    for (const QString& zeile : Zeilen()) {
        QString pfad;
        if (ZeilenPort(zeile, &pfad) == portnummer) return pfad;
    }
    return QStringLiteral("/dev/ttyS%1").arg(portnummer - 1);
}

bool PortzuordnungSchreiben(int portnummer, const QString& pfad, QString* fehler) {
    QStringList zeilen = Zeilen();
    const QString neu = QStringLiteral("COM%1=%2").arg(portnummer).arg(pfad);
    bool ersetzt = false;
    for (QString& zeile : zeilen) {
        if (ZeilenPort(zeile, nullptr) != portnummer) continue;
        // The whole line goes, a comment at its end included. Stopping at the first match changes
        // the line the lookup reads.
        zeile = neu;
        ersetzt = true;
        break;
    }
    if (!ersetzt) zeilen << neu;
    QByteArray inhalt;
    for (const QString& z : zeilen) inhalt += z.toUtf8() + '\n';
    return DateiGanzSchreiben(workdir::datei(workdir::PortDatei), inhalt, fehler);
}

QList<SeriellerAnschluss> SerielleAnschlüsse() {
    // The stable names point at the device files.
    QHash<QString, QString> stabil;
    const QDir byId(QStringLiteral("/dev/serial/by-id"));
    // Links to device files are listed only with QDir::System. The key is the link's resolved
    // target, the value the link itself.
    for (const QFileInfo& f : byId.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
        stabil.insert(f.canonicalFilePath(), f.absoluteFilePath());
    QList<SeriellerAnschluss> liste;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        SeriellerAnschluss a;
        a.pfad = info.systemLocation();
        a.stabilerName = stabil.value(QFileInfo(a.pfad).canonicalFilePath());
        a.beschreibung = info.description();
        a.seriennummer = info.serialNumber();
        a.hersteller = info.manufacturer();
        liste << a;
    }
    // Sorted as text: ttyUSB10 comes before ttyUSB2.
    std::sort(liste.begin(), liste.end(),
              [](const SeriellerAnschluss& x, const SeriellerAnschluss& y) { return x.pfad < y.pfad; });
    return liste;
}

QString AnschlussText(const SeriellerAnschluss& a) {
    QStringList teile;
    if (!a.beschreibung.isEmpty()) teile << a.beschreibung;
    if (!a.seriennummer.isEmpty()) teile << QStringLiteral("serial ") + a.seriennummer;
    return teile.isEmpty() ? a.pfad : a.pfad + QStringLiteral(" – ") + teile.join(QStringLiteral(", "));
}

QString SchnittstellenMeldung(int slot, const Port& port) {
    const QString name = G.ComPort(slot);
    // "COM3:" becomes "3".
    const QString nummer = name.mid(3).remove(u':');
    const QString grund = port.portnummer() < 1 ? T(Tx::KeinComAnschluss).arg(name)
                                                : T(Tx::SchnittstelleGrund).arg(Gerätepfad(port.portnummer()), port.fehler());
    return T(Tx::SchnittstelleFehlt).arg(nummer) + u'\n' + grund;
}

#include "core/link/PortMap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSerialPortInfo>
#include <QStringList>

#include "core/base/WorkDir.h"

namespace {

// The lines of Calorvue.ports, or none when there is no such file.
QStringList Zeilen() {
    QFile datei(workdir::datei(workdir::PortDatei));
    if (!datei.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QStringList zeilen;
    while (!datei.atEnd()) {
        QString zeile = QString::fromUtf8(datei.readLine());
        while (zeile.endsWith(u'\n') || zeile.endsWith(u'\r')) zeile.chop(1);
        zeilen << zeile;
    }
    return zeilen;
}

// The port a line maps and its path; 0 for comments and other lines.
int ZeilenPort(QString zeile, QString* pfad) {
    const int kommentar = zeile.indexOf(u'#');
    if (kommentar >= 0) zeile.truncate(kommentar);
    const int gleich = zeile.indexOf(u'=');
    if (gleich < 0) return 0;
    QString name = zeile.left(gleich).trimmed();
    if (name.endsWith(u':')) name.chop(1);
    if (!name.startsWith(QStringLiteral("COM"), Qt::CaseInsensitive)) return 0;
    bool ok = false;
    const int n = name.mid(3).toInt(&ok);
    if (!ok) return 0;
    if (pfad) *pfad = zeile.mid(gleich + 1).trimmed();
    return n;
}

}  // namespace

QString Gerätepfad(int portnummer) {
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
        zeile = neu;
        ersetzt = true;
        break;
    }
    if (!ersetzt) zeilen << neu;
    QSaveFile datei(workdir::datei(workdir::PortDatei));
    QByteArray inhalt;
    for (const QString& z : zeilen) inhalt += z.toUtf8() + '\n';
    if (!datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size() || !datei.commit()) {
        if (fehler) *fehler = datei.errorString();
        return false;
    }
    return true;
}

QList<SeriellerAnschluss> SerielleAnschlüsse() {
    // The stable names point at the device files.
    QHash<QString, QString> stabil;
    const QDir byId(QStringLiteral("/dev/serial/by-id"));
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

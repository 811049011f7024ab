#include "core/link/PortMap.h"

#include <QFile>
#include <QTextStream>

#include "core/base/WorkDir.h"

QString Gerätepfad(int portnummer) {
    QFile datei(workdir::datei(workdir::PortDatei));
    if (datei.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream ein(&datei);
        const QString gesucht = QStringLiteral("COM%1").arg(portnummer);
        while (!ein.atEnd()) {
            QString zeile = ein.readLine();
            const int kommentar = zeile.indexOf(u'#');
            if (kommentar >= 0) zeile.truncate(kommentar);
            const int gleich = zeile.indexOf(u'=');
            if (gleich < 0) continue;
            QString name = zeile.left(gleich).trimmed();
            if (name.endsWith(u':')) name.chop(1);
            if (name.compare(gesucht, Qt::CaseInsensitive) == 0) return zeile.mid(gleich + 1).trimmed();
        }
    }
    return QStringLiteral("/dev/ttyS%1").arg(portnummer - 1);
}

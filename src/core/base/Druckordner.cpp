/*
 * Keeps one folder path in an INI file and checks at each reading that it is still a folder.
 */
#include "core/base/Druckordner.h"

#include <QFileInfo>
#include <QSettings>

#include "core/base/WorkDir.h"

namespace {
const QString Schlüssel = QStringLiteral("Print/folder");
QSettings Ini() { return QSettings(workdir::datei(QStringLiteral("Calorvue.ini")), QSettings::IniFormat); }
}  // namespace

QString Druckordner() {
    const QString ordner = Ini().value(Schlüssel).toString();
    return !ordner.isEmpty() && QFileInfo(ordner).isDir() ? ordner : workdir::pfad();
}

void DruckordnerMerken(const QString& ordner) {
    // Compared with the folder offered: choosing the working directory while the kept folder is
    // gone leaves the old entry.
    if (ordner != Druckordner()) Ini().setValue(Schlüssel, ordner);
}

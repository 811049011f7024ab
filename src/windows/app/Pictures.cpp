#include "windows/app/Pictures.h"

#include <QFileInfo>

#include "core/base/WorkDir.h"

QPixmap Bild(const QString& name) {
    const QString eigene = workdir::datei(name);
    if (QFileInfo::exists(eigene)) {
        QPixmap bild(eigene);
        if (!bild.isNull()) return bild;
    }
    // The pictures compiled in are PNG files named like the picture without
    // its extension.
    return QPixmap(QStringLiteral(":/pictures/") + QFileInfo(name).completeBaseName() + QStringLiteral(".png"));
}

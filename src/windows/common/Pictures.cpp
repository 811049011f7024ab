#include "windows/common/Pictures.h"

#include <QFileInfo>
#include <QGuiApplication>

#include "core/base/WorkDir.h"

namespace {

// A site's own picture in the working directory, or nothing.
QPixmap Eigenes(const QString& name) {
    const QString eigene = workdir::datei(name);
    if (!QFileInfo::exists(eigene)) return {};
    return QPixmap(eigene);
}

// The pictures compiled in are PNG files named like the picture without its
// extension, the 2x one with "@2x".
QString Eingebaut(const QString& name, bool doppelt) {
    return QStringLiteral(":/pictures/") + QFileInfo(name).completeBaseName() +
           (doppelt ? QStringLiteral("@2x.png") : QStringLiteral(".png"));
}

}  // namespace

QPixmap Bild(const QString& name, qreal pixelverhältnis) {
    const QPixmap eigenes = Eigenes(name);
    if (!eigenes.isNull()) return eigenes;
    if (pixelverhältnis <= 0) pixelverhältnis = qGuiApp ? qGuiApp->devicePixelRatio() : 1;
    if (pixelverhältnis > 1 && QFileInfo::exists(Eingebaut(name, true))) {
        QPixmap doppelt(Eingebaut(name, true));
        doppelt.setDevicePixelRatio(2);
        return doppelt;
    }
    QPixmap bild(Eingebaut(name, false));
    // Says so where a missing picture would only leave a blank button.
    if (bild.isNull()) qWarning("picture %s is missing", qPrintable(name));
    return bild;
}

QIcon Bildsymbol(const QString& name) {
    const QPixmap eigenes = Eigenes(name);
    if (!eigenes.isNull()) return QIcon(eigenes);
    if (!QFileInfo::exists(Eingebaut(name, false))) qWarning("picture %s is missing", qPrintable(name));
    QIcon symbol(Eingebaut(name, false));
    if (QFileInfo::exists(Eingebaut(name, true))) symbol.addFile(Eingebaut(name, true));
    return symbol;
}

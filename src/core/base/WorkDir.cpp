#include "core/base/WorkDir.h"

#include <QDir>

namespace workdir {

namespace {
QString& ordner() {
    static QString o = QDir::currentPath();
    return o;
}
}  // namespace

QString pfad() { return ordner(); }

void setzen(const QString& neu) { ordner() = QDir(neu).absolutePath(); }

QString datei(const QString& name) { return QDir(ordner()).filePath(name); }

}  // namespace workdir

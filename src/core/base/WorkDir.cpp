/*
 * Holds the one working folder that the file paths are built from. einrichten checks a candidate
 * and hands it to setzen only when every test has passed, so a refused folder leaves the previous
 * one in force.
 */
#include "core/base/WorkDir.h"

#include <QDir>
#include <QFileInfo>

#include "core/base/Catalogue.h"

namespace workdir {

namespace {
QString& ordner() {
    static QString o = QDir::currentPath();
    return o;
}
}  // namespace

QString pfad() { return ordner(); }

// Made absolute at once, so a later change of the process's current directory does not move it.
void setzen(const QString& neu) { ordner() = QDir(neu).absolutePath(); }

QString datei(const QString& name) { return QDir(ordner()).filePath(name); }

QString eigenerOrdner() { return QDir::home().filePath(QStringLiteral("Calorvue")); }

bool einrichten(const QString& neu, bool anlegen, QString* fehler) {
    auto scheitern = [fehler](Tx grund) {
        if (fehler) *fehler = T(grund);
        return false;
    };
    const QFileInfo info(neu);
    if (neu.isEmpty()) return scheitern(Tx::OrdnerFehlt);
    if (!info.exists()) {
        if (!anlegen) return scheitern(Tx::OrdnerFehlt);
        if (!QDir().mkpath(neu)) return scheitern(Tx::OrdnerNichtAnlegbar);
    } else if (!info.isDir()) {
        return scheitern(Tx::KeinOrdner);
    }
    // A fresh QFileInfo, because info may still hold the cached state from before mkpath.
    const QFileInfo ordnerInfo(neu);
    if (!ordnerInfo.isReadable() || !ordnerInfo.isWritable()) return scheitern(Tx::OrdnerNichtBeschreibbar);
    setzen(neu);
    return true;
}

}  // namespace workdir

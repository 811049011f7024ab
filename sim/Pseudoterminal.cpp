#include "sim/Pseudoterminal.h"

#include <QFileInfo>
#include <cstring>

QString PseudoterminalFehler(int fehlernummer, const QString& ordner) {
    const QString grund = QString::fromLocal8Bit(std::strerror(fehlernummer));
    // Without devpts the kernel has pseudo-terminals but no names for them.
    if (!QFileInfo::exists(ordner + QStringLiteral("/ptmx")))
        return QStringLiteral("%1: %2 is not mounted (in a chroot: mount --bind /dev/pts ROOT/dev/pts)").arg(grund, ordner);
    return grund;
}

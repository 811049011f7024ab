#pragma once
// Why no pseudo-terminal could be made.

#include <QString>

// The reason for errno of the call that failed; a system without /dev/pts
// mounted (a fresh chroot) is named as such, with the way out. ordner stands
// in for /dev/pts in tests.
QString PseudoterminalFehler(int fehlernummer, const QString& ordner = QStringLiteral("/dev/pts"));

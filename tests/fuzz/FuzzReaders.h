#pragma once
// Runs every reader of measurement files and the old-format conversion over
// arbitrary bytes and checks what must hold for any input. Returns the first
// broken rule, empty when all held.

#include <QByteArrayView>
#include <QString>

QString DateiLeserPrüfen(QByteArrayView daten);

/*
 * Passes the reconnect choice straight through to the INI file; each call opens its own QSettings,
 * so no copy is held here.
 */
#include "core/measure/Messoptionen.h"

#include <QSettings>

#include "core/base/WorkDir.h"

namespace {
QSettings MessIni() { return QSettings(workdir::datei(QStringLiteral("Calorvue.ini")), QSettings::IniFormat); }
}  // namespace

bool WiederverbindenGewählt() { return MessIni().value(QStringLiteral("Measurement/reconnect"), false).toBool(); }

void WiederverbindenWählen(bool an) { MessIni().setValue(QStringLiteral("Measurement/reconnect"), an); }

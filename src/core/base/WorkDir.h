#pragma once
// The working directory: the configuration, the standard measurement file, the
// materials file and the picture files live here. Everything that names one of
// these files asks this module, so tests can point it at a folder of their own.

#include <QString>

namespace workdir {

inline const QString KonfigDatei = QStringLiteral("Calorvue.cfg");
inline const QString PortDatei = QStringLiteral("Calorvue.ports");
inline const QString StandardDatei = QStringLiteral("STANDARD.Q12");
inline const QString GiessDatei = QStringLiteral("STANDARD.GS");
inline const QString MaterialDatei = QStringLiteral("mat.txt");

// The folder, without a trailing "/". Starts as the process's current directory.
QString pfad();
void setzen(const QString& ordner);

// Full path of a file in the working directory.
QString datei(const QString& name);

// The folder of its own that the desktop program works in when the menu
// starts it: Calorvue in the user's home folder.
QString eigenerOrdner();

// Makes ordner the working directory, first creating it (and the folders
// above it) when anlegen says so. False, with the reason, when it is no
// folder that can be read and written.
bool einrichten(const QString& ordner, bool anlegen, QString* fehler);

}  // namespace workdir

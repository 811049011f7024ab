#pragma once
// The commands of calorvue-cli. Each returns the process exit code: 0 done,
// 1 done with a damaged file, 2 failed.

#include <QStringList>

int InfoBefehl(const QStringList& argumente);
int ConvertBefehl(const QStringList& argumente);
int LogBefehl(const QStringList& argumente);
int RepairBefehl(const QStringList& argumente);
int ExportBefehl(const QStringList& argumente);
int PortsBefehl(const QStringList& argumente);
int StatsBefehl(const QStringList& argumente);
// Paints: main() gives it a QGuiApplication on no screen.
int PlotBefehl(const QStringList& argumente);

class Messdatei;
// Opens a measurement file for a command: false, with the reason on stderr,
// when it cannot be read or holds no measurement at all.
bool MessdateiLesbar(Messdatei& datei, const QString& pfad);
// A command's exit code once it has read the file: 1, with the reason on
// stderr, when the file changed while it was read or is damaged (beschädigt,
// as the command found it), else 0.
int Leseergebnis(const Messdatei& datei, bool beschädigt);

// Writes a line to stdout (false when it could not: Standardausgabe.h says
// why) or to stderr.
bool Ausgabe(const QString& zeile);
void Fehlerausgabe(const QString& zeile);

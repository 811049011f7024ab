#pragma once
// The commands of calorvue-cli. Each returns the process exit code: 0 done,
// 1 done with a damaged file, 2 failed.

#include <QStringList>

int InfoBefehl(const QStringList& argumente);
int ConvertBefehl(const QStringList& argumente);
int LogBefehl(const QStringList& argumente);
int RepairBefehl(const QStringList& argumente);
int ExportBefehl(const QStringList& argumente);

// Writes a line to stdout or stderr.
void Ausgabe(const QString& zeile);
void Fehlerausgabe(const QString& zeile);

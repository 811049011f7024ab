#pragma once
// Where a printout to a file goes: the folder of the last one, kept in
// Calorvue.ini, at first the working directory.

#include <QString>

// The folder to offer; the working directory when none is kept or the kept
// one is gone.
QString Druckordner();
void DruckordnerMerken(const QString& ordner);

#pragma once
// The desktop program's command line: the working directory (the current
// one, one named, or the folder of its own that the desktop menu asks for)
// and the manual alone. Qt's own options are gone before this reads.

#include <QString>
#include <QStringList>

struct Startoptionen {
    enum class Ordner { Aktuell, Angegeben, Eigener };
    Ordner ordner = Ordner::Aktuell;
    QString pfad;            // with Angegeben
    bool handbuch = false;   // --manual
    QString fehler;          // an unknown option or a missing value
};

Startoptionen StartoptionenLesen(const QStringList& argumente);

// 0 German ... 4 Spanish, from the system's locale; English for any other.
// For what is shown before the configuration is read.
int SpracheDesSystems();

// The language of Calorvue.cfg in the working directory, without reading the
// rest or rebuilding a damaged file; the system's when there is none.
int SpracheDerKonfiguration();

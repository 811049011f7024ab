#pragma once
// pyrosim started for one test, with its lines written into the working
// directory's Calorvue.ports; stopped with SIGTERM at the end.

#include <QProcess>
#include <QStringList>

class PyrosimProcess {
public:
    // Starts pyrosim with these arguments after --ports-dir; false when it did
    // not print its lines.
    bool starten(const QString& portsOrdner, const QStringList& argumente);
    ~PyrosimProcess();

    QStringList zeilen;   // "COM1=/dev/pts/3"
    QProcess prozess;
};

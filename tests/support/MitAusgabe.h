#pragma once
// A program run with its standard output on a descriptor the test chose
// (/dev/full, a pipe without reader, a file opened for appending) or closed,
// and SIGPIPE ignored, as a caller may leave them.

#include <QString>
#include <QStringList>

struct AusgabeLauf {
    int code = -1;    // exit status; -1 when ended by a signal
    QString fehler;   // what it wrote to stderr
};

// ausgabe: the descriptor for standard output (closed here afterwards), or -1
// for a closed standard output. ordner: the working directory, if given.
AusgabeLauf MitAusgabeStarten(const QString& programm, int ausgabe, const QStringList& argumente,
                              const QString& ordner = QString());

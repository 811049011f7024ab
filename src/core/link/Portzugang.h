#pragma once
// Why a serial port cannot be opened, in words the user can act on. On Linux
// the first thing that stops a new station at a real adapter is permission:
// the device file belongs to a group (dialout on Debian) that the user is not
// in. The second is another program holding the line.

#include <QString>

namespace portzugang {

enum class Stand { Frei, KeinRecht, Belegt, Fehlt, Anderes };

struct Befund {
    Stand stand = Stand::Frei;
    QString gruppe;        // the group of the device file, when it may open it
    QString rechte;        // "root:root 0600", when no group may
    QString halter;        // the program that holds the port, where the system tells
    long long halterPid = 0;
    QString systemText;    // the system's own words for the failure
};

// Opens the device file for a moment as the port does (read and write, not
// as the controlling terminal, without waiting for a carrier) and closes it
// again; looks for the lock file and the process that hold the port.
Befund Prüfen(const QString& pfad);

// The reason for a message, in the language in force: what to do about the
// permission, who holds the port. Empty for a port that is free.
QString Text(const Befund& befund);

// The process that holds the port: the lock file's owner while it lives,
// else a process that has the device open (only the user's own processes, or
// all of them for root, are to be seen). Zero when none is known.
long long Halter(const QString& pfad, QString* name);

}  // namespace portzugang

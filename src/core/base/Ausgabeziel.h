#pragma once
// Where an output goes, one rule for every output of the program and the
// tool. "-" and a name of one of this process's own descriptors (/dev/stdout,
// /dev/fd/N) are that descriptor as it stands, so an appending redirection
// keeps what is there; a pipe or a character device that exists is written
// straight through; a regular file, or a name not there yet, is written
// beside and put in its place. A folder, a socket or a block device is
// refused. Nothing that is not a regular file is ever replaced.

#include <QString>

struct Ausgabeziel {
    enum class Art { Datei, Strom, Verweigert };
    Art art = Art::Datei;
    int deskriptor = -1;   // Strom: open for writing, the caller's to close
    QString grund;         // Verweigert: why, in the language in force
};

Ausgabeziel AusgabezielBestimmen(const QString& ziel);

// Writes the bytes whole to a descriptor, past interrupted and partial
// writes (and waiting where it does not block); false with the system's
// error number in fehlernummer at the first failure.
bool AllesSchreiben(int fd, const char* daten, qint64 länge, int& fehlernummer);

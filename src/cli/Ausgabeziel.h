#pragma once
// Where an export goes. "-" and a name of one of this process's own
// descriptors (/dev/stdout, /dev/fd/N) are that descriptor as it stands, so an
// appending redirection keeps what is there; a pipe or a character device that
// exists is written straight through; a regular file, or a name not there
// yet, is written beside and put in its place. A folder, a socket or a block
// device is refused. Nothing that is not a regular file is ever replaced.

#include <QString>

struct Ausgabeziel {
    enum class Art { Datei, Strom, Verweigert };
    Art art = Art::Datei;
    int deskriptor = -1;   // Strom: open for writing, the caller's to close
    QString grund;         // Verweigert: why
};

Ausgabeziel AusgabezielBestimmen(const QString& ziel);

#pragma once
// Standard output with every write checked: a full disk, a closed output or a
// reader that went away is a failure the command reports (exit 2), never a
// success with part of the output missing.

#include <QByteArray>
#include <QString>

// Writes the bytes whole; false from the first failure on (nothing more is
// written after it).
bool StandardausgabeSchreiben(const QByteArray& bytes);
// The first failure, as the system names it; empty while all went through.
QString StandardausgabeFehler();
// Its error number (EPIPE: the reader went away); 0 while all went through.
int StandardausgabeFehlernummer();

// Descriptors 0, 1 and 2 that the caller left closed are taken by /dev/null,
// so that no file this process opens becomes its output by chance. Output to
// a closed standard output still fails (it is opened for reading).
void StandardkanäleSichern();

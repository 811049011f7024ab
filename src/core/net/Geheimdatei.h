#pragma once
// Secrets (a broker's password, an access token) kept in a file that only
// its owner may read, never on a command line or in a world-readable file.

#include <QString>

// Reads the first line of a secret file. Refused, with the reason in
// fehler, when the file is missing, not a regular file, or group or others
// may read or write it.
bool GeheimdateiLesen(const QString& pfad, QString& geheimnis, QString& fehler);

// Writes a secret file with mode 0600 (created so, never readable by others
// in between), replacing what was there.
bool GeheimdateiSchreiben(const QString& pfad, const QString& geheimnis, QString& fehler);

#pragma once
// Replacing a file only when the new content is complete, and the name rules
// of the save dialog.

#include <QByteArray>
#include <QString>

// Writes the bytes beside the target and then puts them in its place, so the
// target is either the old file or the whole new one.
bool DateiErsetzenMit(const QString& ziel, const QByteArray& inhalt, QString* fehler);
// The same with a copy of another file.
bool DateiErsetzenDurch(const QString& ziel, const QString& quelle, QString* fehler);

// The save dialog's name rule: a name shorter than 5 characters or not ending
// in ".q12" (in any case) is cut before its first "." and gets ".q12":
// "TEST" gives "TEST.q12", "run.1" gives "run.q12", "a.q12" stays.
QString SpeicherName(const QString& eingabe);

// Whether a file name is the standard file's ("standard.q12" in any case).
bool IstStandardName(const QString& name);

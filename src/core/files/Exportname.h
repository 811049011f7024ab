#pragma once
// The name rules of the text export window: what it refuses, and the name it
// writes under.

#include <QString>

enum class Exportnamenfehler { Keiner, Leer, ZuLang };

// Empty or still "*.txt": no name; more than 8 characters before the first
// "." (the whole name when it has none): too long.
Exportnamenfehler ExportnamePrüfen(const QString& eingabe);

// The name written: as typed when it ends in ".txt" (any case) and has at
// least 5 characters, else the part before its first "." with ".txt".
QString ExportName(const QString& eingabe);

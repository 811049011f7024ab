#pragma once
// The catalogue of every caption and message, five texts per entry: German,
// English, French, Italian, Spanish. The entries live in the .def files of
// texts/, one per part of the program; each line there names an entry and
// gives its five texts, so an entry without all five does not compile.

#include <QString>

enum class Tx {
#define CV_TEXT(name, de, en, fr, it, es) name,
#include "core/base/texts/App.def"
#include "core/base/texts/Link.def"
#include "core/base/texts/System.def"
#include "core/base/texts/Files.def"
#include "core/base/texts/Measure.def"
#include "core/base/texts/Evaluate.def"
#include "core/base/texts/Export.def"
#include "core/base/texts/Params.def"
#include "core/base/texts/Pyro.def"
#include "core/base/texts/Tools.def"
#include "core/base/texts/Net.def"
#undef CV_TEXT
    Ende_
};

inline constexpr int AnzahlSprachen = 5;

// The text in the language in force (Sprache); German for a value outside 0..4.
QString T(Tx eintrag);
QString T(Tx eintrag, int sprache);

// For the test that checks that no entry lacks a language.
int Katalogumfang();
const char* KatalogRoh(int eintrag, int sprache);
const char* KatalogName(int eintrag);

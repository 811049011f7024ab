/*
 * Looks up texts in one constant table, built from four .def lists, by entry and language.
 */
#include "app/Catalogue.h"

#include "app/Global.h"

namespace {

struct Eintrag {
    const char* name;
    const char* text[AnzahlSprachen];
};

constexpr Eintrag Katalog[] = {
#define CV_TEXT(name, de, en, fr, it, es) {#name, {de, en, fr, it, es}},
#include "app/texts/App.def"
#include "app/texts/Link.def"
#include "app/texts/Files.def"
#include "app/texts/Measure.def"
#undef CV_TEXT
};

// The value of a Tx entry is its row number, so the counts must agree; a wrong order would still
// compile.
static_assert(sizeof(Katalog) / sizeof(Katalog[0]) == static_cast<size_t>(Tx::Ende_));

}  // namespace

QString T(Tx eintrag, int sprache) {
    // Any language outside the columns, such as -1, falls back to column 0, German.
    if (sprache < 0 || sprache >= AnzahlSprachen) sprache = 0;
    const int i = static_cast<int>(eintrag);
    if (i < 0 || i >= Katalogumfang()) return {};
    return QString::fromUtf8(Katalog[i].text[sprache]);
}

QString T(Tx eintrag) { return T(eintrag, G.Sprache); }

int Katalogumfang() { return static_cast<int>(Tx::Ende_); }

const char* KatalogRoh(int eintrag, int sprache) { return Katalog[eintrag].text[sprache]; }

const char* KatalogName(int eintrag) { return Katalog[eintrag].name; }

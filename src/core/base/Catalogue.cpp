/*
 * Expands the text entries into a constant table and looks captions up in it. The enum is built
 * from the same entries, so an enumerator's value is its row number.
 */
#include "core/base/Catalogue.h"

#include "core/base/Global.h"

namespace {

struct Eintrag {
    const char* name;
    const char* text[AnzahlSprachen];
};

constexpr Eintrag Katalog[] = {
#define CV_TEXT(name, de, en, fr, it, es) {#name, {de, en, fr, it, es}},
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
};

// Ende_ follows the last entry and so equals the row count. Equal counts do not prove equal order:
// keep the include list here in the order used for the enum.
static_assert(sizeof(Katalog) / sizeof(Katalog[0]) == static_cast<size_t>(Tx::Ende_));

}  // namespace

QString T(Tx eintrag, int sprache) {
    // Sprache starts as 99, which lands here and reads column 0.
    if (sprache < 0 || sprache >= AnzahlSprachen) sprache = 0;
    const int i = static_cast<int>(eintrag);
    if (i < 0 || i >= Katalogumfang()) return {};
    return QString::fromUtf8(Katalog[i].text[sprache]);
}

QString T(Tx eintrag) { return T(eintrag, G.Sprache); }

int Katalogumfang() { return static_cast<int>(Tx::Ende_); }

// Indexes directly, without the range checks of T: eintrag must lie in 0..Katalogumfang()-1 and
// sprache in 0..4.
const char* KatalogRoh(int eintrag, int sprache) { return Katalog[eintrag].text[sprache]; }

const char* KatalogName(int eintrag) { return Katalog[eintrag].name; }

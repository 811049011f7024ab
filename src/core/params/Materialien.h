#pragma once
// The materials file "mat.txt" in the working directory: one entry a line,
// the emissivity in percent, "=", the material ("95=Stahl oxidiert"). Lines
// without "=" may stand in it; they are listed but choose nothing.
//
// The parameter window's list puts an empty entry at position 0 before the
// file's lines; that entry is the window's and never goes into the file.

#include <QString>
#include <QStringList>

#include "core/base/Dialogs.h"

// How the file was written, so that it is written back the same way: a line
// the user never touched keeps its bytes.
enum class Materialkodierung { Windows1252, Utf8, Utf8MitMarke };

struct Materialdatei {
    QStringList zeilen;
    Materialkodierung kodierung = Materialkodierung::Windows1252;
    // Too large to edit: the list stays empty and the file must not be
    // written back, or it would lose what was not read.
    bool zuGroß = false;
};

// The file's lines in file order, without their line ends (CR LF, LF or CR).
// Read as UTF-8 when the bytes are valid UTF-8, else as Windows-1252; a file
// that is not there yet counts as Windows-1252. A missing file, or anything
// other than a regular file, gives an empty list. A file of more than
// MaterialHöchstBytes, MaterialHöchstZeilen lines or a line of more than
// MaterialHöchstZeichen characters is read not at all but marked zuGroß, so
// a binary file in its place does no harm and nothing of a long list is cut.
Materialdatei MaterialdateiLesen();

// The message for a file too large to edit.
QString MaterialdateiZuGroßText();

inline constexpr qint64 MaterialHöchstBytes = 1024 * 1024;
inline constexpr int MaterialHöchstZeilen = 10000;
inline constexpr int MaterialHöchstZeichen = 1000;

// Rewrites the file from the window's list: entries 1 to the end (entry 0 is
// the empty one), each followed by CR LF, in the encoding it was read in.
// Entries are checked on their way in (MaterialPrüfen), so nothing is lost to
// a code page. Written beside the file and put in its place only when every
// write and the flush succeeded; on failure the old file stays whole, the
// result is false and fehler, when given, says why.
bool MaterialdateiSchreiben(const QStringList& liste, Materialkodierung kodierung, QString* fehler = nullptr);

// Choosing an entry of the list (slot with lower limit emiMin).
struct MaterialWahl {
    enum class Ergebnis {
        Nichts,      // no "=": nothing happens
        Ungültig,    // meldung with symbol; nothing else
        Übernehmen,  // the emissivity field shows wert; MaterialGewählt is set and
                     // the emissivity check runs at once
    };
    Ergebnis ergebnis = Ergebnis::Nichts;
    int wert = 0;     // whole percent: "95,6=..." gives 96
    QString anzeige;  // wert as text for the field ("96")
    QString meldung;  // "Unzulässiger Wert!"
    Symbol symbol = Symbol::Keins;
};
// The number before the first "=" (its first "," read as "."), rounded with
// Int(v + 0.5); above 100 or below emiMin is invalid.
MaterialWahl MaterialWählen(const QString& eintrag, const QString& emiMin);

// Enter in the list's edit field.
struct MaterialZusatz {
    enum class Ergebnis {
        Leer,         // an empty text: nothing happens
        GleichFehlt,  // no "=": warning
        TextFehlt,    // "=" is the last character: warning
        Ungültig,     // number out of range: error, the edit text is cleared
        Unschreibbar, // a character the file's code page lacks: warning
        Aufnehmen,    // append the text as it was typed to both lists, then choose it
    };
    Ergebnis ergebnis = Ergebnis::Leer;
    QString meldung;
    Symbol symbol = Symbol::Keins;
};
// The number before the first "=" (first "," as ".") is checked as it stands,
// not rounded: above 100 or below emiMin is invalid. A file in Windows-1252
// takes no character outside that code page.
MaterialZusatz MaterialPrüfen(const QString& text, const QString& emiMin,
                              Materialkodierung kodierung = Materialkodierung::Windows1252);

// Whether the Delete key removes the selected entry: not the empty entry at
// position 0, and only when the entry's whole text is selected.
bool MaterialLöschbar(int position, bool ganzerTextMarkiert);

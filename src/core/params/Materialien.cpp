/*
 * Loads and rewrites the materials list and judges entries that are chosen from it or typed in.
 * The encoding found while reading has to travel with the list: MaterialPrüfen uses it to refuse
 * characters that could not be stored, and MaterialdateiSchreiben to write the same form back.
 * Nothing is kept here between calls; list and encoding belong to the caller. Choosing and
 * checking read the number through the same helper but apply the limits differently, one after
 * rounding and the other before.
 */
#include "core/params/Materialien.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "core/base/Arith.h"
#include "core/base/Catalogue.h"
#include "core/base/SichereDatei.h"
#include "core/base/WorkDir.h"
#include "core/base/Windows1252.h"

namespace {

// The number before the first "=", its first "," read as a decimal point.
double ZahlVorGleich(const QString& text, qsizetype gleich) {
    // gleich must be the position of an "=" that was found, since left() with a negative length
    // returns the whole text. "95,6=Stahl" gives 95.6.
    QString zahl = text.left(gleich);
    const qsizetype komma = zahl.indexOf(u',');
    if (komma >= 0) zahl[komma] = u'.';
    return arith::Val(zahl);
}

// Older files come from editors that wrote the Windows code page; a file that
// is valid UTF-8 was written as such.
QString Dekodieren(const QByteArray& roh, Materialkodierung& kodierung) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(roh);
    // Asked only after the conversion to QString above, because the decoder notes errors while it
    // converts.
    if (utf8.hasError()) {
        kodierung = Materialkodierung::Windows1252;
        return Windows1252Lesen(roh);
    }
    // Pure ASCII reads either way; it stays in the code page of new files.
    const bool ascii = std::all_of(roh.begin(), roh.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // The decoder drops a byte order mark from the text, so it is looked for in the raw bytes. An
    // empty file counts as ASCII and so as Windows-1252.
    kodierung = roh.startsWith("\xEF\xBB\xBF") ? Materialkodierung::Utf8MitMarke
                : ascii                          ? Materialkodierung::Windows1252
                                                 : Materialkodierung::Utf8;
    return text;
}

}  // namespace

Materialdatei MaterialdateiLesen() {
    // Only a regular file: a pipe or a device in its place would block or
    // never end.
    Materialdatei ergebnis;
    const QString pfad = workdir::datei(workdir::MaterialDatei);
    if (!QFileInfo(pfad).isFile()) return ergebnis;
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) return ergebnis;
    // The one byte beyond the limit tells a file of exactly the permitted size from a larger one
    // without reading the rest.
    const QByteArray roh = datei.read(MaterialHöchstBytes + 1);
    if (roh.size() > MaterialHöchstBytes) {
        ergebnis.zuGroß = true;
        return ergebnis;
    }
    const QString text = Dekodieren(roh, ergebnis.kodierung);

    QStringList& zeilen = ergebnis.zeilen;
    qsizetype anfang = 0;
    const qsizetype ende = text.size();
    // Each round takes one line from anfang to its line end. A blank line gives an empty entry,
    // but a line end at the very end of the file adds none: "a", CR LF, "b", CR LF gives two
    // lines.
    while (anfang < ende) {
        qsizetype i = anfang;
        while (i < ende && text[i] != u'\r' && text[i] != u'\n') ++i;
        if (zeilen.size() == MaterialHöchstZeilen || i - anfang > MaterialHöchstZeichen) {
            zeilen.clear();
            ergebnis.zuGroß = true;
            return ergebnis;
        }
        zeilen.append(text.mid(anfang, i - anfang));
        // Steps over the CR of a CR LF pair; otherwise the LF would count as a further, empty
        // line.
        if (i < ende && text[i] == u'\r' && i + 1 < ende && text[i + 1] == u'\n') ++i;
        anfang = i + 1;
    }
    return ergebnis;
}

QString MaterialdateiZuGroßText() {
    return T(Tx::MaterialdateiZuGross)
        .arg(workdir::datei(workdir::MaterialDatei))
        .arg(MaterialHöchstBytes)
        .arg(MaterialHöchstZeilen)
        .arg(MaterialHöchstZeichen);
}

bool MaterialdateiSchreiben(const QStringList& liste, Materialkodierung kodierung, QString* fehler) {
    QByteArray inhalt;
    // With only the empty entry left, the file becomes empty and gets no mark, so the next read
    // takes it as Windows-1252.
    if (kodierung == Materialkodierung::Utf8MitMarke && liste.size() > 1) inhalt = "\xEF\xBB\xBF";
    for (qsizetype i = 1; i < liste.size(); ++i) {
        if (kodierung == Materialkodierung::Windows1252) Windows1252Anhängen(inhalt, liste[i]);
        else inhalt += liste[i].toUtf8();
        inhalt += "\r\n";
    }
    return DateiGanzSchreiben(workdir::datei(workdir::MaterialDatei), inhalt, fehler);
}

MaterialWahl MaterialWählen(const QString& eintrag, const QString& emiMin) {
    MaterialWahl w;
    const qsizetype gleich = eintrag.indexOf(u'=');
    if (gleich < 0) return w;
    // Rounded before the limits are applied: "100,4=..." becomes 100 and is valid, "100,5=..."
    // becomes 101 and is not.
    const long long v = arith::Int(ZahlVorGleich(eintrag, gleich) + 0.5);
    if (v > 100 || v < arith::Val(emiMin)) {
        w.ergebnis = MaterialWahl::Ergebnis::Ungültig;
        w.meldung = T(Tx::UnzulaessigerWert);
        w.symbol = Symbol::Fehler;
        return w;
    }
    w.ergebnis = MaterialWahl::Ergebnis::Übernehmen;
    w.wert = static_cast<int>(v);
    w.anzeige = QString::number(v);
    return w;
}

// The first check that fails decides the message: code page, then "=", then the text after it,
// then the number. kodierung must be the one the file was read with, or a character could pass
// here that the file cannot hold.
MaterialZusatz MaterialPrüfen(const QString& text, const QString& emiMin, Materialkodierung kodierung) {
    MaterialZusatz z;
    if (text.isEmpty()) return z;
    if (kodierung == Materialkodierung::Windows1252) {
        // A null QChar means that every character fits; otherwise the one returned is named in the
        // message.
        if (const QChar fehlt = Windows1252Fehlt(text); !fehlt.isNull()) {
            z.ergebnis = MaterialZusatz::Ergebnis::Unschreibbar;
            z.meldung = T(Tx::MaterialZeichenFehlt).arg(fehlt);
            z.symbol = Symbol::Warnung;
            return z;
        }
    }
    const qsizetype gleich = text.indexOf(u'=');
    if (gleich < 0) {
        z.ergebnis = MaterialZusatz::Ergebnis::GleichFehlt;
        z.meldung = T(Tx::GleichheitszeichenFehlt);
        z.symbol = Symbol::Warnung;
        return z;
    }
    if (text.endsWith(u'=')) {
        z.ergebnis = MaterialZusatz::Ergebnis::TextFehlt;
        z.meldung = T(Tx::MaterialtextFehlt);
        z.symbol = Symbol::Warnung;
        return z;
    }
    const double v = ZahlVorGleich(text, gleich);
    // Compared without rounding, so "100,4=..." is refused here although MaterialWählen would
    // accept it from the file.
    if (v > 100 || v < arith::Val(emiMin)) {
        z.ergebnis = MaterialZusatz::Ergebnis::Ungültig;
        z.meldung = T(Tx::UnzulaessigerWert);
        z.symbol = Symbol::Fehler;
        return z;
    }
    z.ergebnis = MaterialZusatz::Ergebnis::Aufnehmen;
    return z;
}

// A negative position, as Qt's lists give when nothing is selected, is refused as well.
bool MaterialLöschbar(int position, bool ganzerTextMarkiert) { return position > 0 && ganzerTextMarkiert; }

/*
 * Prints a measurement file's header and device settings as lines on stdout. InfoBefehl reads
 * through Messdatei, passing the dates to DatumZeit and the t90 and tCL texts to Sichtbar. What
 * goes wrong after opening is settled at the end: failed output gives 2, otherwise a damaged file
 * gives 1, its values having been shown first.
 */
#include <QFileInfo>

#include "cli/Commands.h"
#include "cli/Standardausgabe.h"
#include "core/files/Messdatei.h"

namespace {

// What a file holds, printable: control characters (a NUL, an escape sequence
// that would drive the terminal) shown as \xHH.
QString Sichtbar(const QString& text) {
    QString aus;
    for (const QChar c : text) {
        // Covers 0x00 to 0x1f and 0x7f to 0x9f; an escape, 0x1b, comes out as \x1b, and a NUL as
        // \x00 through the zero fill to two digits.
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0))
            aus += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
        else
            aus += c;
    }
    return aus;
}

QString DatumZeit(const QByteArray& roh, int offset, const QDateTime& t) {
    // A header that ends before the field's eight bytes do gives "-", kept apart from bytes that
    // are there but form no date.
    if (roh.size() < offset + 8) return QStringLiteral("-");
    return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QStringLiteral("(not a date)");
}

}  // namespace

int InfoBefehl(const QStringList& argumente) {
    if (argumente.size() != 1) {
        Fehlerausgabe(QStringLiteral("usage: calorvue-cli info FILE"));
        return 2;
    }
    Messdatei datei;
    if (!MessdateiLesbar(datei, argumente[0])) return 2;
    const Messdatei::Schaden schaden = datei.schaden();
    const int geräte = datei.geräte();
    Ausgabe(QStringLiteral("file:    %1").arg(QFileInfo(argumente[0]).fileName()));
    Ausgabe(QStringLiteral("devices: %1").arg(geräte));
    Ausgabe(QStringLiteral("count:   %1").arg(datei.vorhanden()));
    Ausgabe(QStringLiteral("start:   %1").arg(DatumZeit(datei.kopfBytes(), q12::OffStart, datei.beginn())));
    Ausgabe(QStringLiteral("end:     %1").arg(DatumZeit(datei.kopfBytes(), q12::OffEnde, datei.ende())));
    for (int g = 1; g <= geräte; ++g) {
        const Dateikopf k = datei.kopf(g);
        // The file pads t90 and tCL to the width of its lists; shown without
        // the padding (the file's bytes stay as they are).
        auto gekürzt = [](const QString& text) { return text.trimmed().isEmpty() ? QStringLiteral("-") : Sichtbar(text.trimmed()); };
        // The six texts go into one arg call, so a %5 inside a t90 text is not taken for a
        // placeholder.
        Ausgabe(QStringLiteral("device %1: address %2, t90 %3, tCL %4, unit %5, min %6, max %7")
                    .arg(g)
                    .arg(k.adresse, gekürzt(k.t90), gekürzt(k.tcl),
                         k.einheit == u'F' ? QStringLiteral("°F") : QStringLiteral("°C"), k.tiefst.trimmed(),
                         k.höchst.trimmed()));
    }
    // The results of the Ausgabe calls above are not looked at one by one; this check stands for
    // them.
    if (!StandardausgabeFehler().isEmpty()) {
        Fehlerausgabe(QStringLiteral("standard output: %1").arg(StandardausgabeFehler()));
        return 2;
    }
    if (schaden != Messdatei::Schaden::Keiner) {
        Fehlerausgabe(datei.schadenText());
        return 1;
    }
    return 0;
}

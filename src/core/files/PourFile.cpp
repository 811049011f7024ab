#include "core/files/PourFile.h"

#include <QLocale>

#include "core/base/Arith.h"
#include "core/files/Tabellenzeile.h"

QString Druckzonen(const QStringList& einträge) {
    QString zeile;
    for (const QString& e : einträge) {
        // Rounds the length up to a multiple of 14: 10 characters give 14, and 14 stay 14, so a
        // full zone gets no blank after it.
        const int start = int((zeile.size() + 13) / 14) * 14;
        zeile = zeile.leftJustified(start, u' ') + e;
    }
    return zeile;
}

namespace {
// Unsigned hexadecimal up to the first character that is none.
double Hex(const QString& text) {
    int n = 0;
    while (n < text.size() && isxdigit(text[n].toLatin1())) ++n;
    // Without a leading hex digit the value is 0.
    return n == 0 ? 0.0 : double(text.left(n).toLongLong(nullptr, 16));
}
}  // namespace

double TgWert1(const QString& antwort) { return Hex(arith::Mid(antwort, 2, 3)) / 10.0; }

double TgWert2(const QString& antwort) { return Hex(arith::Mid(antwort, 5, 4)) / 10.0; }

QString GießZeile(const QDateTime& zeitpunkt, const QString& antwort, const QLocale& locale) {
    // Date, time and numbers as the table writes them: the locale's short
    // date, its time with the seconds, its decimal sign.
    const QChar dezimal = Dezimalzeichen(locale);
    return Druckzonen({locale.toString(zeitpunkt.date(), QLocale::ShortFormat),
                       locale.toString(zeitpunkt.time(), ZeitformatMitSekunden(locale)),
                       arith::Format(TgWert1(antwort), QStringLiteral("##0.0"), dezimal),
                       arith::Format(TgWert2(antwort), QStringLiteral("###0.0"), dezimal)});
}

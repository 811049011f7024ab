/*
 * Completes a partly filled two-character interval field and converts a whole interval text to
 * milliseconds.
 */
#include "core/base/Interval.h"

#include "core/base/Arith.h"

namespace {
bool leer(QChar c) { return c == u'_' || c == u' '; }
}  // namespace

QString IntervallFeldErgänzen(const QString& anzeige, IntervallFeld feld) {
    const QChar erste = anzeige.size() > 0 ? anzeige[0] : u'_';
    const QChar zweite = anzeige.size() > 1 ? anzeige[1] : u'_';
    if (leer(erste) && leer(zweite)) return QStringLiteral("00");
    // A lone first digit counts as tenths in the hundredths field, so "5_" gives "50"; elsewhere
    // it gives "05".
    if (leer(zweite)) return feld == IntervallFeld::Hundertstel ? QString(erste) + u'0' : u'0' + QString(erste);
    if (leer(erste)) return u'0' + QString(zweite);
    return QString(erste) + zweite;
}

long long IntervallMs(const QString& intervall) {
    using arith::Mid;
    using arith::Val;
    // Starts 1, 4 and 7 skip the separators: "01:02.50" gives 60000 + 2000 + 500 = 62500.
    return static_cast<long long>(Val(Mid(intervall, 1, 2))) * 60000 +
           static_cast<long long>(Val(Mid(intervall, 4, 2))) * 1000 +
           static_cast<long long>(Val(Mid(intervall, 7, 2))) * 10;
}

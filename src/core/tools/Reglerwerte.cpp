/*
 * Decodes the controller's replies into numbers and builds the texts for sending and display. Most
 * quantities travel as tenths, partly in decimal and partly in hex, so reading divides by ten and
 * Hex4 multiplies. Replies are cut at fixed positions after trimming. Texts for display use the
 * locale's decimal sign, while Sekundentext and Hex4 do not depend on it.
 */
#include "core/tools/Reglerwerte.h"

#include <cmath>

#include <QLocale>

#include "core/base/Arith.h"
#include "core/link/Identify.h"

namespace regler {

namespace {

// n counts from 1. A missing character or one that is no hex digit gives 0, so an empty reply
// reads as all bits off.
int HexZiffer(const QString& text, int n) {
    if (text.size() < n) return 0;
    bool ok = false;
    const int z = QString(text[n - 1]).toInt(&ok, 16);
    return ok ? z : 0;
}

Zeit ZeitAus(const QString& text) {
    Zeit z;
    z.text = text.trimmed();
    // The colon is looked for in the untrimmed field, where its position is fixed. Without it the
    // text is taken as seconds and rebuilt: "5.5" becomes "05.50", or "05,50" under a comma
    // locale.
    z.minuten = text.size() >= 3 && text[2] == u':';
    if (!z.minuten) {
        z.sekunden = Zahl(z.text);
        z.text = Sekundentext(z.sekunden).replace(u'.', Dezimalzeichen());
    }
    return z;
}

}  // namespace

Zustand ZustandAus(const QString& antwort) {
    const QString a = antwort.trimmed();
    // A reply beginning "804" gives both flags: 8 & 8 in the first digit and 4 & 4 in the third.
    return {(HexZiffer(a, 1) & 8) != 0, (HexZiffer(a, 3) & 4) != 0};
}

std::optional<Parameter> ParameterAus(const QString& antwort) {
    const QString a = antwort.trimmed();
    // The fields take 5 + 4 + 5 + 5 + 4 = 23 characters. The last one is read from the right end,
    // so additional characters in the middle do not shift it.
    if (a.size() < 23) return std::nullopt;
    Parameter p;
    // The set point is decimal text, "01234" being 123.4, whereas the proportional band is hex,
    // "00C8" being 200 and so 20.0.
    p.soll = arith::Val(a.left(5)) / 10;
    p.xp = HexZuZahl(a.mid(5, 4)) / 10.0;
    p.ti = ZeitAus(a.mid(9, 5));
    p.td = ZeitAus(a.mid(14, 5));
    p.ymax = HexZuZahl(a.right(4)) / 10.0;
    return p;
}

double StellgradAus(const QString& antwort) {
    const QString a = antwort.trimmed();
    return HexZuZahl(a.right(3)) / 10.0;
}

QString Hex4(double wert, bool abschneiden) {
    const double zehntel = wert * 10;
    long n = abschneiden ? long(std::trunc(zehntel)) : long(std::lround(zehntel));
    // Clamped before the cast to 16 bits, which would otherwise wrap. 12.37 gives 124 and "007C"
    // rounded, 123 and "007B" cut; −10 gives −100 and "FF9C".
    n = std::clamp(n, -32768L, 32767L);
    return QStringLiteral("%1").arg(quint16(qint16(n)), 4, 16, QChar(u'0')).toUpper();
}

// 5.5 gives "05.50". The width of five holds up to 99.99, the limit Zulässig sets for this field.
QString Sekundentext(double sekunden) { return QString::number(sekunden, 'f', 2).rightJustified(5, u'0'); }

QString Minutentext(const QString& minuten, const QString& sekunden) {
    return minuten.rightJustified(2, u'0') + u':' + sekunden.rightJustified(2, u'0');
}

QString Zeichen(Feld feld) {
    switch (feld) {
        case Feld::Soll:
        case Feld::Ymax: return QStringLiteral(",-.");
        case Feld::Xp:
        case Feld::Zeit: return QStringLiteral(",.");
        case Feld::Minuten: return {};
    }
    return {};
}

double Zahl(const QString& text) { return arith::Val(QString(text).replace(u',', u'.')); }

bool Zulässig(Feld feld, double wert, double bereichVon, double bereichBis) {
    if (!std::isfinite(wert)) return false;
    switch (feld) {
        case Feld::Soll: return wert >= bereichVon && wert <= bereichBis;
        case Feld::Xp: return wert >= 0 && wert <= 1000;
        case Feld::Zeit: return wert >= 0 && wert <= 99.99;
        // Minutes mode has no numeric range here; any finite number passes.
        case Feld::Minuten: return true;
        case Feld::Ymax: return wert >= -100 && wert <= 100;
    }
    return false;
}

QString Bereichshinweis(Feld feld, const QString& bereichVon, const QString& bereichBis, const QString& oder,
                        const QString& invers) {
    const QString vor = QStringLiteral("\r") + QString(17, u' ');
    const QChar d = Dezimalzeichen();
    switch (feld) {
        case Feld::Soll: return vor + bereichVon + QStringLiteral(" ... ") + bereichBis;
        case Feld::Xp: return vor + u'0' + d + QStringLiteral("0 ... 1000") + d + u'0';
        case Feld::Zeit: return vor + QStringLiteral("00") + d + QStringLiteral("00 ... 99") + d + QStringLiteral("99 s");
        case Feld::Minuten: return vor + QStringLiteral("00:00 ... 99:99  min:s");
        case Feld::Ymax:
            // Two lines, because the sign of the value chooses between normal and inverse output.
            return vor + QStringLiteral(" 0") + d + QStringLiteral("1 ...  100 ") + oder + QStringLiteral("\r-0") + d +
                   QStringLiteral("1 ... -100 ") + invers;
    }
    return {};
}

bool SelbstoptimierungMöglich(double soll, double ist, double bereichVon, double bereichBis) {
    // The distance counts in both directions. For a range of 0 to 1000 it must reach 50: set point
    // 400 with actual value 360 is refused, with 340 it is accepted.
    return std::abs(soll - ist) >= 0.05 * (bereichBis - bereichVon);
}

QChar Dezimalzeichen() { return QLocale().decimalPoint().front(); }

QString Eine(double wert) { return QString::number(wert, 'f', 1).replace(u'.', Dezimalzeichen()); }

}  // namespace regler

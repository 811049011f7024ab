#include "core/base/Arith.h"

#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace arith {

long long Int(double x) { return static_cast<long long>(std::floor(x)); }

long long RundenGerade(double x) { return static_cast<long long>(std::nearbyint(x)); }

long long RundenWeg(double x) { return static_cast<long long>(std::round(x)); }

QString Mid(const QString& s, int start, int len) {
    if (start < 1) start = 1;
    if (start > s.size()) return {};
    return len < 0 ? s.mid(start - 1) : s.mid(start - 1, len);
}

QString Left(const QString& s, int len) { return len <= 0 ? QString() : s.left(len); }

QString Right(const QString& s, int len) { return len <= 0 ? QString() : s.right(len); }

double Val(const QString& s) {
    int i = 0;
    const int n = s.size();
    while (i < n && (s[i] == u' ' || s[i] == u'\t')) ++i;
    const int anfang = i;
    // Every reading passes here: the number is gathered on the stack and
    // converted without a string of its own.
    QVarLengthArray<char, 32> zahl;
    if (i < n && (s[i] == u'-' || s[i] == u'+')) zahl.append(char(s[i++].unicode()));
    bool punkt = false;
    int ziffern = 0;
    // A whole number of up to 15 digits is exact as an integer (below 2^53),
    // as from_chars would give it: a device's reply is one.
    quint64 ganz = 0;
    for (; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (c >= u'0' && c <= u'9') {
            zahl.append(char(c));
            if (++ziffern <= 15) ganz = ganz * 10 + (c - u'0');
        } else if (c == u'.' && !punkt) {
            zahl.append('.');
            punkt = true;
        } else {
            break;
        }
    }
    if (ziffern == 0) return 0.0;
    const bool minus = zahl[0] == '-';
    if (!punkt && ziffern <= 15) return minus ? -double(ganz) : double(ganz);
    const char* von = zahl.data() + (minus || zahl[0] == '+' ? 1 : 0);
    double wert = 0;
    const auto [ende, fehler] = std::from_chars(von, zahl.data() + zahl.size(), wert);
    // What from_chars leaves (a number beyond a double's range) goes the
    // long way, which knows the answer for it.
    if (fehler != std::errc()) return s.mid(anfang, i - anfang).toDouble();
    return minus ? -wert : wert;
}

bool IstGanzzahl(const QString& s, long long* wert) {
    bool ok = false;
    const long long v = s.trimmed().toLongLong(&ok);
    if (ok && wert) *wert = v;
    return ok;
}

QString Str(long long n) {
    return n < 0 ? QString::number(n) : u' ' + QString::number(n);
}

QString Str(double x) {
    QString t = QString::number(x, 'g', 15);
    return x < 0 ? t : u' ' + t;
}

namespace {

// Rounds |x| to the given decimals with halves away from zero and returns the
// digits without separator, e.g. 12.345 with 2 decimals gives "1235".
QString GerundeteZiffern(double betrag, int dezimalen) {
    const double faktor = std::pow(10.0, dezimalen);
    const double r = betrag * faktor;
    // A tiny allowance, relative to the value, so that values like 2.675
    // (stored as 2.67499...) round as their decimal text suggests.
    const double gerundet = std::floor(r + 0.5 + 1e-12 * std::max(1.0, r));
    return QString::number(gerundet, 'f', 0);
}

}  // namespace

QString Format(double x, const QString& muster, QChar dezimal) {
    // What no pattern can show is shown as what it is.
    if (std::isnan(x)) return QStringLiteral("nan");
    if (std::isinf(x)) return x < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    if (std::fabs(x) >= 1e15) return QString::number(x, 'g', 7);
    const int punkt = muster.indexOf(u'.');
    const QString ganz = punkt < 0 ? muster : muster.left(punkt);
    const QString bruch = punkt < 0 ? QString() : muster.mid(punkt + 1);
    const bool gruppen = ganz.contains(u',');
    const int mindestGanz = int(ganz.count(u'0'));
    const int pflichtBruch = int(bruch.count(u'0'));
    const int dezimalen = int(bruch.count(u'0') + bruch.count(u'#'));

    QString ziffern = GerundeteZiffern(std::fabs(x), dezimalen);
    while (ziffern.size() < dezimalen + 1) ziffern.prepend(u'0');
    QString ganzTeil = ziffern.left(ziffern.size() - dezimalen);
    QString bruchTeil = ziffern.right(dezimalen);
    // Leading zeros of the whole part are optional digits unless forced.
    while (ganzTeil.size() > 1 && ganzTeil[0] == u'0') ganzTeil.remove(0, 1);
    if (ganzTeil == u"0" && mindestGanz == 0) ganzTeil.clear();
    while (ganzTeil.size() < mindestGanz) ganzTeil.prepend(u'0');
    while (bruchTeil.size() > pflichtBruch && bruchTeil.endsWith(u'0')) bruchTeil.chop(1);

    if (gruppen) {
        for (int pos = int(ganzTeil.size()) - 3; pos > 0; pos -= 3) ganzTeil.insert(pos, u',');
    }
    QString ergebnis = ganzTeil;
    if (punkt >= 0) ergebnis += dezimal + bruchTeil;
    const bool nullWert = std::all_of(ziffern.begin(), ziffern.end(), [](QChar c) { return c == u'0'; });
    if (x < 0 && !nullWert) ergebnis.prepend(u'-');
    return ergebnis;
}

QString Format(float x, const QString& muster, QChar dezimal) {
    return Format(QString::number(x, 'g', 7).toDouble(), muster, dezimal);
}

QString Vierstellig(QString text) {
    while (text.size() < 4) {
        if (text.startsWith(u'-')) text = QStringLiteral("-0") + text.mid(1);
        else text.prepend(u'0');
    }
    return text;
}

}  // namespace arith

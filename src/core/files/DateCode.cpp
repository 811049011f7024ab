/*
 * Turns date-times into day counts held as doubles and back, judges which counts can be a
 * measurement's date, and makes the texts for dates, times and durations.
 */
#include "core/files/DateCode.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {
const QDate Nullpunkt(1899, 12, 30);
}

double DatumZahl(const QDateTime& zeitpunkt) {
    const double tage = double(Nullpunkt.daysTo(zeitpunkt.date()));
    return tage + zeitpunkt.time().msecsSinceStartOfDay() / 86400000.0;
}

QDateTime AusDatumZahl(double tage) {
    if (!std::isfinite(tage) || std::fabs(tage) > 3e6) return {};
    // Rounding down keeps the fraction positive before the zero day too: -0.25 gives day -1 and
    // 0.75, which is 18:00 on 1899-12-29.
    const double ganze = std::floor(tage);
    qint64 ms = std::llround((tage - ganze) * 86400000.0);
    QDate datum = Nullpunkt.addDays(qint64(ganze));
    // Rounding can reach a full day, which QTime cannot hold: 1.9999999999 gives 86400000 ms on
    // day 1 and becomes 00:00 on day 2, 1900-01-01.
    if (ms >= 86400000) {
        ms -= 86400000;
        datum = datum.addDays(1);
    }
    return QDateTime(datum, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

bool IstMessdatum(double tage) {
    // 10000-01-01 in days since 1899-12-30: no measurement starts or ends later.
    constexpr double Jahr10000 = 2958466;
    return std::isfinite(tage) && tage >= 1 && tage < Jahr10000;
}

qint64 TageZwischen(const QDate& von, const QDate& bis) { return von.daysTo(bis); }

QString KurzesDatum(const QDate& datum) { return QLocale::system().toString(datum, QLocale::ShortFormat); }

QString Uhrzeit(const QTime& zeit) { return zeit.toString(QStringLiteral("HH:mm:ss")); }

QString SekundenZuZeit(float sekunden) {
    // A damaged file may hold anything here.
    const double wert = std::isfinite(sekunden) ? std::clamp(double(sekunden), 0.0, 1e9) : 0.0;
    const long ganz = std::lround(std::floor(wert));
    const long h = ganz / 3600, m = (ganz / 60) % 60, s = ganz % 60;
    QString text = QStringLiteral("%1:%2:%3").arg(h, 2, 10, QChar(u'0')).arg(m, 2, 10, QChar(u'0')).arg(s, 2, 10, QChar(u'0'));
    // Just the first zero goes, so 0 seconds give " 0:00:00".
    if (text.startsWith(u'0')) text[0] = u' ';
    return text;
}

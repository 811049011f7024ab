/*
 * Turns the time texts of a command line into milliseconds from midnight of the measurement's
 * start day, and such counts back into ISO text. ZeitbereichNehmen lifts the raw texts out of the
 * arguments; BereichLesen, which needs the measurement file and its graph, has ZeitLesen convert
 * them and checks their order. Both report a failure through Fehlerausgabe and return false.
 */
#include "cli/Zeitbereich.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

#include "cli/Commands.h"
#include "core/files/Auswertgraph.h"
#include "core/files/Auswertstatistik.h"
#include "core/files/CsvExport.h"
#include "core/files/Messdatei.h"

namespace {

constexpr qint64 TagMs = 86400000;

// QTime::fromString wants the whole text to fit the format, so a date in front or an offset behind
// gives nullopt.
std::optional<QTime> Uhrzeit(const QString& text) {
    for (const char* format : {"H:mm:ss.zzz", "H:mm:ss", "H:mm"}) {
        const QTime t = QTime::fromString(text, QLatin1String(format));
        if (t.isValid()) return t;
    }
    return std::nullopt;
}

}  // namespace

std::optional<qint64> ZeitLesen(const QString& text, const QDate& startDatum, qint64 startMs) {
    const QString t = text.trimmed();
    if (const auto uhr = Uhrzeit(t)) {
        // With a start at 23:50 (85800000), 00:10 reads as 600000 and becomes 87000000; a time
        // equal to the start stays on the start day.
        const qint64 ms = uhr->msecsSinceStartOfDay();
        // Before the start of the measurement: the day after.
        return ms < startMs ? ms + TagMs : ms;
    }
    if (!startDatum.isValid()) return std::nullopt;
    // With an offset from UTC: the local time of that instant.
    static const QRegularExpression versatz(QStringLiteral("(Z|[+-]\\d\\d:\\d\\d)$"));
    if (t.contains(u'T') && versatz.match(t).hasMatch()) {
        const QDateTime zeitpunkt = QDateTime::fromString(t, Qt::ISODateWithMs);
        if (!zeitpunkt.isValid()) return std::nullopt;
        const QDateTime ort = zeitpunkt.toLocalTime();
        // Calendar days count as 86400000 ms each, even across a clock change: with a start on
        // 2026-03-14, 00:30 on the 15th is 88200000.
        return startDatum.daysTo(ort.date()) * TagMs + ort.time().msecsSinceStartOfDay();
    }
    const qsizetype trenner = t.indexOf(u'T') >= 0 ? t.indexOf(u'T') : t.indexOf(u' ');
    if (trenner < 0) return std::nullopt;
    const QDate datum = QDate::fromString(t.left(trenner), Qt::ISODate);
    const auto uhr = Uhrzeit(t.mid(trenner + 1));
    if (!datum.isValid() || !uhr) return std::nullopt;
    return startDatum.daysTo(datum) * TagMs + uhr->msecsSinceStartOfDay();
}

QString IsoZeit(const QDate& startDatum, qint64 ms) {
    if (!startDatum.isValid()) return QStringLiteral("-");
    // Division cuts towards zero, so -1 gives day 0 and rest -1; the correction makes it
    // 23:59:59.999 of the day before.
    qint64 tage = ms / TagMs, rest = ms % TagMs;
    if (rest < 0) {
        rest += TagMs;
        --tage;
    }
    const QDate tag = startDatum.addDays(tage);
    return tag.toString(Qt::ISODate) + u'T' + QTime::fromMSecsSinceStartOfDay(int(rest)).toString(QStringLiteral("HH:mm:ss.zzz")) +
           QString::fromLatin1(UtcVersatz(tag, int(rest / 3600000)));
}

bool ZeitbereichNehmen(QStringList& argumente, Zeitbereich& bereich) {
    for (const auto& [option, ziel] : {std::pair{QStringLiteral("--from"), &bereich.von}, std::pair{QStringLiteral("--to"), &bereich.bis}}) {
        // Only the first occurrence is taken; a repeated option stays in argumente.
        const qsizetype i = argumente.indexOf(option);
        if (i < 0) continue;
        if (i + 1 >= argumente.size() || argumente[i + 1].isEmpty()) {
            Fehlerausgabe(QStringLiteral("%1 needs a time: 2026-03-14T08:00:00 or 08:00:00").arg(option));
            return false;
        }
        *ziel = argumente[i + 1];
        argumente.remove(i, 2);
    }
    return true;
}

bool BereichLesen(const Zeitbereich& bereich, const Messdatei& datei, const Auswertgraph& graph, qint64& von, qint64& bis) {
    const QDate start = datei.beginn().date();
    const qint64 startMs = qint64(std::llround(graph.datenStart() * 1000));
    von = -ZeitOffen;
    bis = ZeitOffen;
    for (const auto& [text, ziel] : {std::pair{bereich.von, &von}, std::pair{bereich.bis, &bis}}) {
        if (text.isEmpty()) continue;
        const std::optional<qint64> ms = ZeitLesen(text, start, startMs);
        if (!ms) {
            Fehlerausgabe(start.isValid() ? QStringLiteral("%1 is no time: 2026-03-14T08:00:00 or 08:00:00").arg(text)
                                          : QStringLiteral("%1: the file's header gives no date; give a clock time").arg(text));
            return false;
        }
        *ziel = *ms;
    }
    // Each clock time has passed midnight on its own: with a start at 22:00, 23:00 to 01:00 is
    // 82800000 to 90000000, in order. Equal ends are accepted.
    if (von > bis) {
        Fehlerausgabe(QStringLiteral("--from %1 lies after --to %2").arg(bereich.von, bereich.bis));
        return false;
    }
    return true;
}


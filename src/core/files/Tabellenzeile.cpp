/*
 * Turns one stored record into the fields of a table line in the notation of a given locale. A
 * Tabellenformat takes the separator and time format from the locale once; the methods that return
 * a string build it through the appending ones, so both ways give the same text. Dates and times
 * are kept in caches that const methods fill without a lock, so one instance belongs to one thread
 * at a time. Numbers are written with "." into a local buffer first and get the locale's separator
 * while they are copied.
 */
#include "core/files/Tabellenzeile.h"

#include <QTime>
#include <QList>

#include "core/base/Arith.h"
#include "core/files/Zahlentext.h"

namespace {

// A piece of a time format: a field ("mm", "AP", "t") or literal text, kept
// as written (quotes included) so the pieces join back to a valid format.
struct Stück {
    QString roh;
    QChar feld;  // the field's letter; null for literal text
};

// Cuts a format into runs of one repeated ASCII letter and the text between them. Neighbouring
// literals are merged, so at most one piece ever stands between two fields; ZeitformatMitSekunden
// counts on that. "h:mm AP" gives h, ":", mm, " ", A and P.
QList<Stück> Zerlegen(const QString& format) {
    QList<Stück> stücke;
    auto literal = [&](const QString& text) {
        if (!stücke.isEmpty() && stücke.last().feld.isNull()) stücke.last().roh += text;
        else stücke.append({text, QChar()});
    };
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == u'\'') {
            // Quoted text up to the closing quote ('' inside is a quote).
            qsizetype j = i + 1;
            while (j < format.size()) {
                if (format[j] == u'\'' && j + 1 < format.size() && format[j + 1] == u'\'') j += 2;
                else if (format[j] == u'\'') break;
                else ++j;
            }
            // Steps past the closing quote; when the quote is never closed, j already stands at
            // the end and the limit keeps it there.
            j = std::min(j + 1, format.size());
            literal(format.mid(i, j - i));
            i = j;
        } else if (c.isLetter() && c.unicode() < 128) {
            qsizetype j = i;
            while (j < format.size() && format[j] == c) ++j;
            stücke.append({format.mid(i, j - i), c});
            i = j;
        } else {
            // Letters outside ASCII land here too and count as literal text.
            literal(QString(c));
            ++i;
        }
    }
    return stücke;
}

bool NurLeerraum(const Stück& s) { return s.feld.isNull() && s.roh.trimmed().isEmpty(); }

}  // namespace

// The bounds are one step wider than the codes because rounding follows: 7776.6 still becomes
// 7777, while 9999.5 goes to the even 10000 and stays a reading.
Sonderwert SonderwertVon(float temperatur) {
    // Most values are readings: one comparison settles them (NaN included).
    if (!(temperatur > 7776.0f && temperatur < 10000.0f)) return Sonderwert::Keiner;
    switch (arith::RundenGerade(temperatur)) {
        case 7777:
        case 9999: return Sonderwert::Warten;
        case 8888: return Sonderwert::Über;
        case 8000: return Sonderwert::Licht;
        default: return Sonderwert::Keiner;
    }
}

QLatin1StringView SonderwertText(Sonderwert wert) {
    switch (wert) {
        case Sonderwert::Warten: return QLatin1StringView(" wait ");
        case Sonderwert::Über: return QLatin1StringView(" over ");
        case Sonderwert::Licht: return QLatin1StringView("light ");
        case Sonderwert::Keiner: break;
    }
    return {};
}

QString EinheitText(QChar einheit) { return einheit == u'F' ? QStringLiteral(" °F") : QStringLiteral(" °C"); }

QChar Dezimalzeichen(const QLocale& locale) {
    const QString punkt = locale.decimalPoint();
    return punkt.isEmpty() ? QChar(u'.') : punkt[0];
}

QString Anzahltext(qint64 anzahl, const QLocale& locale) {
    QLocale mitGruppen = locale;
    // Set on a copy, so counts are grouped even when the caller's locale suppresses separators.
    mitGruppen.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return mitGruppen.toString(qlonglong(anzahl));
}

QString ZeitformatMitSekunden(const QLocale& locale) { return ZeitformatMitSekunden(locale.timeFormat(QLocale::ShortFormat)); }

QString ZeitformatMitSekunden(const QString& kurzformat) {
    QList<Stück> stücke = Zerlegen(kurzformat);
    // A time-zone name has no place in a time of day; the blank beside it goes too.
    for (qsizetype i = 0; i < stücke.size();) {
        if (stücke[i].feld != u't') {
            ++i;
            continue;
        }
        // After the removal i already points at the next piece, so it isn't advanced. Only one
        // blank goes, the one in front by preference: "H:mm t" becomes "H:mm", and a literal
        // holding more than blanks stays.
        stücke.removeAt(i);
        if (i > 0 && NurLeerraum(stücke[i - 1])) stücke.removeAt(--i);
        else if (i < stücke.size() && NurLeerraum(stücke[i])) stücke.removeAt(i);
    }
    bool sekunden = false;
    qsizetype minuten = -1, stunden = -1;
    for (qsizetype i = 0; i < stücke.size(); ++i) {
        const QChar f = stücke[i].feld;
        if (f == u's') sekunden = true;
        if (f == u'm') minuten = i;
        // Only an hour field in front of the minutes counts, as its separator is the one to be
        // copied.
        if ((f == u'h' || f == u'H') && minuten < 0) stunden = i;
    }
    if (!sekunden && minuten >= 0) {
        // The seconds follow the minutes with the separator that stands
        // between hours and minutes ("H.mm" gives "H.mm.ss").
        QString trenner = QStringLiteral(":");
        // Exactly one literal lies between hours and minutes. If it holds a letter or a quote it
        // is a word rather than a separator, and the colon stays: "HH'h'mm" gives "HH'h'mm:ss".
        if (stunden >= 0 && minuten == stunden + 2 && stücke[stunden + 1].feld.isNull()) {
            const QString zwischen = stücke[stunden + 1].roh;
            bool buchstabe = false;
            for (QChar c : zwischen) buchstabe = buchstabe || c.isLetter() || c == u'\'';
            if (!buchstabe && !zwischen.isEmpty()) trenner = zwischen;
        }
        // Both insertions use the same index, so the separator, inserted second, pushes "ss" back
        // and ends up in front of it.
        stücke.insert(minuten + 1, {QStringLiteral("ss"), u's'});
        stücke.insert(minuten + 1, {trenner, QChar()});
    }
    QString format;
    for (const Stück& s : stücke) format += s.roh;
    return format.trimmed();
}

Tabellenformat::Tabellenformat(const QLocale& locale)
    : locale_(locale), dezimal_(Dezimalzeichen(locale)), zeitformat_(ZeitformatMitSekunden(locale)) {}

// A number of more than 11 characters is not cut; it widens the line.
QString Tabellenformat::nummer(qint64 n) { return QString::number(n).rightJustified(11, u' '); }

QString Tabellenformat::datum(const QDate& start, int tag) const {
    QString t;
    datumAnhängen(t, start, tag);
    return t;
}

QString Tabellenformat::zeit(qint32 zeitMs) const {
    QString t;
    zeitAnhängen(t, zeitMs);
    return t;
}

QString Tabellenformat::sekunden(qint32 zeitMs) const {
    QString t;
    sekundenAnhängen(t, zeitMs);
    return t;
}

QString Tabellenformat::temperatur(float wert) const {
    QString t;
    temperaturAnhängen(t, wert);
    return t;
}

QString Tabellenformat::emissivität(int code) const {
    QString t;
    emissivitätAnhängen(t, code);
    return t;
}

void Tabellenformat::datumAnhängen(QString& ziel, const QDate& start, int tag) const {
    ziel.append(datumText(start, tag));
}

void Tabellenformat::zeitAnhängen(QString& ziel, qint32 zeitMs) const { ziel.append(zeitText(zeitMs)); }

// The reference points into the cache: a call with another start date empties the entries, and the
// next offset outside 0 to 255 overwrites fremd_. Copy the text before calling again.
const QString& Tabellenformat::datumText(const QDate& start, int tag) const {
    if (start != datenStart_) {
        daten_.fill(QString());
        datenStart_ = start;
    }
    if (tag < 0 || tag >= int(daten_.size())) {
        // Beyond what a record's byte holds: formatted each time.
        fremd_ = locale_.toString(start.addDays(tag), QLocale::ShortFormat);
        return fremd_;
    }
    QString& text = daten_[tag];
    // A null string marks an offset not yet formatted for this start date.
    if (text.isNull()) text = locale_.toString(start.addDays(tag), QLocale::ShortFormat);
    return text;
}

const QString& Tabellenformat::zeitText(qint32 zeitMs) const {
    static const QString leer;
    if (zeitMs < 0 || zeitMs >= 86400000) return leer;
    // Allocated at the first valid time and never resized afterwards, so references handed out
    // earlier stay valid.
    if (zeiten_.empty()) zeiten_.resize(86400);
    QString& text = zeiten_[zeitMs / 1000];
    // The milliseconds are dropped before formatting because the entry serves the whole second:
    // 45296789 uses entry 45296 and is formatted from 45296000, 12:34:56.
    if (text.isNull()) text = locale_.toString(QTime::fromMSecsSinceStartOfDay(zeitMs / 1000 * 1000), zeitformat_);
    return text;
}

void Tabellenformat::zahlAnhängen(QString& ziel, const char* anfang, const char* ende) const {
    for (const char* p = anfang; p != ende; ++p) ziel.append(*p == '.' ? dezimal_ : QChar::fromLatin1(*p));
}

void Tabellenformat::sekundenAnhängen(QString& ziel, qint32 zeitMs) const {
    char text[zahlentext::Höchstlänge];
    // The milliseconds are taken as thousandths of a second: 45296789 becomes "45296.789", which
    // fills the 9 places, and 5000 becomes "5.000" behind four blanks.
    zahlAnhängen(ziel, text, zahlentext::Festkomma(text, zeitMs, 3, 9));
}

void Tabellenformat::temperaturAnhängen(QString& ziel, float wert) const {
    // Must come before the number paths, or a recorded 8888 would be printed as a temperature.
    if (const Sonderwert s = SonderwertVon(wert); s != Sonderwert::Keiner) {
        ziel.append(SonderwertText(s));
        return;
    }
    if (!zahlentext::Zehntelbar(wert)) {
        ziel.append(TemperaturText(wert, dezimal_));
        return;
    }
    char text[zahlentext::Höchstlänge];
    zahlAnhängen(ziel, text, zahlentext::Zehntel(text, wert, 6));
}

void Tabellenformat::emissivitätAnhängen(QString& ziel, int code) const {
    char text[zahlentext::Höchstlänge];
    // Codes above 2000 carry a ratio: 3050 gives "1.050 (K)", while 2000 itself is still an
    // emissivity, "2.000". No width is passed, so nothing is padded.
    zahlAnhängen(ziel, text, zahlentext::Festkomma(text, code > 2000 ? code - 2000 : code, 3));
    if (code > 2000) ziel.append(QLatin1StringView(" (K)"));
}

Tabellenzeile Tabellenformat::zeile(qint64 n, const Datensatz& satz, const QDate& start, const QString& einheit) const {
    // Filled by position, so the order must match the declaration of Tabellenzeile.
    return {nummer(n),         datum(start, satz.tag), zeit(satz.zeitMs), sekunden(satz.zeitMs),
            temperatur(satz.temperatur), einheit,       emissivität(satz.emissivität)};
}

QString Tabellenzeile::text() const {
    const QString zwei = QStringLiteral("  ");
    // The unit needs no blanks in front because EinheitText brings its own. An empty time keeps
    // its blanks on both sides, leaving four between date and seconds.
    return nummer + zwei + datum + zwei + zeit + zwei + sekunden + zwei + temperatur + einheit + zwei + emissivität;
}

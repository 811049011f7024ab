#pragma once
// The table line of one record, as the table window, its printout and the text
// export show it: number, date, time of day, seconds after midnight,
// temperature and unit, emissivity. Dates, times and decimal separators follow
// the locale the caller gives (the program passes QLocale::system(), tests a
// fixed one), so a table and an export of the same file read alike.

#include <QDate>
#include <QLocale>
#include <QString>
#include <array>
#include <vector>

#include "core/files/StandardFormat.h"

// What a recorded temperature stands for: a reading, or one of the replies
// the cycle records in its place. Decided on the value rounded to a whole
// (halves to even): 7777 and 9999 wait, 8888 over range, 8000 light.
enum class Sonderwert { Keiner, Warten, Über, Licht };
Sonderwert SonderwertVon(float temperatur);
// " wait ", " over " or "light " (6 characters, as a temperature); empty for Keiner.
QLatin1StringView SonderwertText(Sonderwert wert);

// " °C" for the unit character 'C' (and anything else), " °F" for 'F'.
QString EinheitText(QChar einheit);

// The fields of one line, each as it stands in the table.
struct Tabellenzeile {
    QString nummer;       // right-aligned in 11
    QString datum;        // start date plus day offset, the locale's short date
    QString zeit;         // the time of day in whole seconds, the locale's time format with seconds
    QString sekunden;     // "####0.000" right-aligned in 9
    QString temperatur;   // " wait ", " over ", "light ", or "###0.0" right-aligned in 6
    QString einheit;      // " °C" or " °F", written directly behind the temperature
    QString emissivität;  // "0.950", or "1.050 (K)" for a ratio code

    // The fields joined by two blanks, the unit directly behind the temperature.
    QString text() const;
};

// The locale's pieces, taken once: the table builds many lines with them.
class Tabellenformat {
public:
    explicit Tabellenformat(const QLocale& locale);

    const QLocale& locale() const { return locale_; }
    QChar dezimal() const { return dezimal_; }
    // The locale's short time format with the seconds added behind the minutes
    // where it has none, and without a time-zone name: "h:mm:ss AP" in the
    // United States, "HH:mm:ss" in Germany.
    const QString& zeitformat() const { return zeitformat_; }
    // The fields as they stand in a line, once per day offset and per second
    // formatted and then copied.
    const QString& datumText(const QDate& start, int tag) const;
    const QString& zeitText(qint32 zeitMs) const;

    static QString nummer(qint64 n);
    QString datum(const QDate& start, int tag) const;
    // Empty for a time outside the day (a damaged record); the seconds field
    // still shows the number.
    QString zeit(qint32 zeitMs) const;
    QString sekunden(qint32 zeitMs) const;
    QString temperatur(float wert) const;
    QString emissivität(int code) const;

    // Record n of a device whose header gives the start date and the unit text.
    Tabellenzeile zeile(qint64 n, const Datensatz& satz, const QDate& start, const QString& einheit) const;

    // The same fields appended to a line being built, for the export that
    // writes millions: dates and times are formatted once per day offset and
    // per second and then copied.
    void datumAnhängen(QString& ziel, const QDate& start, int tag) const;
    void zeitAnhängen(QString& ziel, qint32 zeitMs) const;
    void sekundenAnhängen(QString& ziel, qint32 zeitMs) const;
    void temperaturAnhängen(QString& ziel, float wert) const;
    void emissivitätAnhängen(QString& ziel, int code) const;

private:
    // Digits from zahlentext, the locale's separator for its ".".
    void zahlAnhängen(QString& ziel, const char* anfang, const char* ende) const;

    QLocale locale_;
    QChar dezimal_;
    QString zeitformat_;
    mutable QDate datenStart_;
    mutable std::array<QString, 256> daten_;  // by day offset, for datenStart_
    mutable std::vector<QString> zeiten_;     // by second of the day
    mutable QString fremd_;
};

// The locale's decimal separator as one character.
QChar Dezimalzeichen(const QLocale& locale);
// A count grouped by the locale's thousands separator, as "##,###,###,##0"
// means: 12,345 in English, 12.345 in German. Every count a window or an
// export shows is written so.
QString Anzahltext(qint64 anzahl, const QLocale& locale);
// See Tabellenformat::zeitformat().
QString ZeitformatMitSekunden(const QLocale& locale);
// The same for a time format in Qt's notation ("h:mm AP" gives "h:mm:ss AP").
QString ZeitformatMitSekunden(const QString& kurzformat);

// One line at a time, for callers that build few.
inline Tabellenzeile TabellenzeileBilden(qint64 n, const Datensatz& satz, const QDate& start, const QString& einheit,
                                         const QLocale& locale) {
    return Tabellenformat(locale).zeile(n, satz, start, einheit);
}

// calorvue-cli stats: the statistics of a measurement or a time range of it,
// per device, as the evaluation graph's panel shows them.

#include <QFileInfo>
#include <QLocale>

#include "cli/Argumente.h"
#include "cli/Commands.h"
#include "cli/Zeitbereich.h"
#include "core/base/Catalogue.h"
#include "core/files/Auswertgraph.h"
#include "core/files/Auswertindex.h"
#include "core/files/Auswertstatistik.h"
#include "core/files/Messdatei.h"
#include "core/files/Tabellenzeile.h"

namespace {

const QString Aufruf = QStringLiteral("usage: calorvue-cli stats FILE [--from TIME] [--to TIME] [--above TEMP] [--csv]");

// schwelle is optional so that a threshold of 0 differs from none.
struct Auftrag {
    QString datei;
    Zeitbereich bereich;
    std::optional<double> schwelle;
    bool csv = false;
};

// The time range is read first, from a copy of the list, because the option table below has no
// entry for --from and --to. The handlers write into a by reference, so it must outlive optionen.
std::optional<Auftrag> Lesen(QStringList argumente) {
    Auftrag a;
    if (!ZeitbereichNehmen(argumente, a.bereich)) return std::nullopt;
    Argumente optionen;
    optionen.schalter(QStringLiteral("--csv"), [&a] { a.csv = true; });
    optionen.wert(QStringLiteral("--above"), [&a](const std::optional<QString>& wert) {
        // A decimal comma reads as a point, as in the program's entries.
        QString text = wert.value_or(QString());
        bool ok = false;
        // The replacement changes text in place: "1450,5" reads as 1450.5, while "1.450,5" turns
        // into "1.450.5" and is refused. A missing value is an empty text and fails here too.
        const double schwelle = text.replace(u',', u'.').toDouble(&ok);
        if (!ok) {
            Fehlerausgabe(QStringLiteral("--above needs a temperature: 1450 or 1450.5"));
            return false;
        }
        a.schwelle = schwelle;
        return true;
    });
    if (!optionen.lesen(argumente, {&a.datei}, Aufruf)) return std::nullopt;
    return a;
}

// A number with the decimal sign given.
QString Zahl(double wert, int stellen, QChar dezimal) {
    // QString::number writes a point in any locale and groups no thousands, so the replacement
    // meets one character at most: 1450.5 with two places and a comma gives "1450,50".
    QString text = QString::number(wert, 'f', stellen);
    if (dezimal != u'.') text.replace(u'.', dezimal);
    return text;
}

// Prints one device's block for people to read, with the decimal sign and unit handed in. Devices
// count from 1 and index the array directly.
void Text(const Bereichsstatistik& s, const QDate& start, const QString& einheit, int gerät, QChar dezimal) {
    const Gerätestatistik& g = s.gerät[size_t(gerät)];
    Ausgabe(QStringLiteral("device %1").arg(gerät));
    Ausgabe(QStringLiteral("  values:             %1").arg(g.werte));
    // Without values there are no extremes, mean or deviation to show, so these lines are left out
    // rather than printed as zeros.
    if (g.werte > 0) {
        Ausgabe(QStringLiteral("  lowest:             %1%2 at %3").arg(Zahl(g.tiefst, 1, dezimal), einheit, IsoZeit(start, g.tiefstZeit)));
        Ausgabe(QStringLiteral("  highest:            %1%2 at %3").arg(Zahl(g.höchst, 1, dezimal), einheit, IsoZeit(start, g.höchstZeit)));
        Ausgabe(QStringLiteral("  mean:               %1%2").arg(Zahl(g.mittel, 2, dezimal), einheit));
        Ausgabe(QStringLiteral("  standard deviation: %1%2").arg(Zahl(g.standardabweichung(), 2, dezimal), einheit));
    }
    // This asks for records, not values: a device that sent nothing but codes still has a first
    // and a last time.
    if (g.sätze > 0)
        Ausgabe(QStringLiteral("  span:               %1 (%2 s) from %3 to %4")
                    .arg(Dauertext(g.spanneMs()), Zahl(g.spanneMs() / 1000.0, 3, dezimal), IsoZeit(start, g.ersteZeit),
                         IsoZeit(start, g.letzteZeit)));
    // Tests whether a threshold was given, not its value, so "--above 0" prints this line too.
    if (s.schwelle)
        Ausgabe(QStringLiteral("  above %1%2: %3 (%4 s)")
                    .arg(Zahl(*s.schwelle, 1, dezimal), einheit, Dauertext(g.überMs), Zahl(g.überMs / 1000.0, 3, dezimal)));
    QStringList codes;
    for (const Wertart art : {Wertart::Über, Wertart::Warten, Wertart::Licht, Wertart::Fehler1, Wertart::Fehler2})
        codes << QStringLiteral("%1 %2").arg(WertartCode(art)).arg(g.arten[size_t(art)]);
    // The remaining codes are added apart from the loop because their label comes from the
    // catalogue and not from WertartCode.
    codes << QStringLiteral("%1 %2").arg(T(Tx::CodeSonstig)).arg(g.arten[size_t(Wertart::Sonstig)]);
    Ausgabe(QStringLiteral("  codes:              %1").arg(codes.join(QStringLiteral(", "))));
    // Gaps in the stamps (a line or device away) and records that mark one.
    Ausgabe(QStringLiteral("  gaps:               %1 (%2, %3 s without readings)")
                .arg(g.lücken())
                .arg(Dauertext(g.lückenMs), Zahl(g.lückenMs / 1000.0, 3, dezimal)));
}

// One row per device, for spreadsheets and scripts: the same in every locale.
void Csv(const Bereichsstatistik& s, const QDate& start, QChar einheit, int gerät) {
    const Gerätestatistik& g = s.gerät[size_t(gerät)];
    // Cells with nothing to report stay empty instead of holding 0, so a script can tell no
    // reading from a reading of 0, and the number of columns stays the same.
    const bool werte = g.werte > 0;
    // The cells follow the header line in StatsBefehl: 14 here, five codes and three at the end
    // make its 22 columns. A change to one needs the same change to the other. No cell is quoted,
    // which works because the numbers are written with a point and so hold no comma.
    QStringList zeile{QString::number(gerät),
                      QString(einheit),
                      QString::number(g.werte),
                      werte ? Zahl(g.tiefst, 1, u'.') : QString(),
                      werte ? IsoZeit(start, g.tiefstZeit) : QString(),
                      werte ? Zahl(g.höchst, 1, u'.') : QString(),
                      werte ? IsoZeit(start, g.höchstZeit) : QString(),
                      werte ? Zahl(g.mittel, 3, u'.') : QString(),
                      werte ? Zahl(g.standardabweichung(), 3, u'.') : QString(),
                      g.sätze ? IsoZeit(start, g.ersteZeit) : QString(),
                      g.sätze ? IsoZeit(start, g.letzteZeit) : QString(),
                      Zahl(g.spanneMs() / 1000.0, 3, u'.'),
                      s.schwelle ? Zahl(*s.schwelle, 1, u'.') : QString(),
                      s.schwelle ? Zahl(g.überMs / 1000.0, 3, u'.') : QString()};
    // The order must match over, wait, pilt, err1 and err2 in the header.
    for (const Wertart art : {Wertart::Über, Wertart::Warten, Wertart::Licht, Wertart::Fehler1, Wertart::Fehler2})
        zeile << QString::number(g.arten[size_t(art)]);
    // The other codes come last, after the gaps, unlike in the text form where they follow the
    // named codes.
    zeile << QString::number(g.lücken()) << Zahl(g.lückenMs / 1000.0, 3, u'.') << QString::number(g.arten[size_t(Wertart::Sonstig)]);
    Ausgabe(zeile.join(u','));
}

}  // namespace

// Refused arguments, an unreadable file or a bad range end with 2 before anything goes to standard
// output.
int StatsBefehl(const QStringList& argumente) {
    const std::optional<Auftrag> a = Lesen(argumente);
    if (!a) return 2;
    Messdatei datei;
    if (!MessdateiLesbar(datei, a->datei)) return 2;
    Auswertgraph graph;
    // The time above the threshold is counted in the pass that builds the index.
    graph.laden(datei, {}, Vorgriff{0, 0, a->schwelle});
    qint64 von = 0, bis = 0;
    // Needs the loaded graph, so it comes after laden. An end that was not given comes back as
    // ZeitOffen with its sign, and the range line below relies on that.
    if (!BereichLesen(a->bereich, datei, graph, von, bis)) return 2;
    // The index is dereferenced without a test, so laden must have run before. The threshold is
    // the same one that was handed to laden.
    const Bereichsstatistik s = StatistikRechnen(datei, *graph.index(), von, bis, a->schwelle);
    const QDate start = datei.beginn().date();
    if (a->csv) {
        Ausgabe(QStringLiteral("device,unit,values,lowest,lowest_time,highest,highest_time,mean,std_dev,first_time,last_time,"
                               "span_s,threshold,above_s,over,wait,pilt,err1,err2,gaps,gap_s,other"));
        // A unit other than F is written as C, so the column holds one of two letters.
        for (int i = 1; i <= s.geräte; ++i) Csv(s, start, datei.kopf(i).einheit == u'F' ? u'F' : u'C', i);
    } else {
        // The system's decimal sign is for the text form alone; the CSV rows keep the point.
        const QChar dezimal = Dezimalzeichen(QLocale::system());
        Ausgabe(QStringLiteral("file:  %1").arg(QFileInfo(a->datei).fileName()));
        // The wording depends on the options as typed, and an end left open is named in words:
        // with --to alone the line reads "the start to" and the time.
        Ausgabe(QStringLiteral("range: %1").arg(a->bereich.von.isEmpty() && a->bereich.bis.isEmpty()
                                                    ? QStringLiteral("the whole measurement")
                                                    : QStringLiteral("%1 to %2").arg(
                                                          von == -ZeitOffen ? QStringLiteral("the start") : IsoZeit(start, von),
                                                          bis == ZeitOffen ? QStringLiteral("the end") : IsoZeit(start, bis))));
        for (int i = 1; i <= s.geräte; ++i) Text(s, start, EinheitText(datei.kopf(i).einheit), i, dezimal);
    }
    // The statistics are printed even for a damaged file; the damage is passed on here for the
    // exit code.
    return Leseergebnis(datei, datei.schaden() != Messdatei::Schaden::Keiner);
}

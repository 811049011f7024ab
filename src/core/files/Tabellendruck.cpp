/*
 * Turns the header and a range of records of one device into pages of text lines. The header texts
 * come first, then the two bold title lines, then one line per record read from the file, with a
 * line counter deciding where pages break. The first and last row numbers in the result follow
 * what was really read.
 */
#include "core/files/Tabellendruck.h"

#include "core/base/Catalogue.h"
#include "core/files/Ausgabekopf.h"
#include "core/files/Tabellenzeile.h"

namespace {

// The header takes the lines up to 20, and a new page starts once the count
// passes 70, at 5 after its two empty lines.
constexpr int KopfZeilen = 20;
constexpr int SeitenEnde = 70;
constexpr int SeitenAnfang = 5;

}  // namespace

Tabellendruck TabellendruckBilden(const Messdatei& datei, int gerät, const QString& pfad, qint64 von, qint64 bis,
                                  const QLocale& locale) {
    const Ausgabekopf kopf = AusgabekopfLesen(datei, gerät, locale);
    const Dateikopf& k = kopf.texte;
    Tabellendruck druck;
    // The lambda below appends to the last page, so a page must exist before its first call.
    druck.seiten.emplaceBack();
    auto zeile = [&druck](const QString& text, bool fett = false) { druck.seiten.last().append({text, fett}); };
    const QString rand(10, u' ');
    const QString leer;

    zeile(leer);
    zeile(leer);
    zeile(rand + pfad);
    zeile(leer);
    zeile(leer);
    zeile(rand + T(Tx::DruckGeraet) + u' ' + QString::number(gerät));
    zeile(rand + T(Tx::DruckAnzahl) + u' ' + QString::number(k.anzahl) + u' ');
    zeile(rand + T(Tx::DruckStart) + k.startDatum + QStringLiteral("  ") + k.startZeit);
    zeile(rand + T(Tx::DruckStop) + k.endDatum + QStringLiteral("  ") + k.endZeit);
    zeile(leer);
    zeile(rand + T(Tx::DruckMin) + k.tiefst + kopf.einheit);
    zeile(rand + T(Tx::DruckMax) + k.höchst + kopf.einheit);
    zeile(leer);
    zeile(rand + T(Tx::DruckAdresse) + k.adresse);
    zeile(rand + T(Tx::DruckT90) + k.t90);
    zeile(rand + T(Tx::DruckTcl) + k.tcl);
    zeile(rand);
    zeile(leer);
    zeile(QString(40, u' ') + T(Tx::TitelSekunden), true);
    zeile(QString(13, u' ') + QStringLiteral("No.  ") + T(Tx::TitelDatum) + QStringLiteral("  ") + T(Tx::TitelZeit) +
              QStringLiteral("    ") + T(Tx::TitelNach0) + QStringLiteral("  Temp.     Emi"),
          true);

    druck.erste = std::max<qint64>(von, 1);
    druck.letzte = std::min(bis, k.anzahl);
    const Tabellenformat format(locale);
    const int geräte = datei.geräte();
    int zähler = KopfZeilen;
    for (qint64 n = druck.erste; n <= druck.letzte; ++n) {
        const std::optional<Datensatz> satz = datei.wert(geräte, gerät, n);
        if (!satz) {
            // A record that yields no value ends the table; the range then closes at the row
            // before it, and is empty if the very first one fails.
            druck.letzte = n - 1;
            break;
        }
        zeile(QString(5, u' ') + format.zeile(n, *satz, kopf.startDatum, kopf.einheit).text());
        // Counting from 20, row 51 brings the count to 71 and breaks the page; from 5 it takes 66
        // rows. The second condition avoids an empty page after the last row.
        if (++zähler > SeitenEnde && n < druck.letzte) {
            druck.seiten.emplaceBack();
            zeile(leer);
            zeile(leer);
            zähler = SeitenAnfang;
        }
    }
    return druck;
}

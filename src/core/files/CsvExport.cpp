#include "core/files/CsvExport.h"

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/base/Arith.h"
#include "core/files/Ausgabekopf.h"
#include "core/files/Exportpuffer.h"
#include "core/files/StandardFormat.h"
#include "core/files/Tabellenzeile.h"
#include "core/files/Wertart.h"
#include "core/files/Zahlentext.h"

namespace {



char* ZweiStellen(char* p, qint64 wert) {
    *p++ = char('0' + wert / 10);
    *p++ = char('0' + wert % 10);
    return p;
}

// "yyyy-MM-ddTHH:mm:ss.zzz" of the start day plus the offset; dates are
// taken from a table by day, so that a row costs no calendar arithmetic.
class Zeitstempel {
public:
    explicit Zeitstempel(const QDate& start) : start_(start) {}

    char* schreiben(char* p, int tag, qint32 zeitMs) {
        if (!start_.isValid()) return p;
        // A time outside the day (a damaged record) moves to its own day.
        qint64 ms = zeitMs;
        qint64 tage = tag + ms / q12::TagMs;
        ms %= q12::TagMs;
        if (ms < 0) {
            ms += q12::TagMs;
            --tage;
        }
        const QByteArray d = datum(tage);
        std::memcpy(p, d.constData(), size_t(d.size()));
        p += d.size();
        *p++ = 'T';
        p = ZweiStellen(p, ms / 3600000);
        *p++ = ':';
        p = ZweiStellen(p, ms / 60000 % 60);
        *p++ = ':';
        p = ZweiStellen(p, ms / 1000 % 60);
        *p++ = '.';
        *p++ = char('0' + ms % 1000 / 100);
        return ZweiStellen(p, ms % 100);
    }

private:
    QByteArray datum(qint64 tage) {
        if (tage >= 0 && tage < qint64(daten_.size())) {
            QByteArray& text = daten_[size_t(tage)];
            if (text.isNull()) text = start_.addDays(tage).toString(Qt::ISODate).toLatin1();
            return text;
        }
        return start_.addDays(tage).toString(Qt::ISODate).toLatin1();
    }

    QDate start_;
    std::array<QByteArray, 258> daten_;
};

char* Kopieren(char* p, QLatin1StringView text) {
    if (text.isEmpty()) return p;  // an empty view may hold no pointer at all
    std::memcpy(p, text.data(), size_t(text.size()));
    return p + text.size();
}

// One row without its newline; 128 characters are room enough. A code given
// stands for the temperature.
char* ZeileSchreiben(char* p, Zeitstempel& zeit, int gerät, char einheit, const Datensatz& satz,
                     QLatin1StringView anstatt = {}) {
    p = zeit.schreiben(p, satz.tag, satz.zeitMs);
    *p++ = ',';
    *p++ = char('0' + gerät);
    *p++ = ',';
    // The temperature column holds temperatures (and a gap's value); a code
    // goes to the code column, by name, or another by its value.
    const Wertart art = WertartVon(satz.temperatur);
    const QLatin1StringView code = anstatt.isEmpty() ? WertartCode(art) : anstatt;
    const bool zahl = code.isEmpty() && art != Wertart::Sonstig && zahlentext::Zehntelbar(satz.temperatur);
    if (zahl) p = zahlentext::Zehntel(p, satz.temperatur);
    *p++ = ',';
    *p++ = einheit;
    *p++ = ',';
    if (satz.emissivität <= 2000) p = zahlentext::Festkomma(p, satz.emissivität, 3);
    *p++ = ',';
    if (satz.emissivität > 2000) p = zahlentext::Festkomma(p, satz.emissivität - 2000, 3);
    *p++ = ',';
    if (!code.isEmpty() || zahl) return Kopieren(p, code);
    // Another code (7100, 3.4e38 of a damaged file), or what no tenth shows
    // (NaN): the code column names it as the table and the text export show it.
    return Kopieren(p, QLatin1StringView(arith::Format(satz.temperatur, QStringLiteral("###0.0")).toLatin1()));
}

}  // namespace

const char* const CsvKopfzeile = "time,device,temperature,unit,emissivity,k_factor,code";

QByteArray CsvZeile(const QDate& start, int gerät, const Datensatz& satz, bool fahrenheit, QLatin1StringView code) {
    Zeitstempel zeit(start);
    char zeile[160];
    const char* ende = ZeileSchreiben(zeile, zeit, gerät, fahrenheit ? 'F' : 'C', satz, code.left(16));
    return QByteArray(zeile, ende - zeile);
}

ExportErgebnis CsvExportSchreiben(const Messdatei& datei, QIODevice& ziel, const Exportfortschritt& fortschritt,
                                  QString* fehler) {
    Exportpuffer puffer(ziel);
    puffer.anhängen(QByteArray(CsvKopfzeile) + '\n');
    const int geräte = datei.geräte();
    const qint64 anzahl = datei.vorhanden();
    Exportzähler zähler(fortschritt, 1);
    ExportErgebnis ergebnis = ExportErgebnis::Fertig;
    struct Gerät {
        Zeitstempel zeit;
        char einheit;
    };
    std::vector<Gerät> kopf;
    for (int g = 1; g <= geräte; ++g)
        kopf.push_back({Zeitstempel(AusgabekopfLesen(datei, g, QLocale::c()).startDatum),
                        datei.kopf(g).einheit == u'F' ? 'F' : 'C'});
    // The rows in time order: the devices of a time step one after the other.
    datei.schritteLesen(geräte, 1, anzahl, [&](qint64 n, const char* daten) {
        if (!zähler.wert(1, n, anzahl)) {
            ergebnis = ExportErgebnis::Abgebrochen;
            return false;
        }
        for (int g = 1; g <= geräte; ++g) {
            const Datensatz satz = Messdatei::satzAus(daten + q12::Satzlänge * (g - 1));
            char* p = ZeileSchreiben(puffer.platz(128), kopf[g - 1].zeit, g, kopf[g - 1].einheit, satz);
            *p++ = '\n';
            puffer.gefüllt(p);
        }
        return puffer.fehlerfrei();
    });
    if (!puffer.abschließen()) {
        if (fehler) *fehler = puffer.fehler();
        return ExportErgebnis::Schreibfehler;
    }
    return ergebnis;
}

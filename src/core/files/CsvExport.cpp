#include "core/files/CsvExport.h"

#include <QDateTime>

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

}  // namespace

// "yyyy-MM-ddTHH:mm:ss.zzz+hh:mm" of the start day plus the day offset, and
// the offset of local time from UTC; dates are taken from a table by day,
// the text up to the milliseconds is made once a second and the offset
// looked up once an hour, so that a row costs no calendar or time zone
// arithmetic.
class CsvZeitstempel {
public:
    explicit CsvZeitstempel(const QDate& start) : start_(start) {}

    // Writes up to 32 bytes beyond what it returns.
    char* schreiben(char* p, int tag, qint32 zeitMs) {
        if (!start_.isValid()) return p;
        // Within the day: the second and the milliseconds in 32 bits.
        if (zeitMs >= 0 && zeitMs < q12::TagMs && länge_ > 0) {
            const quint32 ms = quint32(zeitMs), sekunde = ms / 1000;
            if (qint64(tag) * 86400 + sekunde == sekundeVon_) {
                std::memcpy(p, text_, sizeof text_);
                return versatzAnhängen(zahlentext::DreiStellen(p + länge_, ms - sekunde * 1000));
            }
        }
        // A time outside the day (a damaged record) moves to its own day.
        qint64 ms = zeitMs;
        qint64 tage = tag + ms / q12::TagMs;
        ms %= q12::TagMs;
        if (ms < 0) {
            ms += q12::TagMs;
            --tage;
        }
        const qint64 sekunde = tage * 86400 + ms / 1000;
        versatzSetzen(tage, ms);
        if (sekunde != sekundeVon_ || länge_ == 0) {
            // The date only when the day changes.
            if (tage != tagVon_ || länge_ == 0) {
                const QByteArray& d = datum(tage);
                // A date of a year beyond four digits: written as it is.
                if (d.size() > 18) {
                    std::memcpy(p, d.constData(), size_t(d.size()));
                    länge_ = 0;
                    return versatzAnhängen(uhrzeit(p + d.size(), ms));
                }
                std::memcpy(text_, d.constData(), size_t(d.size()));
                datumLänge_ = int(d.size());
                tagVon_ = tage;
            }
            länge_ = int(uhrzeit(text_ + datumLänge_, ms / 1000 * 1000) - 3 - text_);
            sekundeVon_ = sekunde;
        }
        std::memcpy(p, text_, sizeof text_);
        return versatzAnhängen(zahlentext::DreiStellen(p + länge_, unsigned(ms % 1000)));
    }

private:
    // "THH:mm:ss.zzz"
    static char* uhrzeit(char* p, qint64 ms) {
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

    // The offset from UTC at the hour of the day offset, looked up when the
    // hour changes.
    void versatzSetzen(qint64 tage, qint64 ms) {
        const qint64 stunde = tage * 24 + ms / 3600000;
        if (stunde == versatzStunde_) return;
        const QByteArray v = UtcVersatz(start_.addDays(tage), int(ms / 3600000));
        std::memcpy(versatz_, v.constData(), sizeof versatz_);
        versatzStunde_ = stunde;
    }
    char* versatzAnhängen(char* p) const {
        std::memcpy(p, versatz_, sizeof versatz_);
        return p + sizeof versatz_;
    }

    const QByteArray& datum(qint64 tage) {
        if (tage >= 0 && tage < qint64(daten_.size())) {
            QByteArray& text = daten_[size_t(tage)];
            if (text.isNull()) text = start_.addDays(tage).toString(Qt::ISODate).toLatin1();
            return text;
        }
        fremd_ = start_.addDays(tage).toString(Qt::ISODate).toLatin1();
        return fremd_;
    }

    QDate start_;
    std::array<QByteArray, 258> daten_;
    QByteArray fremd_;
    char text_[32] = {};   // up to the milliseconds' "."
    int länge_ = 0, datumLänge_ = 0;
    qint64 sekundeVon_ = 0, tagVon_ = 0;
    char versatz_[6] = {};       // "+01:00"
    qint64 versatzStunde_ = -1;  // day offset × 24 + hour of versatz_
};

namespace {

// A code in thousandths "0.000"; below 10,000 from the table.
char* Tausendstel(char* p, int wert) {
    if (wert < 0 || wert >= 10000) return zahlentext::Festkomma(p, wert, 3);
    p[0] = char('0' + wert / 1000);
    p[1] = '.';
    return zahlentext::DreiStellen(p + 2, unsigned(wert % 1000));
}

char* Kopieren(char* p, QLatin1StringView text) {
    if (text.isEmpty()) return p;  // an empty view may hold no pointer at all
    std::memcpy(p, text.data(), size_t(text.size()));
    return p + text.size();
}

// One row without its newline; 128 characters are room enough, what the
// fixed copies write beyond its end included. A code given stands for the
// temperature.
char* ZeileSchreiben(char* p, CsvZeitstempel& zeit, int gerät, char einheit, const Datensatz& satz,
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
    if (satz.emissivität <= 2000) p = Tausendstel(p, satz.emissivität);
    *p++ = ',';
    if (satz.emissivität > 2000) p = Tausendstel(p, satz.emissivität - 2000);
    *p++ = ',';
    if (!code.isEmpty() || zahl) return Kopieren(p, code);
    // Another code (7100, 3.4e38 of a damaged file), or what no tenth shows
    // (NaN): the code column names it as the table and the text export show it.
    return Kopieren(p, QLatin1StringView(arith::Format(satz.temperatur, QStringLiteral("###0.0")).toLatin1()));
}

}  // namespace

const char* const CsvKopfzeile = "time,device,temperature,unit,emissivity,k_factor,code";

QByteArray UtcVersatz(const QDate& tag, int stunde) {
    // A reading at a time (the logger, the network) asks for the same hour
    // again and again: the last answer is kept, per thread.
    thread_local QDate letzterTag;
    thread_local int letzteStunde = -1;
    thread_local QByteArray letzter;
    if (tag == letzterTag && stunde == letzteStunde) return letzter;
    // Changes of the offset fall on whole hours wherever clocks change: the
    // middle of the hour is on the right side of it.
    const int sekunden = QDateTime(tag, QTime(stunde, 30)).offsetFromUtc();
    const int minuten = std::abs(sekunden) / 60;
    const char v[6] = {sekunden < 0 ? '-' : '+', char('0' + minuten / 600), char('0' + minuten / 60 % 10), ':',
                       char('0' + minuten % 60 / 10), char('0' + minuten % 10)};
    letzterTag = tag;
    letzteStunde = stunde;
    letzter = QByteArray(v, 6);
    return letzter;
}

QByteArray CsvZeile(const QDate& start, int gerät, const Datensatz& satz, bool fahrenheit, QLatin1StringView code) {
    CsvZeilen zeilen(start);
    return zeilen.zeile(gerät, satz, fahrenheit, code).toByteArray();
}

CsvZeilen::CsvZeilen(const QDate& start) : start_(start), zeit_(std::make_unique<CsvZeitstempel>(start)) {}

CsvZeilen::~CsvZeilen() = default;

QByteArrayView CsvZeilen::zeile(int gerät, const Datensatz& satz, bool fahrenheit, QLatin1StringView code) {
    const char* ende = ZeileSchreiben(puffer_, *zeit_, gerät, fahrenheit ? 'F' : 'C', satz, code.left(16));
    return QByteArrayView(puffer_, ende - puffer_);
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
        CsvZeitstempel zeit;
        char einheit;
    };
    std::vector<Gerät> kopf;
    for (int g = 1; g <= geräte; ++g)
        kopf.push_back({CsvZeitstempel(AusgabekopfLesen(datei, g, QLocale::c()).startDatum),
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

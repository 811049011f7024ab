#include "core/files/Textexport.h"

#include "core/base/Catalogue.h"
#include "core/files/Ausgabekopf.h"
#include "core/files/Exportpuffer.h"
#include "core/files/Tabellenzeile.h"
#include "core/base/Windows1252.h"
#include "core/files/Zahlentext.h"
#include "core/files/Zeitschablone.h"

#include <array>
#include <cstring>
#include <vector>

namespace {

const QChar Tab = u'\t';

// Room a line needs beside its unit: the number, the piece of the second,
// the fields and what the fixed copies write beyond them.
constexpr qsizetype Zeilenplatz = 256;

QByteArray Bytes(QStringView text) {
    QByteArray b;
    Windows1252Anhängen(b, text);
    return b;
}

void Zeile(Exportpuffer& puffer, const QString& text) {
    puffer.anhängen(Bytes(text));
    puffer.anhängen("\r\n");
}

QString VierTabs(const QString& label, const QString& wert) { return QStringLiteral("\t\t\t\t") + label + Tab + wert; }

QString OhneVorneLeer(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ') ++i;
    return s.mid(i);
}

void KopfSchreiben(Exportpuffer& puffer, const Ausgabekopf& kopf, int gerät, const QLocale& locale) {
    const Dateikopf& k = kopf.texte;
    if (k.geräte == 2) Zeile(puffer, QStringLiteral("No:    \t") + QString::number(gerät));
    Zeile(puffer, VierTabs(T(Tx::ExportAnzahl), Anzahltext(k.anzahl, locale)));
    Zeile(puffer, VierTabs(T(Tx::ExportStart), k.startDatum + Tab + k.startZeit));
    Zeile(puffer, VierTabs(T(Tx::ExportStop), k.endDatum + Tab + k.endZeit));
    Zeile(puffer, VierTabs(QStringLiteral("AD=    "), k.adresse));
    Zeile(puffer, VierTabs(QStringLiteral("t90=   "), OhneVorneLeer(k.t90)));
    Zeile(puffer, VierTabs(QStringLiteral("tCL=   "), OhneVorneLeer(k.tcl)));
    Zeile(puffer, VierTabs(QStringLiteral("Min:   "), OhneVorneLeer(k.tiefst) + kopf.einheit));
    Zeile(puffer, VierTabs(QStringLiteral("Max:   "), OhneVorneLeer(k.höchst) + kopf.einheit));
    Zeile(puffer, QString(16, u' ') + Tab + QString(15, u' ') + Tab + QString(12, u' ') + Tab + T(Tx::TitelSekunden));
    Zeile(puffer, QString(13, u' ') + QStringLiteral("No.") + Tab + T(Tx::TitelDatum) + Tab + T(Tx::ExportTitelZeit) + Tab +
                      T(Tx::TitelNach0) + QStringLiteral("\tTemp.\t      \tEmi"));
}

// The value lines of one device, written as bytes: the table's fields
// (Tabellenzeile.h), dates and times encoded once per day and per second.
class Wertzeilen {
public:
    // The separator must encode to a single byte, so that dezimal() can swap it in place without
    // moving any text.
    Wertzeilen(const Tabellenformat& format, const QDate& start, const QString& einheit)
        : format_(format), start_(start), einheit_(Bytes(einheit)), dezimal_(Bytes(QString(format.dezimal())).at(0)) {}

    void schreiben(Exportpuffer& puffer, qint64 n, const Datensatz& satz) {
        const bool imStück = satz.zeitMs >= 0 && satz.zeitMs < 86400000 && sekundeSetzen(satz.tag, satz.zeitMs);
        // Room for the longest fields; the fixed copies below may write
        // beyond a field's end, the next field writes over it.
        char* p = puffer.platz(Zeilenplatz + einheit_.size() +
                               (imStück ? 0 : datumBytes(satz.tag).size() + zeitBytes(satz.zeitMs).size()));
        std::memset(p, ' ', 5);
        p = nummer(p + 5, n);
        *p++ = '\t';
        if (imStück) {
            // Date, time and the whole seconds change once a second: the
            // line copies them as one piece and writes the milliseconds.
            std::memcpy(p, sekunde_, sizeof sekunde_);
            p = zahlentext::DreiStellen(p + sekundeLänge_, unsigned(satz.zeitMs % 1000));
        } else {
            p = kopieren(p, datumBytes(satz.tag));
            *p++ = '\t';
            p = kopieren(p, zeitBytes(satz.zeitMs));
            *p++ = '\t';
            p = dezimal(p, sekunden(p, satz.zeitMs));
        }
        *p++ = '\t';
        const Sonderwert sonder = SonderwertVon(satz.temperatur);
        if (sonder != Sonderwert::Keiner) p = kopieren(p, SonderwertText(sonder));
        else if (zahlentext::Zehntelbar(satz.temperatur)) p = zahlentext::Zehntel(p, satz.temperatur, 6, dezimal_);
        else p = kopieren(p, Bytes(format_.temperatur(satz.temperatur)));
        *p++ = '\t';
        p = kopieren(p, einheit_);
        *p++ = '\t';
        const int code = satz.emissivität;
        p = tausendstel(p, code > 2000 ? code - 2000 : code);
        if (code > 2000) p = kopieren(p, QByteArrayView(" (K)"));
        *p++ = '\r';
        *p++ = '\n';
        puffer.gefüllt(p);
    }

private:
    // The numbers run up by one: the next one's text is counted on from the
    // last one's right after it is copied, so that copying it a line later
    // finds it settled in memory; divided only when a number does not follow.
    char* nummer(char* p, qint64 n) {
        if (n != nächste_) {
            if (zahlentext::Festkomma(nummer_, n, 0, 11) != nummer_ + 11) {
                nächste_ = -2;
                return zahlentext::Festkomma(p, n, 0, 11);
            }
        }
        std::memcpy(p, nummer_, 11);
        nächste_ = -2;
        if (nummer_[0] == ' ') {
            int i = 10;
            while (nummer_[i] == '9') nummer_[i--] = '0';
            nummer_[i] = nummer_[i] == ' ' ? '1' : char(nummer_[i] + 1);
            nächste_ = n + 1;
        }
        return p + 11;
    }

    // The seconds after midnight "####0.000" in 9: within a day five places
    // and three decimals, digit by digit from fixed divisors.
    static char* sekunden(char* p, qint32 ms) {
        if (ms < 0 || ms >= 86400000) return zahlentext::Festkomma(p, ms, 3, 9);
        const quint32 s = quint32(ms) / 1000, rest = quint32(ms) % 1000;
        const char ziffern[5] = {char('0' + s / 10000), char('0' + s / 1000 % 10), char('0' + s / 100 % 10), char('0' + s / 10 % 10),
                                 char('0' + s % 10)};
        int k = 0;
        while (k < 4 && ziffern[k] == '0') p[k++] = ' ';
        for (; k < 5; ++k) p[k] = ziffern[k];
        p[5] = '.';
        p[6] = char('0' + rest / 100);
        p[7] = char('0' + rest / 10 % 10);
        p[8] = char('0' + rest % 10);
        return p + 9;
    }
    // A code in thousandths "0.000": below 10,000 one place and three decimals.
    char* tausendstel(char* p, int wert) const {
        if (wert < 0 || wert >= 10000) return dezimal(p, zahlentext::Festkomma(p, wert, 3));
        p[0] = char('0' + wert / 1000);
        p[1] = dezimal_;
        return zahlentext::DreiStellen(p + 2, unsigned(wert % 1000));
    }

    // The piece of a line from the date to the whole seconds and the
    // decimal separator, for the second the time lies in; false when it
    // will not fit the piece.
    bool sekundeSetzen(int tag, qint32 zeitMs) {
        const qint64 schlüssel = qint64(tag) * 86400 + zeitMs / 1000;
        if (schlüssel == sekundeVon_) return true;
        const QByteArray& datum = datumBytes(tag);
        const qsizetype zeitLänge = schablone_.kann() ? Zeitschablone::Länge : zeitBytes(zeitMs).size();
        if (datum.size() + zeitLänge + 9 > qsizetype(sizeof sekunde_)) return false;
        char* p = kopieren(sekunde_, datum);
        *p++ = '\t';
        p = schablone_.kann() ? schablone_.schreiben(p, zeitMs) : kopieren(p, zeitBytes(zeitMs));
        *p++ = '\t';
        p = dezimal(p, sekunden(p, zeitMs / 1000 * 1000)) - 3;
        sekundeLänge_ = int(p - sekunde_);
        sekundeVon_ = schlüssel;
        return true;
    }

    static char* kopieren(char* p, QByteArrayView b) {
        if (b.isEmpty()) return p;  // an empty view may hold no pointer at all
        std::memcpy(p, b.data(), size_t(b.size()));
        return p + b.size();
    }
    static char* kopieren(char* p, QLatin1StringView b) { return kopieren(p, QByteArrayView(b.data(), b.size())); }
    // The locale's separator for the "." of the number written from anfang to ende.
    char* dezimal(char* anfang, char* ende) const {
        if (dezimal_ != '.')
            for (char* c = anfang; c != ende; ++c)
                if (*c == '.') *c = dezimal_;
        return ende;
    }

    const QByteArray& datumBytes(int tag) {
        // The mask keeps the index inside the array; a null entry is not encoded yet. Entries
        // belong to start_, so each device needs its own Wertzeilen.
        QByteArray& b = daten_[size_t(tag) & 255];
        if (b.isNull()) b = Bytes(format_.datumText(start_, tag));
        return b;
    }
    const QByteArray& zeitBytes(qint32 zeitMs) {
        static const QByteArray leer("");
        if (zeitMs < 0 || zeitMs >= 86400000) return leer;
        // Allocated only at the first valid time, one entry per second: 3723456 ms uses entry
        // 3723.
        if (zeiten_.empty()) zeiten_.resize(86400);
        QByteArray& b = zeiten_[size_t(zeitMs / 1000)];
        if (b.isNull()) b = Bytes(format_.zeitText(zeitMs));
        return b;
    }

    const Tabellenformat& format_;
    QDate start_;
    QByteArray einheit_;
    char dezimal_;
    char nummer_[zahlentext::Höchstlänge] = {};
    qint64 nächste_ = -2;  // the number nummer_ holds, or -2
    Zeitschablone schablone_{format_};
    char sekunde_[96] = {};
    int sekundeLänge_ = 0;
    qint64 sekundeVon_ = -1;   // day × 86400 + second of sekunde_, or -1
    std::array<QByteArray, 256> daten_;
    std::vector<QByteArray> zeiten_;
};

}  // namespace

ExportErgebnis TextExportSchreiben(const Messdatei& datei, QIODevice& ziel, const QLocale& locale,
                                   const Exportfortschritt& fortschritt, QString* fehler, qint64* werte) {
    qint64 geschrieben = 0;
    Exportpuffer puffer(ziel);
    const Tabellenformat format(locale);
    const int geräte = datei.geräte();
    const qint64 anzahl = datei.vorhanden();
    Exportzähler zähler(fortschritt, geräte);
    ExportErgebnis ergebnis = ExportErgebnis::Fertig;
    for (int gerät = 1; gerät <= geräte && ergebnis == ExportErgebnis::Fertig; ++gerät) {
        const Ausgabekopf kopf = AusgabekopfLesen(datei, gerät, locale);
        KopfSchreiben(puffer, kopf, gerät, locale);
        Wertzeilen zeilen(format, kopf.startDatum, kopf.einheit);
        datei.schritteLesen(geräte, 1, anzahl, [&](qint64 n, const char* daten) {
            if (!zähler.wert(gerät, n, anzahl)) {
                ergebnis = ExportErgebnis::Abgebrochen;
                return false;
            }
            zeilen.schreiben(puffer, n, Messdatei::satzAus(daten + q12::Satzlänge * (gerät - 1)));
            ++geschrieben;
            return puffer.fehlerfrei();
        });
        if (!puffer.fehlerfrei()) break;
        if (ergebnis == ExportErgebnis::Fertig && geräte == 2) puffer.anhängen("\r\n");
    }
    if (werte) *werte = geschrieben;
    if (!puffer.abschließen()) {
        if (fehler) *fehler = puffer.fehler();
        return ExportErgebnis::Schreibfehler;
    }
    return ergebnis;
}

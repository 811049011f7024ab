/*
 * Converts a measurement in the older layout, a fixed header followed by a stream of values and
 * date marks, into the standard layout with fixed-length records. AltDateiUmwandeln checks the
 * paths, reads the source whole into memory and has AltUmwandeln build the new bytes; the target
 * is replaced only after that has succeeded. AltUmwandeln takes each device's header through
 * KopfLesenAlt, gathers its values in Satz lists and lets ZeitenVerteilen separate equal time
 * stamps before it writes the records. KopfLesenAlt also sets the global unit text G.DateiEinheit,
 * so a conversion changes it too.
 */
#include "core/files/OldFormat.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <vector>

#include "core/base/Arith.h"
#include "core/base/Catalogue.h"
#include "core/base/Global.h"
#include "core/base/WorkDir.h"
#include "core/files/Binary.h"
#include "core/files/DateCode.h"
#include "core/files/FileOps.h"

namespace {

namespace alt {
constexpr int StartDatum = 0, StartZeit = 10, EndDatum = 14, EndZeit = 24, Geräte = 28;
// These tables are indexed by the device number, 1 or 2; slot 0 is only a filler.
constexpr int Adresse[3] = {0, 29, 31};
constexpr int Emissivität[3] = {0, 33, 37};
constexpr int T90[3] = {0, 41, 47};
constexpr int Tcl[3] = {0, 53, 59};
constexpr int Einheit[3] = {0, 65, 69};
constexpr int Tiefst[3] = {0, 81, 85};
constexpr int Höchst[3] = {0, 89, 93};
constexpr int Anzahl[3] = {0, 97, 101};
constexpr int ErstesDatum = 106;
constexpr int Daten = 123;
// A value item has 9 bytes: the device digit, the temperature and the seconds of the day, 4 bytes
// each. A date mark has 36 bytes, with its date text from byte 19 on.
constexpr int Wertlänge = 9, Datumslänge = 36, DatumImEintrag = 19;
}  // namespace alt

QString Text(QByteArrayView d, qint64 off, int n) {
    // A field past the end comes out empty and one that crosses the end is shortened, so short
    // data needs no check by the caller.
    if (off >= d.size()) return {};
    return QString::fromLatin1(d.data() + off, int(std::min<qint64>(n, d.size() - off)));
}

QDate AltesDatum(const QString& text) { return QDate::fromString(text, QStringLiteral("MM-dd-yyyy")); }

QString DatumFürSprache(const QString& mmddyyyy) {
    // For languages 0 and 2 "03-25-1998" becomes "25.03.1998"; text that is not ten characters
    // long stays as it is.
    if ((G.Sprache == 0 || G.Sprache == 2) && mmddyyyy.size() == 10)
        return mmddyyyy.mid(3, 2) + u'.' + mmddyyyy.left(2) + u'.' + mmddyyyy.mid(6);
    return mmddyyyy;
}

// tag counts days from the file's reference date, zeitMs the milliseconds within that day.
struct Satz {
    int tag;
    float temperatur;
    qint64 zeitMs;
};

// Equal time stamps in a row (the old format kept whole seconds) are spread
// evenly up to the next stamp.
void ZeitenVerteilen(std::vector<Satz>& sätze) {
    // The step of the last run that was spread. A run at the very end has no next stamp to aim at
    // and takes this step; while it is still 0, such a run keeps its equal stamps.
    qint64 letzterSchritt = 0;
    size_t i = 0;
    while (i < sätze.size()) {
        size_t ende = i;
        while (ende + 1 < sätze.size() && sätze[ende + 1].zeitMs == sätze[i].zeitMs) ++ende;
        const qint64 j = qint64(ende - i);
        if (j == 0) {
            ++i;
            continue;
        }
        const qint64 t = sätze[i].zeitMs;
        qint64 schritt = letzterSchritt;
        if (ende + 1 < sätze.size()) {
            qint64 t2 = sätze[ende + 1].zeitMs;
            // A smaller next stamp means that midnight lies between. With 86399000 twice and then
            // 1000, t2 becomes 86401000 and the step 1000; the second value reaches 86400000 and
            // wraps below to 0 on the next day.
            if (t2 < t) t2 += 86400000;
            // The first value of a run keeps its stamp and the j repeats share the gap: 10000
            // three times and then 13000 gives a step of 3000 / 3 = 1000, so 10000, 11000, 12000.
            schritt = (t2 - t) / (j + 1);
        }
        for (qint64 a = 1; a <= j; ++a) {
            Satz& s = sätze[i + size_t(a)];
            s.zeitMs = t + a * schritt;
            if (s.zeitMs > 86399999) {
                s.zeitMs -= 86400000;
                ++s.tag;
            }
        }
        letzterSchritt = schritt;
        i = ende + 1;
    }
}

QByteArray Feld(const QString& text, int breite) { return text.toLatin1().leftJustified(breite, ' ', true); }

}  // namespace

Dateikopf KopfLesenAlt(QByteArrayView d, int gerät) {
    const int g = gerät == 2 ? 2 : 1;
    Dateikopf k;
    k.geräte = Text(d, alt::Geräte, 1).toInt();
    k.startDatum = DatumFürSprache(Text(d, alt::StartDatum, 10));
    k.endDatum = DatumFürSprache(Text(d, alt::EndDatum, 10));
    if (d.size() >= alt::StartZeit + 4) k.startZeit = SekundenZuZeit(le::F32(d.data() + alt::StartZeit));
    if (d.size() >= alt::EndZeit + 4) k.endZeit = SekundenZuZeit(le::F32(d.data() + alt::EndZeit));
    k.adresse = Text(d, alt::Adresse[g], 2);
    k.emissivität = Text(d, alt::Emissivität[g], 4);
    k.t90 = Text(d, alt::T90[g], 7);
    k.tcl = Text(d, alt::Tcl[g], 10);
    const QString einheit = Text(d, alt::Einheit[g], 4);
    k.einheit = einheit.startsWith(u'F') ? u'F' : u'C';
    G.DateiEinheit = k.einheit == u'F' ? QStringLiteral(" °F") : QStringLiteral(" °C");
    if (d.size() >= alt::Tiefst[g] + 4) k.tiefst = TemperaturText(le::F32(d.data() + alt::Tiefst[g]));
    if (d.size() >= alt::Höchst[g] + 4) k.höchst = TemperaturText(le::F32(d.data() + alt::Höchst[g]));
    // This is only what the header claims. AltUmwandeln refuses a negative count and finds one
    // that is too large when the stream ends early.
    if (d.size() >= alt::Anzahl[g] + 4) k.anzahl = le::I32(d.data() + alt::Anzahl[g]);
    return k;
}

Umwandlung AltUmwandeln(QByteArrayView d, QByteArray& neu, const QString& name, const Fortschritt& fortschritt) {
    Umwandlung u;
    auto fehler = [&](const QString& text) {
        u.fehler = text;
        return u;
    };
    // Past this check the fixed header fields lie within the data, which the direct reads below
    // rely on.
    if (d.size() < alt::Daten) return fehler(T(Tx::AltZuKurz).arg(name).arg(d.size()));
    const char geräteZeichen = d[alt::Geräte];
    if (geräteZeichen != '1' && geräteZeichen != '2')
        return fehler(T(Tx::AltGeraeteZahl).arg(name, QString(QChar::fromLatin1(geräteZeichen))));
    const int geräte = geräteZeichen - '0';

    // Day 0 for the whole file: the records store their day as the distance from this date.
    const QDate bezug = AltesDatum(Text(d, alt::ErstesDatum, 10));
    if (!bezug.isValid()) return fehler(T(Tx::AltDatumUngueltig).arg(name, Text(d, alt::ErstesDatum, 10)).arg(alt::ErstesDatum));

    QByteArray kopf(q12::Kopflänge, ' ');
    kopf[q12::OffGeräte] = geräteZeichen;
    std::vector<std::vector<Satz>> sätze(3);
    std::vector<int> emiCode(3, 0);
    qint64 anzahl = 0;
    int gezeigt = -1;

    for (int i = 1; i <= geräte; ++i) {
        const Dateikopf k = KopfLesenAlt(d, i);
        if (k.anzahl < 0) return fehler(T(Tx::AltAnzahlUngueltig).arg(name).arg(k.anzahl).arg(i));
        const double emi = arith::Val(k.emissivität);
        // An emissivity of 0.95 becomes 950, while a value above 200 is shifted instead, so 950
        // becomes 2950.
        const double code = arith::RundenGerade(emi > 200 ? emi + 2000 : 1000 * emi);
        // The record holds a 16-bit code: an emissivity up to 1 (or a ratio
        // given in thousandths); what does not fit is not quietly changed.
        if (!std::isfinite(emi) || code < 0 || code > 32767)
            return fehler(T(Tx::AltEmissivitaetUngueltig).arg(name, k.emissivität.trimmed()).arg(i));
        emiCode[i] = int(code);

        if (i == 1) {
            anzahl = k.anzahl;
            const QDate start = AltesDatum(Text(d, alt::StartDatum, 10));
            const QDate ende = AltesDatum(Text(d, alt::EndDatum, 10));
            if (!start.isValid())
                return fehler(T(Tx::AltDatumUngueltig).arg(name, Text(d, alt::StartDatum, 10)).arg(alt::StartDatum));
            if (!ende.isValid())
                return fehler(T(Tx::AltDatumUngueltig).arg(name, Text(d, alt::EndDatum, 10)).arg(alt::EndDatum));
            auto zeitpunkt = [&](const QDate& datum, int off) {
                const float sek = le::F32(d.data() + off);
                // Header times are forced into the day, and one that is no number becomes
                // midnight; the times of the values further down are refused instead.
                const qint64 ms = std::isfinite(sek) ? std::clamp<qint64>(std::llround(double(sek) * 1000), 0, 86399999) : 0;
                return QDateTime(datum, QTime::fromMSecsSinceStartOfDay(int(ms)));
            };
            le::F64(kopf.data() + q12::OffStart, DatumZahl(zeitpunkt(start, alt::StartZeit)));
            le::F64(kopf.data() + q12::OffEnde, DatumZahl(zeitpunkt(ende, alt::EndZeit)));
        } else if (k.anzahl < anzahl) {
            // The smaller count holds for both devices, as a time step needs a record of each.
            // With 500 and 480 values, 480 steps remain and the surplus of device 1 is cut off
            // below.
            anzahl = k.anzahl;
        }

        char* b = kopf.data() + q12::Blockanfang(i);
        le::I16(b + q12::BlockAdresse, qint16(arith::Val(k.adresse)));
        b[q12::BlockEinheit] = k.einheit == u'F' ? 'F' : 'C';
        // The extremes come back from display text, so a decimal comma has to become a point
        // before Val reads the number.
        auto zahl = [](QString t) { return float(arith::Val(t.replace(u',', u'.'))); };
        le::F32(b + q12::BlockTiefst, zahl(k.tiefst));
        le::F32(b + q12::BlockHöchst, zahl(k.höchst));
        const QByteArray t90 = Feld(u' ' + k.t90, 8);
        memcpy(b + q12::BlockT90, t90.constData(), 8);
        // Right-aligned in the 7 characters that the readers show, then the
        // blank that closes the field, as the measurement writes it.
        QString tcl = k.tcl.trimmed();
        while (tcl.size() > 7 && tcl.contains(u' ')) tcl.remove(tcl.indexOf(u' '), 1);
        // Blanks were removed from the left, one at a time, only until the text fitted: "1.00   s"
        // with 8 characters becomes "1.00  s" with 7. Text that is still longer is cut here.
        const QByteArray tclFeld = tcl.left(7).rightJustified(7, u' ').toLatin1() + ' ';
        memcpy(b + q12::BlockTcl, tclFeld.constData(), 8);

        // The item stream: values of either device and date marks, in order.
        const char kennung = char('0' + i);
        // Each device walks the stream from its start again and begins at day 0, because the
        // values of both are mixed and the date marks apply to both.
        qint64 pos = alt::Daten;
        int tag = 0;
        std::vector<Satz>& meine = sätze[size_t(i)];
        for (qint64 n = 1; n <= anzahl; ++n) {
            bool gefunden = false;
            while (!gefunden) {
                if (pos >= d.size()) return fehler(T(Tx::AltEndetFrueh).arg(name).arg(pos).arg(n).arg(i));
                const char marke = d[pos];
                if (marke == 'D') {
                    if (pos + alt::Datumslänge > d.size()) return fehler(T(Tx::AltEndetFrueh).arg(name).arg(pos).arg(n).arg(i));
                    const QString text = Text(d, pos + alt::DatumImEintrag, 10);
                    const QDate datum = AltesDatum(text);
                    if (!datum.isValid()) return fehler(T(Tx::AltDatumUngueltig).arg(name, text).arg(pos + alt::DatumImEintrag));
                    // The day has to fit the record's single byte, so a mark before the reference
                    // date or more than 255 days after it ends the conversion.
                    const qint64 tage = bezug.daysTo(datum);
                    if (tage < 0 || tage > 255) return fehler(T(Tx::AltTagZuGross).arg(name).arg(pos));
                    tag = int(tage);
                    pos += alt::Datumslänge;
                } else if (marke == '1' || marke == '2') {
                    if (pos + alt::Wertlänge > d.size()) return fehler(T(Tx::AltEndetFrueh).arg(name).arg(pos).arg(n).arg(i));
                    if (marke == kennung) {
                        const float sek = le::F32(d.data() + pos + 5);
                        // A time that is no time of day is refused, not turned into midnight.
                        if (!std::isfinite(sek) || sek < 0 || sek >= 86400)
                            return fehler(T(Tx::AltZeitUngueltig).arg(name).arg(n).arg(i).arg(pos).arg(double(sek)));
                        const qint64 ms = std::min<qint64>(std::llround(double(sek) * 1000), 86399999);
                        meine.push_back({tag, le::F32(d.data() + pos + 1), ms});
                        gefunden = true;
                    }
                    // The position also moves past a value of the other device; the search for
                    // value n then goes on.
                    pos += alt::Wertlänge;
                } else {
                    return fehler(T(Tx::AltUnbekanntesZeichen).arg(name, QString(QChar::fromLatin1(marke))).arg(pos));
                }
            }
            if (fortschritt) {
                int p = int(arith::RundenGerade(100.0 * double(n) / double(anzahl)));
                // With two devices each pass fills half of the scale: halfway through device 2, 50
                // becomes 25 + 50 = 75. The callback is called only when the number has grown.
                if (geräte == 2) p = int(arith::RundenGerade(p / 2.0 + 50 * (i - 1)));
                if (p > gezeigt) {
                    gezeigt = p;
                    fortschritt(p);
                }
            }
        }
    }

    le::I32(kopf.data() + q12::OffAnzahl, qint32(anzahl));
    // neu is first touched here, after the last point that can fail, so a refused file leaves the
    // caller's bytes as they were.
    neu = kopf;
    neu.resize(q12::Kopflänge + q12::Satzlänge * geräte * anzahl, '\0');
    for (int i = 1; i <= geräte; ++i) {
        std::vector<Satz>& meine = sätze[size_t(i)];
        // Cutting to the common count comes before the spreading, so a run at the new end no
        // longer sees the stamps that were dropped.
        meine.resize(size_t(anzahl));
        ZeitenVerteilen(meine);
        for (qint64 n = 1; n <= anzahl; ++n) {
            const Satz& s = meine[size_t(n - 1)];
            char* p = neu.data() + q12::Satzoffset(geräte, i, n);
            // Spreading past midnight can lift day 255 to 256, which the byte would turn into 0;
            // it stays at 255.
            p[0] = char(static_cast<unsigned char>(std::min(s.tag, 255)));
            le::F32(p + 1, s.temperatur);
            le::I32(p + 5, qint32(s.zeitMs));
            le::I16(p + 9, qint16(emiCode[size_t(i)]));
        }
    }
    u.ok = true;
    return u;
}

Umwandlung AltDateiUmwandeln(const QString& pfad, const QString& ziel, const Fortschritt& fortschritt) {
    Umwandlung u;
    const QString name = QFileInfo(pfad).fileName();
    const QString zielPfad = ziel.isEmpty() ? workdir::datei(workdir::StandardDatei) : ziel;
    // A missing source passes this test on purpose and gets its own message when opening fails.
    if (QFileInfo::exists(pfad) && !QFileInfo(pfad).isFile()) {
        u.fehler = T(Tx::DateiKeineNormale).arg(pfad);
        return u;
    }
    // Canonical paths resolve links and relative parts, so the source is recognised under another
    // name too. The target has to exist for this, as a missing file has an empty canonical path.
    if (QFileInfo(zielPfad).exists() && QFileInfo(zielPfad).canonicalFilePath() == QFileInfo(pfad).canonicalFilePath()) {
        u.fehler = T(Tx::ZielGleichQuelle).arg(pfad);
        return u;
    }
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        u.fehler = datei.exists() ? T(Tx::DateiNichtLesbar).arg(pfad, datei.errorString()) : T(Tx::DateiFehlt).arg(pfad);
        return u;
    }
    const QByteArray alt = datei.readAll();
    datei.close();
    QByteArray neu;
    u = AltUmwandeln(alt, neu, name, fortschritt);
    if (!u.ok) return u;
    QString fehler;
    // A failed write turns the successful conversion into a failure, so ok means that the target
    // was written as well.
    if (!DateiErsetzenMit(zielPfad, neu, &fehler)) {
        u.ok = false;
        u.fehler = T(Tx::ZielNichtGeschrieben).arg(zielPfad, fehler);
    }
    return u;
}

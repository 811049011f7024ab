/*
 * Rebuilds the count, end time and extremes in a measurement file's header from its records.
 * KopfReparieren opens the file, has KeineMessdatei rule out anything that only resembles a
 * measurement, and stops if the header is already current. Otherwise AusDenSätzen works out the
 * values, which are written over the old fields and synced to disk before success is reported.
 */
#include "core/files/Kopfreparatur.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cmath>
#include <unistd.h>

#include "core/base/Catalogue.h"
#include "core/files/Binary.h"
#include "core/files/Messdatei.h"

namespace {

// The header fields the records give: count, end, lowest and highest.
struct Kopfstand {
    qint32 anzahl = 0;
    double ende = 0;
    // Indexed by device number, which starts at 1.
    float höchst[3] = {0, 0, 0};
    float tiefst[3] = {0, 0, 0};
};

// Takes one pass over the records per device. A device without a single finite temperature keeps 0
// for both extremes.
Kopfstand AusDenSätzen(const Messdatei& d) {
    Kopfstand k;
    const int geräte = d.geräte();
    // The header's count is a 32-bit field, so a larger number is capped.
    const qint64 n = std::min<qint64>(d.vorhanden(), INT32_MAX);
    k.anzahl = qint32(n);
    for (int g = 1; g <= geräte; ++g) {
        bool erster = true;
        for (qint64 i = 1; i <= n; ++i) {
            const auto s = d.wert(geräte, g, i);
            if (!s || !std::isfinite(s->temperatur)) continue;
            // The first finite value sets both extremes whatever its sign; compared with the
            // initial 0, a run entirely below zero would keep 0 as its highest.
            if (erster || s->temperatur > k.höchst[g]) k.höchst[g] = s->temperatur;
            if (erster || s->temperatur < k.tiefst[g]) k.tiefst[g] = s->temperatur;
            erster = false;
        }
    }
    // The end: the start's day plus the last record's day and time.
    const double start = le::F64(d.kopfBytes().constData() + q12::OffStart);
    k.ende = start;
    if (n > 0 && std::isfinite(start)) {
        const auto letzter = d.wert(geräte, 1, n);
        // The start's time of day is dropped because records count from midnight of the start day:
        // start 46000.75 with a last record of day 1 at 21600000 ms gives 46001.25.
        if (letzter) k.ende = std::floor(start) + letzter->tag + letzter->zeitMs / 86400000.0;
    }
    return k;
}

// 10000-01-01 in days since 1899-12-30: no measurement starts or ends later.
constexpr double Jahr10000 = 2958466;

// The offset must leave 8 bytes within the header. Day 0 is refused, so a zeroed field is no date.
bool IstDatum(const QByteArray& kopf, int offset) {
    const double tage = le::F64(kopf.constData() + offset);
    return std::isfinite(tage) && tage >= 1 && tage < Jahr10000;
}

}  // namespace

// Anything else that starts with "1" or "2" (a CSV export, a text) would
// otherwise get binary fields written into it.
QString KeineMessdatei(const Messdatei& d, const QString& pfad) {
    // The header checks come first, and the pass over all records last, as it costs the most.
    const QByteArray& kopf = d.kopfBytes();
    const int geräte = d.geräte();
    if (!IstDatum(kopf, q12::OffStart)) return T(Tx::ReparaturStartKeinDatum);
    // A measurement that ended within its first second never wrote its end.
    if (kopf.mid(q12::OffEnde, 8) != QByteArray(8, ' ') && !IstDatum(kopf, q12::OffEnde))
        return T(Tx::ReparaturEndeKeinDatum);
    if (d.angegeben() < 0) return T(Tx::ReparaturAnzahl).arg(d.angegeben());
    for (int g = 1; g <= geräte; ++g) {
        const char* block = kopf.constData() + q12::Blockanfang(g);
        const char einheit = block[q12::BlockEinheit];
        if (einheit != 'C' && einheit != 'F')
            return T(Tx::ReparaturEinheit).arg(g).arg(QString::fromLatin1(&einheit, 1));
        const int adresse = le::I16(block + q12::BlockAdresse);
        if (adresse < 0 || adresse > 99) return T(Tx::ReparaturAdresse).arg(g).arg(adresse);
    }
    // Whole time steps, and at most the trend window's end mark behind them.
    const qint64 rest = (d.größe() - q12::Kopflänge) % (q12::Satzlänge * geräte);
    if (rest != 0) {
        QFile datei(pfad);
        char letztes = 0;
        const bool endmarke = rest == 1 && datei.open(QIODevice::ReadOnly) && datei.seek(d.größe() - 1) &&
                              datei.read(&letztes, 1) == 1 && letztes == 'E';
        if (!endmarke) return T(Tx::ReparaturRest).arg(rest);
    }
    QString grund;
    // The first bad record sets the reason and ends the reading, so the message names the earliest
    // one. 86399999 is the last millisecond of a day.
    d.schritteLesen(geräte, 1, d.vorhanden(), [&](qint64 n, const char* daten) {
        for (int g = 1; g <= geräte && grund.isEmpty(); ++g) {
            const Datensatz s = Messdatei::satzAus(daten + q12::Satzlänge * (g - 1));
            if (s.zeitMs < 0 || s.zeitMs > 86399999)
                grund = T(Tx::ReparaturUhrzeit).arg(n).arg(g).arg(s.zeitMs);
            else if (s.emissivität < 0)
                grund = T(Tx::ReparaturEmissivitaet).arg(n).arg(g).arg(s.emissivität);
        }
        return grund.isEmpty();
    });
    return grund;
}

// The result starts as NichtLesbar, so the first two early returns only add their message.
Kopfreparatur KopfReparieren(const QString& pfad) {
    Kopfreparatur r;
    const QString name = QFileInfo(pfad).fileName();
    Messdatei d;
    if (!d.öffnen(pfad)) {
        r.meldung = d.fehler();
        return r;
    }
    if (d.schaden() == Messdatei::Schaden::ZuKurz || d.schaden() == Messdatei::Schaden::FremdeGeräteZahl) {
        r.meldung = d.schadenText();
        return r;
    }
    // This comes before the check for an undamaged header, so a foreign file is not reported as up
    // to date.
    if (const QString grund = KeineMessdatei(d, pfad); !grund.isEmpty()) {
        r.ergebnis = Kopfreparatur::Ergebnis::KeineMessung;
        r.meldung = T(Tx::ReparaturKeineMessung).arg(pfad, grund);
        return r;
    }
    r.vorher = d.angegeben();
    if (d.schaden() == Messdatei::Schaden::Keiner) {
        r.ergebnis = Kopfreparatur::Ergebnis::Aktuell;
        r.anzahl = d.vorhanden();
        r.meldung = T(Tx::ReparaturAktuell).arg(name).arg(d.vorhanden());
        return r;
    }
    const Kopfstand k = AusDenSätzen(d);
    // Preset for every early return from here on; only the end of the function replaces it.
    r.ergebnis = Kopfreparatur::Ergebnis::Fehler;
    // Asked after the records were read and before anything is written: values taken from a file
    // that changed meanwhile must not reach its header.
    if (d.verändert()) {
        r.meldung = d.verändertText();
        return r;
    }
    const int geräte = d.geräte();
    d.schließen();

    // In place: only the header fields change, the records stay where they are.
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadWrite)) {
        r.meldung = T(Tx::ReparaturSchreibfehler).arg(pfad, datei.errorString());
        return r;
    }
    // True only if the position was reached and all bytes were taken; a short write counts as
    // failure.
    auto feld = [&](qint64 offset, const QByteArray& bytes) { return datei.seek(offset) && datei.write(bytes) == bytes.size(); };
    QByteArray anzahl(4, '\0'), ende(8, '\0'), extreme(8, '\0');
    le::I32(anzahl.data(), k.anzahl);
    le::F64(ende.data(), k.ende);
    bool ok = feld(q12::OffAnzahl, anzahl) && feld(q12::OffEnde, ende);
    // Both extremes lie within the first 8 bytes of a device's block, so one write covers them and
    // leaves the rest of the block alone. The first failure ends the loop.
    for (int g = 1; g <= geräte && ok; ++g) {
        le::F32(extreme.data() + q12::BlockHöchst, k.höchst[g]);
        le::F32(extreme.data() + q12::BlockTiefst, k.tiefst[g]);
        ok = feld(q12::Blockanfang(g), extreme);
    }
    // The flush hands QFile's buffer to the system, and only then can fsync bring those bytes to
    // the disk.
    ok = ok && datei.flush();
    QString grund = datei.errorString();
    if (ok && ::fsync(datei.handle()) != 0) {
        ok = false;
        // fsync bypasses QFile, so its reason is in errno and not in errorString.
        grund = qt_error_string(errno);
    }
    if (!ok) {
        r.meldung = T(Tx::ReparaturSchreibfehler).arg(pfad, grund);
        return r;
    }
    r.ergebnis = Kopfreparatur::Ergebnis::Repariert;
    r.anzahl = k.anzahl;
    r.meldung = T(Tx::ReparaturFertig).arg(name).arg(k.anzahl).arg(r.vorher);
    return r;
}

// calorvue-cli repair FILE: the header of a measurement that ended without its
// last header update (a killed logger, a pulled plug) brought up to date in
// place from the records that are in the file.

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <unistd.h>

#include "cli/Commands.h"
#include "core/files/Binary.h"
#include "core/files/DateCode.h"
#include "core/files/FileOps.h"
#include "core/files/Messdatei.h"
#include "core/files/Messdateisperre.h"

namespace {

// The header fields the records give: count, end, lowest and highest.
struct Kopfstand {
    qint32 anzahl = 0;
    double ende = 0;
    float höchst[3] = {0, 0, 0};
    float tiefst[3] = {0, 0, 0};
};

Kopfstand AusDenSätzen(const Messdatei& d) {
    Kopfstand k;
    const int geräte = d.geräte();
    const qint64 n = std::min<qint64>(d.vorhanden(), INT32_MAX);
    k.anzahl = qint32(n);
    for (int g = 1; g <= geräte; ++g) {
        bool erster = true;
        for (qint64 i = 1; i <= n; ++i) {
            const auto s = d.wert(geräte, g, i);
            if (!s || !std::isfinite(s->temperatur)) continue;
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
        if (letzter) k.ende = std::floor(start) + letzter->tag + letzter->zeitMs / 86400000.0;
    }
    return k;
}

// 10000-01-01 in days since 1899-12-30: no measurement starts or ends later.
constexpr double Jahr10000 = 2958466;

bool IstDatum(const QByteArray& kopf, int offset) {
    const double tage = le::F64(kopf.constData() + offset);
    return std::isfinite(tage) && tage >= 1 && tage < Jahr10000;
}

// Why a file is no measurement file whose header may be rewritten; empty when
// it is one. Anything else that starts with "1" or "2" (a CSV export, a text)
// would otherwise get binary fields written into it.
QString KeineMessung(const Messdatei& d, const QString& pfad) {
    const QByteArray& kopf = d.kopfBytes();
    const int geräte = d.geräte();
    if (!IstDatum(kopf, q12::OffStart)) return QStringLiteral("the start of the measurement is not a date");
    // A measurement that ended within its first second never wrote its end.
    if (kopf.mid(q12::OffEnde, 8) != QByteArray(8, ' ') && !IstDatum(kopf, q12::OffEnde))
        return QStringLiteral("the end of the measurement is not a date");
    if (d.angegeben() < 0) return QStringLiteral("its header gives %1 values").arg(d.angegeben());
    for (int g = 1; g <= geräte; ++g) {
        const char* block = kopf.constData() + q12::Blockanfang(g);
        const char einheit = block[q12::BlockEinheit];
        if (einheit != 'C' && einheit != 'F')
            return QStringLiteral("the unit of device %1 is \"%2\", not C or F").arg(g).arg(QString::fromLatin1(&einheit, 1));
        const int adresse = le::I16(block + q12::BlockAdresse);
        if (adresse < 0 || adresse > 99) return QStringLiteral("the address of device %1 is %2").arg(g).arg(adresse);
    }
    // Whole time steps, and at most the trend window's end mark behind them.
    const qint64 rest = (d.größe() - q12::Kopflänge) % (q12::Satzlänge * geräte);
    if (rest != 0) {
        QFile datei(pfad);
        char letztes = 0;
        const bool endmarke = rest == 1 && datei.open(QIODevice::ReadOnly) && datei.seek(d.größe() - 1) &&
                              datei.read(&letztes, 1) == 1 && letztes == 'E';
        if (!endmarke) return QStringLiteral("%1 bytes after the last whole time step").arg(rest);
    }
    QString grund;
    d.schritteLesen(geräte, 1, d.vorhanden(), [&](qint64 n, const char* daten) {
        for (int g = 1; g <= geräte && grund.isEmpty(); ++g) {
            const Datensatz s = Messdatei::satzAus(daten + q12::Satzlänge * (g - 1));
            if (s.zeitMs < 0 || s.zeitMs > 86399999)
                grund = QStringLiteral("value %1 of device %2 has the time of day %3 ms").arg(n).arg(g).arg(s.zeitMs);
            else if (s.emissivität < 0)
                grund = QStringLiteral("value %1 of device %2 has the emissivity code %3").arg(n).arg(g).arg(s.emissivität);
        }
        return grund.isEmpty();
    });
    return grund;
}

}  // namespace

int RepairBefehl(const QStringList& argumente) {
    if (argumente.size() != 1 || argumente[0].isEmpty()) {
        Fehlerausgabe(QStringLiteral("usage: calorvue-cli repair FILE"));
        return 2;
    }
    const QString pfad = argumente[0];
    // A folder's measurement file may have a measurement writing it; repair
    // neither races its last header update nor writes while it runs.
    const QFileInfo info(pfad);
    Messdateisperre sperre(info.canonicalPath());
    if (info.exists() && IstStandardName(QFileInfo(info.canonicalFilePath()).fileName()) &&
        !sperre.nehmen(Messdateisperre::Halter::Reparatur)) {
        Fehlerausgabe(sperre.meldung());
        return 2;
    }
    Messdatei d;
    if (!MessdateiLesbar(d, pfad)) return 2;
    if (const QString grund = KeineMessung(d, pfad); !grund.isEmpty()) {
        Fehlerausgabe(QStringLiteral("%1 is not a measurement file (%2); nothing changed").arg(pfad, grund));
        return 2;
    }
    if (d.schaden() == Messdatei::Schaden::Keiner) {
        Ausgabe(QStringLiteral("%1: the header is up to date (%2 values); nothing changed").arg(QFileInfo(pfad).fileName()).arg(d.vorhanden()));
        return 0;
    }
    const Kopfstand k = AusDenSätzen(d);
    if (d.verändert()) {
        Fehlerausgabe(d.verändertText());
        return 2;
    }
    const qint64 vorher = d.angegeben();
    const int geräte = d.geräte();
    d.schließen();

    // In place: only the header fields change, the records stay where they are.
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadWrite)) {
        Fehlerausgabe(QStringLiteral("%1 cannot be written: %2").arg(pfad, datei.errorString()));
        return 2;
    }
    auto feld = [&](qint64 offset, const QByteArray& bytes) { return datei.seek(offset) && datei.write(bytes) == bytes.size(); };
    QByteArray anzahl(4, '\0'), ende(8, '\0'), extreme(8, '\0');
    le::I32(anzahl.data(), k.anzahl);
    le::F64(ende.data(), k.ende);
    bool ok = feld(q12::OffAnzahl, anzahl) && feld(q12::OffEnde, ende);
    for (int g = 1; g <= geräte && ok; ++g) {
        le::F32(extreme.data() + q12::BlockHöchst, k.höchst[g]);
        le::F32(extreme.data() + q12::BlockTiefst, k.tiefst[g]);
        ok = feld(q12::Blockanfang(g), extreme);
    }
    ok = ok && datei.flush() && ::fsync(datei.handle()) == 0;
    if (!ok) {
        Fehlerausgabe(QStringLiteral("%1 cannot be written: %2").arg(pfad, datei.errorString()));
        return 2;
    }
    Ausgabe(QStringLiteral("%1: header brought up to date, %2 values (the header gave %3)")
                .arg(QFileInfo(pfad).fileName())
                .arg(k.anzahl)
                .arg(vorher));
    return 0;
}

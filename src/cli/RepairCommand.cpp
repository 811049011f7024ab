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
#include "core/files/Messdatei.h"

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

}  // namespace

int RepairBefehl(const QStringList& argumente) {
    if (argumente.size() != 1 || argumente[0].isEmpty()) {
        Fehlerausgabe(QStringLiteral("usage: calorvue-cli repair FILE"));
        return 2;
    }
    const QString pfad = argumente[0];
    Messdatei d;
    if (!MessdateiLesbar(d, pfad)) return 2;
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

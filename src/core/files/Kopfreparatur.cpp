#include "core/files/Kopfreparatur.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cmath>
#include <unistd.h>

#include "core/base/Catalogue.h"
#include "core/files/Binary.h"
#include "core/files/Messdatei.h"
#include "core/files/Wertart.h"

namespace {

// The header fields the records give: count, end, lowest and highest.
struct Kopfstand {
    qint32 anzahl = 0;
    double ende = 0;
    // Indexed by device number, which starts at 1.
    float höchst[3] = {0, 0, 0};
    float tiefst[3] = {0, 0, 0};
};

Kopfstand AusDenSätzen(const Messdatei& d) {
    Kopfstand k;
    const int geräte = d.geräte();
    const qint64 n = std::min<qint64>(d.vorhanden(), INT32_MAX);
    k.anzahl = qint32(n);
    // The extremes of the temperatures, as the measurement keeps them: no
    // code and no gap among them.
    bool erster[3] = {true, true, true};
    Datensatz letzter{};
    d.schritteLesen(geräte, 1, n, [&](qint64 schritt, const char* daten) {
        for (int g = 1; g <= geräte; ++g, daten += q12::Satzlänge) {
            const float t = le::F32(daten + 1);
            if (g == 1 && schritt == n) letzter = Messdatei::satzAus(daten);
            if (WertartVon(t) != Wertart::Temperatur) continue;
            if (erster[g] || t > k.höchst[g]) k.höchst[g] = t;
            if (erster[g] || t < k.tiefst[g]) k.tiefst[g] = t;
            erster[g] = false;
        }
        return true;
    });
    // The end: the start's day plus the last record's day and time.
    const double start = le::F64(d.kopfBytes().constData() + q12::OffStart);
    k.ende = start;
    if (n > 0) k.ende = std::floor(start) + letzter.tag + letzter.zeitMs / double(q12::TagMs);
    return k;
}

}  // namespace

Kopfreparatur KopfReparieren(const QString& pfad) {
    Kopfreparatur r;
    const QString name = QFileInfo(pfad).fileName();
    Messdatei d;
    if (!d.öffnen(pfad)) {
        r.meldung = d.fehler();
        return r;
    }
    // The readers' judgement: no measurement file, a header no measurement
    // wrote, or one that can be brought up to date.
    const Messdatei::Schaden schaden = d.schaden();
    if (schaden == Messdatei::Schaden::ZuKurz || schaden == Messdatei::Schaden::FremdeGeräteZahl) {
        r.meldung = d.schadenText();
        return r;
    }
    if (schaden == Messdatei::Schaden::StartUngültig || schaden == Messdatei::Schaden::KopfUngültig) {
        r.ergebnis = Kopfreparatur::Ergebnis::KeineMessung;
        r.meldung = T(Tx::ReparaturKeineMessung).arg(pfad, d.kopfFehler());
        return r;
    }
    r.vorher = d.angegeben();
    if (schaden == Messdatei::Schaden::Keiner) {
        r.ergebnis = Kopfreparatur::Ergebnis::Aktuell;
        r.anzahl = d.vorhanden();
        r.meldung = T(Tx::ReparaturAktuell).arg(name).arg(d.vorhanden());
        return r;
    }
    const Kopfstand k = AusDenSätzen(d);
    r.ergebnis = Kopfreparatur::Ergebnis::Fehler;
    if (d.verändert()) {
        r.meldung = d.verändertText();
        return r;
    }
    const int geräte = d.geräte();
    // A piece of a time step at the end (a write cut short) goes; every
    // whole step stays.
    const qint64 ganz = d.rest() != 0 ? q12::Satzoffset(geräte, 1, d.vorhanden() + 1) : -1;
    d.schließen();

    // In place: only the header fields change, the records stay where they are.
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadWrite)) {
        r.meldung = T(Tx::ReparaturSchreibfehler).arg(pfad, datei.errorString());
        return r;
    }
    if (ganz >= 0 && !datei.resize(ganz)) {
        r.meldung = T(Tx::ReparaturSchreibfehler).arg(pfad, datei.errorString());
        return r;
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
    ok = ok && datei.flush();
    QString grund = datei.errorString();
    if (ok && ::fsync(datei.handle()) != 0) {
        ok = false;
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

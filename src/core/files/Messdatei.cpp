#include "core/files/Messdatei.h"

#include <QFileInfo>
#include <sys/mman.h>

#include "core/base/Arith.h"
#include "core/base/Catalogue.h"
#include "core/base/Global.h"
#include "core/base/WorkDir.h"
#include "core/files/Binary.h"
#include "core/files/DateCode.h"
#include "core/files/Messdateien.h"

bool Messdatei::öffnen(const QString& pfad) {
    schließen();
    name_ = QFileInfo(pfad).fileName();
    datei_.setFileName(pfad);
    if (!datei_.exists()) {
        fehler_ = T(Tx::DateiFehlt).arg(pfad);
        return false;
    }
    if (!datei_.open(QIODevice::ReadOnly)) {
        fehler_ = T(Tx::DateiNichtLesbar).arg(pfad, datei_.errorString());
        return false;
    }
    größe_ = datei_.size();
    if (größe_ == 0) {
        daten_ = puffer_.constData();
        return true;
    }
    // Mapped with its pages brought in at once: one pass instead of a fault
    // per page when a long file is read to its end.
    void* abbild = ::mmap(nullptr, size_t(größe_), PROT_READ, MAP_PRIVATE | MAP_POPULATE, datei_.handle(), 0);
    if (abbild != MAP_FAILED) {
        abbild_ = abbild;
        daten_ = static_cast<const char*>(abbild);
    } else {
        // Some file systems cannot map; one read does the same.
        puffer_ = datei_.readAll();
        größe_ = puffer_.size();
        daten_ = puffer_.constData();
    }
    return true;
}

void Messdatei::ausDaten(const QByteArray& daten, const QString& name) {
    schließen();
    puffer_ = daten;
    größe_ = puffer_.size();
    daten_ = puffer_.constData();
    name_ = name;
}

void Messdatei::schließen() {
    if (abbild_) ::munmap(abbild_, size_t(größe_));
    abbild_ = nullptr;
    if (datei_.isOpen()) datei_.close();
    puffer_.clear();
    daten_ = nullptr;
    größe_ = 0;
    fehler_.clear();
}

int Messdatei::geräte() const {
    if (größe_ < 1) return 0;
    const char c = daten_[q12::OffGeräte];
    return (c == '1' || c == '2') ? c - '0' : 0;
}

qint64 Messdatei::angegeben() const {
    if (größe_ < q12::OffAnzahl + 4) return 0;
    return le::I32(daten_ + q12::OffAnzahl);
}

qint64 Messdatei::vorhanden() const {
    const int g = geräte();
    if (g == 0 || größe_ < q12::Kopflänge) return 0;
    const qint64 platz = (größe_ - q12::Kopflänge) / (q12::Satzlänge * g);
    return std::clamp<qint64>(angegeben(), 0, platz);
}

Messdatei::Schaden Messdatei::schaden() const {
    if (größe_ < q12::Kopflänge) return Schaden::ZuKurz;
    if (geräte() == 0) return Schaden::FremdeGeräteZahl;
    if (angegeben() < 0) return Schaden::AnzahlUngültig;
    if (vorhanden() < angegeben()) return Schaden::Abgeschnitten;
    return Schaden::Keiner;
}

QString Messdatei::schadenText() const {
    switch (schaden()) {
        case Schaden::Keiner: return {};
        case Schaden::ZuKurz: return T(Tx::DateiZuKurz).arg(name_).arg(größe_);
        case Schaden::FremdeGeräteZahl:
            return T(Tx::DateiFremd).arg(name_, größe_ > 0 ? QString(QChar::fromLatin1(daten_[0])) : QString());
        case Schaden::AnzahlUngültig: return T(Tx::DateiAnzahlUngueltig).arg(name_).arg(angegeben());
        case Schaden::Abgeschnitten: return T(Tx::DateiAbgeschnitten).arg(name_).arg(angegeben()).arg(vorhanden());
    }
    return {};
}

Dateikopf Messdatei::kopf(int gerät) const {
    Dateikopf k;
    k.geräte = geräte();
    k.anzahl = vorhanden();
    if (größe_ < q12::Kopflänge) return k;
    const int b = q12::Blockanfang(gerät);
    auto text = [this](int off, int n) { return QString::fromLatin1(daten_ + off, n); };
    const QDateTime start = AusDatumZahl(le::F64(daten_ + q12::OffStart));
    const QDateTime ende = AusDatumZahl(le::F64(daten_ + q12::OffEnde));
    k.startDatum = KurzesDatum(start.date());
    k.startZeit = Uhrzeit(start.time());
    k.endDatum = KurzesDatum(ende.date());
    k.endZeit = Uhrzeit(ende.time());
    k.adresse = arith::Format(double(le::I16(daten_ + b + q12::BlockAdresse)), QStringLiteral("00"));
    k.einheit = QChar::fromLatin1(daten_[b + q12::BlockEinheit]);
    k.t90 = text(b + q12::BlockT90, 7);
    k.tcl = text(b + q12::BlockTcl, 7);
    k.tiefst = TemperaturText(le::F32(daten_ + b + q12::BlockTiefst));
    k.höchst = TemperaturText(le::F32(daten_ + b + q12::BlockHöchst));
    return k;
}

Messdatei& Datei3() { return Messdateien::instanz().datei3; }

int GeräteAnzahlLesen() {
    QFile datei(workdir::datei(workdir::StandardDatei));
    if (!datei.open(QIODevice::ReadOnly)) return 0;
    char c = 0;
    if (datei.read(&c, 1) != 1 || c < '0' || c > '9') return 0;
    return c - '0';
}

Dateikopf KopfLesen() {
    Dateikopf k = Datei3().kopf(G.AusgabeGerät == u"2" ? 2 : 1);
    G.DateiEinheit = k.einheit == u'F' ? QStringLiteral(" °F") : QStringLiteral(" °C");
    G.AnzahlWerte = k.anzahl;
    return k;
}

Datensatz WertLesen(int geräte, int gerät, qint64 n) { return Datei3().wert(geräte, gerät, n).value_or(Datensatz{}); }

/*
 * Gives read access to a measurement file, on disk or held in memory. Opening takes the size and
 * the header once; the device count, the number of time steps, the leftover bytes and the verdict
 * on damage are worked out from these. Records of a disk file come through a window of at most 1
 * MiB, or singly past it. Loading must come before any query, because closing empties the header
 * and the size. A read that finds too few bytes sets verändert_. The free functions at the end
 * work on one shared instance and on the standard file.
 */
#include "core/files/Messdatei.h"

#include <QFileInfo>
#include <cerrno>
#include <unistd.h>

#include "core/base/Arith.h"
#include "core/base/Catalogue.h"
#include "core/base/Global.h"
#include "core/base/WorkDir.h"
#include "core/files/Binary.h"
#include "core/files/DateCode.h"
#include "core/files/Messdateien.h"

namespace {

// Big enough that reading through a file costs no more than reading its bytes,
// small enough that memory does not follow the file.
constexpr qint64 Fenstergröße = 1024 * 1024;

}  // namespace

// QFileInfo follows symbolic links, so a link to a regular file passes and a link to a pipe does
// not.
bool IstNormaleDatei(const QString& pfad) { return QFileInfo(pfad).isFile(); }

bool Messdatei::öffnen(const QString& pfad) {
    // Comes first because it also clears fehler_; a message set below must outlast the failed
    // opening.
    schließen();
    name_ = QFileInfo(pfad).fileName();
    if (!QFileInfo::exists(pfad)) {
        fehler_ = T(Tx::DateiFehlt).arg(pfad);
        return false;
    }
    // A pipe would block the reader, a device feed it without end.
    if (!IstNormaleDatei(pfad)) {
        fehler_ = T(Tx::DateiKeineNormale).arg(pfad);
        return false;
    }
    datei_.setFileName(pfad);
    // Unbuffered: the window is the buffer, nothing is copied twice.
    if (!datei_.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        fehler_ = T(Tx::DateiNichtLesbar).arg(pfad, datei_.errorString());
        return false;
    }
    größe_ = datei_.size();
    kopf_ = datei_.read(q12::Kopflänge);
    // The file can shrink between taking the size and reading. The size then follows the bytes
    // really read; if none came it is 0, and schaden() answers ZuKurz.
    if (kopf_.size() < std::min<qint64>(größe_, q12::Kopflänge)) größe_ = kopf_.size();
    offen_ = true;
    // One byte beyond whole time steps may be the closing 'E'. It is looked up here once, so that
    // rest() need not read the file.
    if (const int g = geräte(); g > 0 && größe_ > q12::Kopflänge && (größe_ - q12::Kopflänge) % (q12::Satzlänge * g) == 1) {
        char letztes = 0;
        endmarke_ = datei_.seek(größe_ - 1) && datei_.read(&letztes, 1) == 1 && letztes == 'E';
    }
    return true;
}

// The window spans all the data and imSpeicher_ keeps fensterLaden from replacing it. The last
// byte is noted whatever the length; rest() counts it as an end mark only when exactly one byte is
// left over.
void Messdatei::ausDaten(const QByteArray& daten, const QString& name) {
    schließen();
    fenster_ = daten;
    fensterAnfang_ = 0;
    fensterEnde_ = fenster_.size();
    fensterDaten_ = fenster_.constData();
    imSpeicher_ = true;
    größe_ = daten.size();
    kopf_ = daten.left(q12::Kopflänge);
    name_ = name;
    offen_ = true;
    endmarke_ = !daten.isEmpty() && daten.back() == 'E';
}

void Messdatei::schließen() {
    if (datei_.isOpen()) datei_.close();
    fenster_.clear();
    fensterAnfang_ = fensterEnde_ = 0;
    fensterDaten_ = nullptr;
    kopf_.clear();
    imSpeicher_ = false;
    offen_ = false;
    endmarke_ = false;
    verändert_ = false;
    größe_ = 0;
    fehler_.clear();
}

// Fills the window from off up to bisOff, or to the end of the file when bisOff is negative, but
// with no more than Fenstergröße bytes.
bool Messdatei::fensterLaden(qint64 off, qint64 bisOff) const {
    if (imSpeicher_ || !datei_.isOpen()) return false;
    const qint64 ende = bisOff < 0 ? größe_ : std::min(bisOff, größe_);
    const qint64 länge = std::min(Fenstergröße, ende - off);
    fenster_.resize(länge);
    const qint64 gelesen = lesenAb(off, fenster_.data(), länge);
    if (gelesen < q12::Satzlänge) {
        // Shorter than when it was opened: someone truncated it meanwhile.
        verändert_ = true;
        // The buffer is already overwritten, so the old bounds must go with it, or later reads
        // would take wrong bytes for records.
        fenster_.clear();
        fensterAnfang_ = fensterEnde_ = 0;
        fensterDaten_ = nullptr;
        return false;
    }
    // After a short read the window ends where the bytes end, possibly inside a record; einzeln
    // therefore asks for the whole record to lie within it.
    fenster_.resize(gelesen);
    fensterAnfang_ = off;
    fensterEnde_ = off + gelesen;
    fensterDaten_ = fenster_.constData();
    return true;
}

qint64 Messdatei::lesenAb(qint64 off, char* ziel, qint64 länge) const {
    // pread: one system call a read and the file's position left alone,
    // where a seek and a read take two; a zoomed view of a large file
    // reads a block at each column's edge.
    qint64 gelesen = 0;
    while (gelesen < länge) {
        const ssize_t n = ::pread(datei_.handle(), ziel + gelesen, size_t(länge - gelesen), off_t(off + gelesen));
        if (n < 0 && errno == EINTR) continue;
        // Bytes already read count for more than a later error or the end of the file; 0 or -1
        // comes back only when nothing was read. Callers compare the result with the length they
        // need.
        if (n <= 0) return gelesen > 0 ? gelesen : n;
        gelesen += n;
    }
    return gelesen;
}

QString Messdatei::verändertText() const { return T(Tx::DateiVeraendert).arg(name_); }

int Messdatei::geräte() const {
    if (kopf_.isEmpty()) return 0;
    const char c = kopf_[q12::OffGeräte];
    // Any other character gives 0, which vorhanden() and rest() test before they divide by the
    // device count.
    return (c == '1' || c == '2') ? c - '0' : 0;
}

qint64 Messdatei::angegeben() const {
    if (kopf_.size() < q12::OffAnzahl + 4) return 0;
    return le::I32(kopf_.constData() + q12::OffAnzahl);
}

qint64 Messdatei::vorhanden() const {
    const int g = geräte();
    if (g == 0 || größe_ < q12::Kopflänge) return 0;
    // Counts time steps, not records: with two devices, five records after the header give 2
    // steps, and the fifth shows up in rest().
    return (größe_ - q12::Kopflänge) / (q12::Satzlänge * g);
}

qint64 Messdatei::rest() const {
    const int g = geräte();
    if (g == 0 || größe_ < q12::Kopflänge) return 0;
    const qint64 r = (größe_ - q12::Kopflänge) % (q12::Satzlänge * g);
    return r == 1 && endmarke_ ? 0 : r;
}

QString Messdatei::kopfFehler() const {
    // An empty answer here does not mean a good header: schaden() reports a short file or a
    // foreign device count itself, before it asks this method.
    if (kopf_.size() < q12::Kopflänge || geräte() == 0) return {};
    const char* daten = kopf_.constData();
    if (!IstMessdatum(le::F64(daten + q12::OffStart))) return T(Tx::ReparaturStartKeinDatum);
    // A measurement that ended within its first second never wrote its end.
    if (kopf_.mid(q12::OffEnde, 8) != QByteArray(8, ' ') && !IstMessdatum(le::F64(daten + q12::OffEnde)))
        return T(Tx::ReparaturEndeKeinDatum);
    for (int g = 1; g <= geräte(); ++g) {
        const char* block = daten + q12::Blockanfang(g);
        const char einheit = block[q12::BlockEinheit];
        if (einheit != 'C' && einheit != 'F') return T(Tx::ReparaturEinheit).arg(g).arg(QString::fromLatin1(&einheit, 1));
        const int adresse = le::I16(block + q12::BlockAdresse);
        if (adresse < 0 || adresse > 99) return T(Tx::ReparaturAdresse).arg(g).arg(adresse);
    }
    return {};
}

Messdatei::Schaden Messdatei::schaden() const {
    if (größe_ < q12::Kopflänge) return Schaden::ZuKurz;
    if (geräte() == 0) return Schaden::FremdeGeräteZahl;
    // Every record's date counts from the start.
    if (!beginn().isValid()) return Schaden::StartUngültig;
    if (!kopfFehler().isEmpty()) return Schaden::KopfUngültig;
    // Must precede the comparisons: a count of -5 would otherwise pass for KopfZurück.
    if (angegeben() < 0) return Schaden::AnzahlUngültig;
    if (vorhanden() < angegeben()) return Schaden::Abgeschnitten;
    if (vorhanden() > angegeben()) return Schaden::KopfZurück;
    // Reached only when the counts agree. With 100 steps given and 100 there, leftover bytes mean
    // Teilsatz; with 99 given the answer is KopfZurück, leftover or not.
    if (rest() != 0) return Schaden::Teilsatz;
    return Schaden::Keiner;
}

QString Messdatei::schadenText() const {
    switch (schaden()) {
        case Schaden::Keiner: return {};
        case Schaden::ZuKurz: return T(Tx::DateiZuKurz).arg(name_).arg(größe_);
        case Schaden::FremdeGeräteZahl:
            return T(Tx::DateiFremd).arg(name_, kopf_.isEmpty() ? QString() : QString(QChar::fromLatin1(kopf_[0])));
        case Schaden::StartUngültig: return T(Tx::DateiStartUngueltig).arg(name_);
        case Schaden::KopfUngültig: return T(Tx::DateiKopfUngueltig).arg(name_, kopfFehler());
        case Schaden::AnzahlUngültig: return T(Tx::DateiAnzahlUngueltig).arg(name_).arg(angegeben()).arg(vorhanden());
        case Schaden::Abgeschnitten: return T(Tx::DateiAbgeschnitten).arg(name_).arg(angegeben()).arg(vorhanden());
        case Schaden::KopfZurück: return T(Tx::DateiKopfZurueck).arg(name_).arg(angegeben()).arg(vorhanden());
        case Schaden::Teilsatz: return T(Tx::DateiTeilsatz).arg(name_).arg(rest()).arg(vorhanden());
    }
    return {};
}

std::optional<Datensatz> Messdatei::einzeln(int geräte, int gerät, qint64 n) const {
    if (n < 1 || n > vorhanden() || gerät < 1 || gerät > geräte || geräte > 2) return std::nullopt;
    const qint64 off = q12::Satzoffset(geräte, gerät, n);
    // A record outside the window is read alone, so scattered reads neither load a whole block nor
    // displace the window.
    if (imSpeicher_ || (off >= fensterAnfang_ && off + q12::Satzlänge <= fensterEnde_)) return wert(geräte, gerät, n);
    char satz[q12::Satzlänge];
    if (!datei_.isOpen() || lesenAb(off, satz, q12::Satzlänge) != q12::Satzlänge) {
        verändert_ = true;
        return std::nullopt;
    }
    return satzAus(satz);
}

QDateTime Messdatei::beginn() const {
    if (kopf_.size() < q12::OffStart + 8) return {};
    const double tage = le::F64(kopf_.constData() + q12::OffStart);
    return IstMessdatum(tage) ? AusDatumZahl(tage) : QDateTime();
}

QDateTime Messdatei::ende() const {
    if (kopf_.size() < q12::OffEnde + 8) return {};
    const double tage = le::F64(kopf_.constData() + q12::OffEnde);
    // An end never written is eight blanks, which as a double is a tiny number far below 1, so the
    // result is an invalid date-time.
    return IstMessdatum(tage) ? AusDatumZahl(tage) : QDateTime();
}

Dateikopf Messdatei::kopf(int gerät) const {
    Dateikopf k;
    k.geräte = geräte();
    // The count comes from the file's size, not from the header's own field, so it holds for a
    // header left behind too.
    k.anzahl = vorhanden();
    if (kopf_.size() < q12::Kopflänge) return k;
    const char* daten = kopf_.constData();
    const int b = q12::Blockanfang(gerät);
    auto text = [daten](int off, int n) { return QString::fromLatin1(daten + off, n); };
    const QDateTime start = beginn(), ende = this->ende();
    k.startDatum = KurzesDatum(start.date());
    k.startZeit = Uhrzeit(start.time());
    k.endDatum = KurzesDatum(ende.date());
    k.endZeit = Uhrzeit(ende.time());
    k.adresse = arith::Format(double(le::I16(daten + b + q12::BlockAdresse)), QStringLiteral("00"));
    k.einheit = QChar::fromLatin1(daten[b + q12::BlockEinheit]);
    k.t90 = text(b + q12::BlockT90, 7);
    k.tcl = text(b + q12::BlockTcl, 7);
    k.tiefst = TemperaturText(le::F32(daten + b + q12::BlockTiefst));
    k.höchst = TemperaturText(le::F32(daten + b + q12::BlockHöchst));
    return k;
}

Messdatei& Datei3() { return Messdateien::instanz().datei3; }

int GeräteAnzahlLesen() {
    if (!IstNormaleDatei(workdir::datei(workdir::StandardDatei))) return 0;
    QFile datei(workdir::datei(workdir::StandardDatei));
    if (!datei.open(QIODevice::ReadOnly)) return 0;
    char c = 0;
    // Takes any digit, unlike geräte(), which accepts 1 and 2 alone; 0 also stands for a missing
    // or unreadable file.
    if (datei.read(&c, 1) != 1 || c < '0' || c > '9') return 0;
    return c - '0';
}

Dateikopf KopfLesen() {
    // Any choice but "2" means device 1. The call also sets the unit and the count in G, so it
    // changes shared state.
    Dateikopf k = Datei3().kopf(G.AusgabeGerät == u"2" ? 2 : 1);
    G.DateiEinheit = k.einheit == u'F' ? QStringLiteral(" °F") : QStringLiteral(" °C");
    G.AnzahlWerte = k.anzahl;
    return k;
}

// A record that cannot be had comes back as a default Datensatz, with no sign of the failure.
Datensatz WertLesen(int geräte, int gerät, qint64 n) { return Datei3().wert(geräte, gerät, n).value_or(Datensatz{}); }

#include "core/files/Messschreiber.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include <QFileInfo>

#include "core/base/Arith.h"
#include "core/base/Catalogue.h"
#include "core/base/Clock.h"
#include "core/base/Global.h"
#include "core/base/Windows1252.h"
#include "core/base/WorkDir.h"
#include "core/files/Binary.h"
#include "core/files/DateCode.h"
#include "core/files/Messdateien.h"
#include "core/files/PourFile.h"

namespace {

QByteArray Text(const QString& t, int breite) { return t.toLatin1().leftJustified(breite, ' ', true); }

}  // namespace

bool Messschreiber::schreiben(qint64 offset, const char* daten, qint64 länge) {
    if (!datei2_.isOpen()) {
        fehler_ = QStringLiteral("not open");
        return false;
    }
    // One call a record, at its place: the file is unbuffered, so every
    // record is with the system before the next reading is asked for. A
    // write the system takes only in part is continued: the next attempt
    // then fails with the real cause (a full disk) instead of none.
    const int fd = datei2_.handle();
    qint64 geschrieben = 0;
    while (geschrieben < länge) {
        const ssize_t n = ::pwrite(fd, daten + geschrieben, size_t(länge - geschrieben), offset + geschrieben);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            fehler_ = n < 0 ? QString::fromLocal8Bit(std::strerror(errno)) : QStringLiteral("nothing written");
            return false;
        }
        geschrieben += n;
    }
    return true;
}

bool Messschreiber::anlegen() {
    fehler_.clear();
    voll_ = false;
    G.AnzahlWerte = 0;
    schließen();
    datei2_.setFileName(workdir::datei(workdir::StandardDatei));
    // Unbuffered: every record reaches the system at once, so not even a killed
    // program loses a reading.
    if (!datei2_.open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered)) {
        fehler_ = datei2_.errorString();
        return false;
    }
    if (G.Gießstrahlaufzeichnung) {
        gieß_.setFileName(workdir::datei(workdir::GiessDatei));
        if (!gieß_.open(QIODevice::WriteOnly | QIODevice::Truncate)) fehler_ = gieß_.errorString();
    }
    QByteArray kopf(q12::Kopflänge, ' ');
    kopf[q12::OffGeräte] = G.AnzahlGeräte == u"2" ? '2' : '1';
    G.StartDatum = uhr().jetzt();
    le::F64(kopf.data() + q12::OffStart, DatumZahl(G.StartDatum));
    G.StartTag = G.StartDatum.date();
    G.StartDatumText = KurzesDatum(G.StartTag);
    G.LetztesDatum = G.StartTag;
    const int geräte = G.AnzahlGeräte == u"2" ? 2 : 1;
    for (int i = 1; i <= geräte; ++i) {
        char* b = kopf.data() + q12::Blockanfang(i);
        const int t90 = int(arith::Val(G.EinstellzeitCode(i)));
        const int tcl = int(arith::Val(G.LöschzeitCode(i)));
        const QByteArray t90Text = Text(t90 >= 0 && t90 < 7 ? G.Einstellzeiten[1][t90] : QString(), 7);
        const QByteArray tclText = Text(tcl >= 0 && tcl < 10 ? G.Löschzeiten[1][tcl] : QString(), 7);
        memcpy(b + q12::BlockT90, t90Text.constData(), 7);
        memcpy(b + q12::BlockTcl, tclText.constData(), 7);
        b[q12::BlockEinheit] = G.Einheit(i).endsWith(u'F') ? 'F' : 'C';
        le::I16(b + q12::BlockAdresse, qint16(arith::Val(G.Adresse(i))));
    }
    return schreiben(0, kopf);
}

bool Messschreiber::schritt(std::span<const Datensatz> sätze) {
    if (G.AnzahlWerte >= q12::HöchsteAnzahl) {
        voll_ = true;
        fehler_ = T(Tx::MessdateiVoll).arg(q12::HöchsteAnzahl);
        return false;
    }
    ++G.AnzahlWerte;
    const int geräte = sätze.size() == 2 ? 2 : 1;
    // On the stack: a time step is written with every reading.
    char daten[2 * q12::Satzlänge] = {};
    for (int i = 0; i < geräte; ++i) {
        const Datensatz& s = sätze[size_t(i)];
        char* p = daten + q12::Satzlänge * i;
        // The field holds 0 to 255 days; a longer measurement keeps the last.
        p[0] = char(static_cast<unsigned char>(std::clamp(s.tag, 0, 255)));
        le::F32(p + 1, s.temperatur);
        le::I32(p + 5, s.zeitMs);
        le::I16(p + 9, qint16(s.emissivität));
    }
    // Both devices' records of a time step lie side by side.
    const qint64 offset = q12::Satzoffset(geräte, 1, G.AnzahlWerte);
    if (schreiben(offset, daten, q12::Satzlänge * geräte)) return true;
    // A full disk may take part of the step: it goes again, so the file ends
    // with whole records and the count the header gets is theirs.
    --G.AnzahlWerte;
    datei2_.resize(offset);
    return false;
}

bool Messschreiber::kopfNachtragen() {
    G.EndDatum = uhr().jetzt();
    QByteArray teil(8, '\0');
    le::F64(teil.data(), DatumZahl(G.EndDatum));
    bool ok = schreiben(q12::OffEnde, teil);
    QByteArray extreme(8, '\0');
    le::F32(extreme.data(), G.MaxWert(1));
    le::F32(extreme.data() + 4, G.MinWert(1));
    ok &= schreiben(q12::OffBlock1, extreme);
    QByteArray anzahl(4, '\0');
    le::I32(anzahl.data(), qint32(G.AnzahlWerte));
    ok &= schreiben(q12::OffAnzahl, anzahl);
    if (G.AnzahlGeräte == u"2") {
        le::F32(extreme.data(), G.MaxWert(2));
        le::F32(extreme.data() + 4, G.MinWert(2));
        ok &= schreiben(q12::OffBlock2, extreme);
    }
    if (ok && !datei2_.flush()) {
        fehler_ = datei2_.errorString();
        ok = false;
    }
    return ok;
}

bool Messschreiber::endmarke() {
    const int geräte = G.AnzahlKanäle == 2 ? 2 : 1;
    return schreiben(q12::Kopflänge + q12::Satzlänge * geräte * G.AnzahlWerte, QByteArrayLiteral("E"));
}

void Messschreiber::gießZeile(const QDateTime& zeitpunkt, const QString& antwort) {
    if (!gieß_.isOpen()) return;
    gieß_.write(Windows1252(GießZeile(zeitpunkt, antwort) + QStringLiteral("\r\n")));
    gieß_.flush();
}

void Messschreiber::schließen() {
    if (datei2_.isOpen()) datei2_.close();
    if (gieß_.isOpen()) {
        gieß_.close();
        const QDateTime geändert = QFileInfo(datei2_.fileName()).lastModified();
        if (geändert.isValid() && gieß_.open(QIODevice::Append)) {
            gieß_.setFileTime(geändert, QFileDevice::FileModificationTime);
            gieß_.close();
        }
    }
}

namespace {
Messschreiber& schreiber() { return Messdateien::instanz().schreiber; }
}  // namespace

bool StandardDateiAnlegen() { return schreiber().anlegen(); }
bool WerteSchreiben(std::span<const Datensatz> sätze) { return schreiber().schritt(sätze); }
bool DateikopfNachtragen() { return schreiber().kopfNachtragen(); }
bool EndmarkeSchreiben() { return schreiber().endmarke(); }
void MessdateienSchließen() { schreiber().schließen(); }
bool MessdateiOffen() { return schreiber().offen(); }
QString Messdateifehler() { return schreiber().fehler(); }
bool MessdateiVoll() { return schreiber().voll(); }

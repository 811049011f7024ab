/*
 * Puts one QIODevice in front of two ways of writing: straight to a descriptor, or into a
 * QSaveFile that replaces the target on commit. After öffnen(), fd_ tells the two apart. Data then
 * pass from schreiben() through write() to writeData(), and abschließen() or verwerfen() ends the
 * output. A failure sets gescheitert_, after which writing and finishing are refused.
 */
#include "core/base/SichereDatei.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "core/base/Ausgabeziel.h"

namespace {

QString Systemgrund(int nummer) { return QString::fromLocal8Bit(std::strerror(nummer)); }

}  // namespace

SichereDatei::SichereDatei(const QString& ziel) : ziel_(ziel), datei_(ziel) {}

SichereDatei::~SichereDatei() {
    if (fd_ >= 0) ::close(fd_);
}

// Only the first call records reason and number, so a follow-up error cannot hide the cause. The
// constant false lets callers fail in one expression.
bool SichereDatei::scheitern(const QString& grund, int nummer) {
    if (!gescheitert_) {
        fehler_ = grund.isEmpty() ? Systemgrund(EIO) : grund;
        fehlernummer_ = nummer;
        setErrorString(fehler_);
    }
    gescheitert_ = true;
    datei_.cancelWriting();
    return false;
}

bool SichereDatei::öffnen() {
    const Ausgabeziel ziel = AusgabezielBestimmen(ziel_);
    if (ziel.art == Ausgabeziel::Art::Verweigert) return scheitern(ziel.grund);
    if (ziel.art == Ausgabeziel::Art::Strom) {
        fd_ = ziel.deskriptor;
    } else {
        // A new file beside the old one: with the umask cleared of group and
        // others it is never readable by them, not even for a moment.
        const mode_t vorher = nurBesitzer_ ? ::umask(077) : 0;
        const bool offen = datei_.open(QIODevice::WriteOnly);
        // The umask belongs to the whole process, so it is put back before the result is looked
        // at.
        if (nurBesitzer_) ::umask(vorher);
        if (!offen) return scheitern(datei_.errorString());
        if (nurBesitzer_) datei_.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 SichereDatei::writeData(const char* daten, qint64 länge) {
    if (gescheitert_) return -1;
    bool gut = true;
    if (fd_ >= 0) {
        int nummer = 0;
        gut = AllesSchreiben(fd_, daten, länge, nummer) || scheitern(Systemgrund(nummer), nummer);
    } else {
        gut = datei_.write(daten, länge) == länge || scheitern(datei_.errorString());
    }
    return gut ? länge : -1;
}

bool SichereDatei::schreiben(const QByteArray& daten) {
    if (gescheitert_) return false;
    if (!isOpen()) return scheitern(Systemgrund(EBADF), EBADF);
    return write(daten) == daten.size();
}

bool SichereDatei::abschließen() {
    if (gescheitert_) return false;
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
        close();
        return true;
    }
    // Closes only this QIODevice; datei_ stays open for the flush, sync and commit below.
    close();
    // The write error of a full disk may only show when the buffer goes out,
    // or when the data reach the disk.
    if (!datei_.flush()) return scheitern(datei_.errorString(), datei_.error() == QFileDevice::ResourceError ? ENOSPC : 0);
    // EINVAL and EROFS mean that the file does not support syncing, not that data were lost.
    if (::fsync(datei_.handle()) != 0 && errno != EINVAL && errno != EROFS) return scheitern(Systemgrund(errno), errno);
    if (!datei_.commit()) {
        fehler_ = datei_.errorString();
        setErrorString(fehler_);
        gescheitert_ = true;
        return false;
    }
    return true;
}

void SichereDatei::verwerfen() {
    gescheitert_ = true;
    datei_.cancelWriting();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    close();
}

bool DateiGanzSchreiben(const QString& ziel, const QByteArray& inhalt, QString* fehler, bool direkt) {
    SichereDatei datei(ziel);
    if (direkt) datei.direktErlauben();
    // A failed step skips the rest, and the destructor of datei then discards the unfinished file.
    if (datei.öffnen() && datei.schreiben(inhalt) && datei.abschließen()) return true;
    if (fehler) *fehler = datei.fehler();
    return false;
}

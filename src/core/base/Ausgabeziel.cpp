/*
 * Decides how an output name is to be written, and writes bytes to a descriptor.
 * AusgabezielBestimmen looks first for "-", then for a link to one of this process's own
 * descriptors, then at what stat finds. A Strom result carries a newly duplicated or opened
 * descriptor, fit for AllesSchreiben.
 */
#include "core/base/Ausgabeziel.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/base/Catalogue.h"

namespace {

// Reads errno, so it must run before another system call can change it.
QString Systemfehler() { return QString::fromLocal8Bit(std::strerror(errno)); }

// The descriptor a name stands for when it leads, link by link, to one of this
// process's own (/dev/stdout is /proc/self/fd/1); -1 for any other name.
int EigenerDeskriptor(const QString& name) {
    const QString eigene = QStringLiteral("/proc/%1/fd").arg(QCoreApplication::applicationPid());
    QByteArray pfad = QFile::encodeName(name);
    // The limit of 40 steps ends a ring of links.
    for (int schritt = 0; schritt < 40; ++schritt) {
        struct stat st {};
        if (::lstat(pfad.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return -1;
        const QFileInfo info(QFile::decodeName(pfad));
        // Asked before the link is followed: readlink on /proc/self/fd/1 would give the file or
        // terminal behind it and lose the number 1.
        if (QFileInfo(info.path()).canonicalFilePath() == eigene) {
            bool ok = false;
            const int fd = info.fileName().toInt(&ok);
            return ok ? fd : -1;
        }
        char ziel[PATH_MAX];
        const ssize_t n = ::readlink(pfad.constData(), ziel, sizeof ziel);
        // readlink cuts a long target without an error, so a full buffer counts as cut.
        if (n <= 0 || n >= ssize_t(sizeof ziel)) return -1;
        QByteArray weiter(ziel, n);
        // A relative target counts from the folder of its link.
        if (!weiter.startsWith('/')) weiter = QFile::encodeName(info.path()) + '/' + weiter;
        pfad = weiter;
    }
    return -1;
}

Ausgabeziel Verweigert(const QString& grund) { return {Ausgabeziel::Art::Verweigert, -1, grund}; }

Ausgabeziel Strom(int fd) {
    if (fd < 0) return Verweigert(Systemfehler());
    return {Ausgabeziel::Art::Strom, fd, {}};
}

}  // namespace

Ausgabeziel AusgabezielBestimmen(const QString& ziel) {
    // A duplicate, so closing it leaves standard output open; both share the file position and the
    // append mode.
    if (ziel == u"-") return Strom(::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0));
    if (const int fd = EigenerDeskriptor(ziel); fd >= 0) return Strom(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    const QByteArray pfad = QFile::encodeName(ziel);
    struct stat st {};
    if (::stat(pfad.constData(), &st) != 0) {
        // Not there yet (or behind a dangling link): a new file.
        if (errno == ENOENT) return {};
        return Verweigert(Systemfehler());
    }
    if (S_ISREG(st.st_mode)) return {};
    if (S_ISDIR(st.st_mode)) return Verweigert(T(Tx::ZielOrdner));
    if (S_ISBLK(st.st_mode)) return Verweigert(T(Tx::ZielBlockgeraet));
    // Opening a named pipe waits here until a reader has it open.
    if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode))
        return Strom(::open(pfad.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    return Verweigert(T(Tx::ZielSonstiges));
}

bool AllesSchreiben(int fd, const char* daten, qint64 länge, int& fehlernummer) {
    qint64 geschrieben = 0;
    while (geschrieben < länge) {
        const ssize_t n = ::write(fd, daten + geschrieben, size_t(länge - geschrieben));
        if (n > 0) {
            geschrieben += n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A descriptor someone else made non-blocking: wait until it takes more.
            pollfd p{fd, POLLOUT, 0};
            ::poll(&p, 1, -1);
            continue;
        }
        // A write that returns 0 sets no errno, so EIO is reported for it.
        fehlernummer = n < 0 ? errno : EIO;
        return false;
    }
    return true;
}

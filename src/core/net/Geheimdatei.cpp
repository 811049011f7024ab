/*
 * Reads and writes a one-line secret in a file closed to group and others. Reading checks the
 * opened descriptor rather than the path, then takes the first line; writing goes through
 * SichereDatei. Both return false with a reason in fehler that starts with the path, and geheimnis
 * is set only when reading succeeds.
 */
#include "core/net/Geheimdatei.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/base/SichereDatei.h"

bool GeheimdateiLesen(const QString& pfad, QString& geheimnis, QString& fehler) {
    const QByteArray name = QFile::encodeName(pfad);
    // Opened first and then looked at, so that what is checked is what is
    // read; without waiting, as a pipe would wait for a writer for good.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        fehler = QStringLiteral("%1: %2").arg(pfad, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        fehler = QStringLiteral("%1 is not a regular file").arg(pfad);
        return false;
    }
    // One bit for group or others is enough to refuse: 0640 leaves 040 under this mask, 0600
    // leaves nothing.
    if (st.st_mode & (S_IRWXG | S_IRWXO)) {
        ::close(fd);
        fehler = QStringLiteral("%1 may be read by others (mode %2); chmod 600 %1").arg(pfad).arg(
            st.st_mode & 07777, 4, 8, QChar(u'0'));
        return false;
    }
    QFile datei;
    // From a successful open on, the QFile owns fd and closes it; until then each way out has to
    // close it by hand.
    if (!datei.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        fehler = QStringLiteral("%1: %2").arg(pfad, datei.errorString());
        return false;
    }
    const QByteArray inhalt = datei.read(4096);
    const qsizetype ende = inhalt.indexOf('\n');
    // Without a newline, all that was read (at most 4096 bytes) counts as the line.
    geheimnis = QString::fromUtf8(ende < 0 ? inhalt : inhalt.left(ende));
    if (geheimnis.endsWith(u'\r')) geheimnis.chop(1);
    return true;
}

bool GeheimdateiSchreiben(const QString& pfad, const QString& geheimnis, QString& fehler) {
    SichereDatei datei(pfad);
    datei.nurFürBesitzer();
    // The chain stops at the first step that fails, and datei is then asked for the reason.
    if (datei.öffnen() && datei.schreiben(geheimnis.toUtf8() + '\n') && datei.abschließen()) return true;
    fehler = QStringLiteral("%1: %2").arg(pfad, datei.fehler());
    return false;
}

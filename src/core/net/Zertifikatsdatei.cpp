/*
 * Tests a CA file from cheap to costly, by stat, open, read and a search for the PEM header, and
 * returns the message of the first step that fails.
 */
#include "core/net/Zertifikatsdatei.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/base/Catalogue.h"

QString ZertifikatsdateiFehler(const QString& pfad) {
    const QByteArray name = QFile::encodeName(pfad);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        if (errno == ENOENT) return T(Tx::NetzCaFehlt).arg(pfad);
        return T(Tx::NetzCaUnlesbar).arg(pfad, QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (!S_ISREG(st.st_mode)) return T(Tx::NetzCaKeineDatei).arg(pfad);
    // O_NONBLOCK keeps the open from waiting should a pipe have taken the file's place since stat.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return T(Tx::NetzCaUnlesbar).arg(pfad, QString::fromLocal8Bit(std::strerror(errno)));
    QFile datei;
    // AutoCloseHandle hands the descriptor to datei, which closes it on every return below.
    datei.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    // A bundle of many CAs is a few hundred kilobytes.
    const QByteArray inhalt = datei.read(16 << 20);
    if (datei.error() != QFileDevice::NoError) return T(Tx::NetzCaUnlesbar).arg(pfad, datei.errorString());
    if (!inhalt.contains("-----BEGIN CERTIFICATE-----")) return T(Tx::NetzCaOhneZertifikat).arg(pfad);
    return {};
}

/*
 * Writes bytes to descriptor 1 in a loop until all are out, and keeps the first error number in
 * one variable that blocks later writes and feeds both queries.
 */
#include "cli/Standardausgabe.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
int fehlernummer = 0;
}  // namespace

bool StandardausgabeSchreiben(const QByteArray& bytes) {
    if (fehlernummer != 0) return false;
    qsizetype geschrieben = 0;
    while (geschrieben < bytes.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.constData() + geschrieben, size_t(bytes.size() - geschrieben));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so EIO stands in and the failure is still
            // remembered.
            fehlernummer = n < 0 ? errno : EIO;
            return false;
        }
        geschrieben += n;
    }
    return true;
}

QString StandardausgabeFehler() {
    return fehlernummer == 0 ? QString() : QString::fromLocal8Bit(std::strerror(fehlernummer));
}

int StandardausgabeFehlernummer() { return fehlernummer; }

void StandardkanäleSichern() {
    // open() hands out the lowest free number, so going upward it normally lands on fd itself and
    // needs no dup2.
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int null = ::open("/dev/null", fd == STDERR_FILENO ? O_WRONLY : O_RDONLY);
        if (null >= 0 && null != fd) {
            ::dup2(null, fd);
            ::close(null);
        }
    }
}

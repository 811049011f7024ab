/*
 * Finds out why a device file cannot be used and puts the reason into words. Prüfen tries to open
 * the file, sorts the error into a Stand and adds what that case needs: the group or rights after
 * a refusal, the holder of a busy port. Text then turns this Befund into the message without
 * asking the system again. The holder is looked for in the lock files first, and for a busy device
 * also among the running processes.
 */
#include "core/link/Portzugang.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/base/Catalogue.h"

namespace portzugang {

namespace {

// Where serial programs keep their lock files "LCK..ttyUSB0" (Qt's own list).
const char* const Sperrordner[] = {"/var/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp",
                                   "/tmp",      "/var/tmp",   "/var/lock/lockdev", "/run/lock"};

// Signal 0 delivers nothing and only tests whether the process exists; EPERM means that it does
// but belongs to another user. Zero and negative numbers would address process groups, so they are
// ruled out first.
bool Lebt(long long pid) { return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM); }

QString Prozessname(long long pid) {
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly)) return {};
    return QString::fromLocal8Bit(comm.readAll()).trimmed();
}

// The lock file names the holder: its process number first, as text (Qt's
// QLockFile, UUCP style) and for Qt its program name on the second line.
long long AusSperrdatei(const QString& pfad, QString* name) {
    // "/dev/ttyUSB0" is looked for as "LCK..ttyUSB0", a path in a subfolder such as
    // "/dev/serial/x" as "LCK..serial_x".
    QString port = pfad;
    if (port.startsWith(QStringLiteral("/dev/"))) port = port.mid(5);
    port.replace(u'/', u'_');
    for (const char* ordner : Sperrordner) {
        QFile datei(QString::fromLatin1(ordner) + QStringLiteral("/LCK..") + port);
        if (!datei.open(QIODevice::ReadOnly)) continue;
        const QStringList zeilen = QString::fromLocal8Bit(datei.read(4096)).split(u'\n');
        const long long pid = zeilen.value(0).trimmed().toLongLong();
        // A lock file can outlive its program. One without a living process is passed over, and so
        // is one whose first line is no number, as that reads as 0.
        if (!Lebt(pid)) continue;
        QString n = Prozessname(pid);
        if (n.isEmpty()) n = zeilen.value(1).trimmed();
        if (name) *name = n;
        return pid;
    }
    return 0;
}

long long AusProzessen(const QString& pfad, QString* name) {
    // The entries under /proc/<pid>/fd point at the real device file, so a stable name that is
    // itself a link has to be resolved before the comparison.
    const QString ziel = QFileInfo(pfad).canonicalFilePath();
    if (ziel.isEmpty()) return 0;
    const long long selbst = ::getpid();
    const QStringList prozesse = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& p : prozesse) {
        bool zahl = false;
        const long long pid = p.toLongLong(&zahl);
        if (!zahl || pid == selbst) continue;
        const QDir fds(QStringLiteral("/proc/%1/fd").arg(p));
        // The folder of a process that may not be looked into lists as empty, so that process is
        // simply passed over.
        for (const QString& fd : fds.entryList(QDir::System | QDir::NoDotAndDotDot)) {
            if (QFile::symLinkTarget(fds.filePath(fd)) != ziel) continue;
            if (name) *name = Prozessname(pid);
            return pid;
        }
    }
    return 0;
}

QString Gruppenname(gid_t gid) {
    const struct group* g = ::getgrgid(gid);
    // A group without an entry in the system's database is shown by its number.
    return g ? QString::fromLocal8Bit(g->gr_name) : QString::number(gid);
}

QString Benutzername(uid_t uid) {
    const struct passwd* p = ::getpwuid(uid);
    return p ? QString::fromLocal8Bit(p->pw_name) : QString::number(uid);
}

}  // namespace

long long Halter(const QString& pfad, QString* name) {
    if (const long long pid = AusSperrdatei(pfad, name)) return pid;
    return AusProzessen(pfad, name);
}

Befund Prüfen(const QString& pfad) {
    Befund b;
    const int fd = ::open(pfad.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    // errno is saved at once, because close and later calls may overwrite it.
    const int fehler = fd < 0 ? errno : 0;
    if (fd >= 0) ::close(fd);
    b.systemText = fehler ? QString::fromLocal8Bit(std::strerror(fehler)) : QString();
    switch (fehler) {
    case 0:
        // Opened: still another program may hold its lock file.
        b.halterPid = AusSperrdatei(pfad, &b.halter);
        b.stand = b.halterPid ? Stand::Belegt : Stand::Frei;
        return b;
    case EACCES:
    case EPERM: {
        b.stand = Stand::KeinRecht;
        struct stat st {};
        // stat needs no right to the file itself, so it can still answer where the open was
        // refused. If it fails too, gruppe and rechte stay empty and Text falls back on the
        // system's words.
        if (::stat(pfad.toLocal8Bit().constData(), &st) == 0) {
            // A group may open it only when the group has read and write.
            const bool gruppeDarf = (st.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP) && st.st_gid != 0;
            // Group 0 does not count as a group that may open the port; the message then shows
            // owner, group and mode. The mode is written as four octal digits, 0600 for a file
            // only its owner may read and write.
            if (gruppeDarf) b.gruppe = Gruppenname(st.st_gid);
            else
                b.rechte = QStringLiteral("%1:%2 %3")
                               .arg(Benutzername(st.st_uid), Gruppenname(st.st_gid))
                               .arg(st.st_mode & 07777, 4, 8, QChar(u'0'));
        }
        return b;
    }
    case EBUSY:
        b.stand = Stand::Belegt;
        // Unlike the case of a successful open, this also searches the processes, as a program can
        // hold the device without a lock file.
        b.halterPid = Halter(pfad, &b.halter);
        return b;
    case ENOENT:
    case ENODEV:
    case ENXIO:
        b.stand = Stand::Fehlt;
        return b;
    default:
        b.stand = Stand::Anderes;
        return b;
    }
}

QString Text(const Befund& b) {
    switch (b.stand) {
    case Stand::Frei:
        return {};
    case Stand::KeinRecht:
        if (!b.gruppe.isEmpty()) return T(Tx::PortKeinRecht).arg(b.gruppe);
        return T(Tx::PortKeineGruppe).arg(b.rechte.isEmpty() ? b.systemText : b.rechte);
    case Stand::Belegt:
        if (b.halterPid) return T(Tx::PortBelegtVon).arg(b.halter.isEmpty() ? QStringLiteral("?") : b.halter).arg(b.halterPid);
        return T(Tx::PortBelegt);
    case Stand::Fehlt:
    case Stand::Anderes:
        break;
    }
    return b.systemText;
}

}  // namespace portzugang

#include "core/files/Messdateisperre.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <unistd.h>

#include "core/base/Catalogue.h"
#include "core/base/Global.h"
#include "core/base/WorkDir.h"
#include "core/files/Messdatei.h"
#include "core/files/Messdateien.h"

namespace {

const char* Wort(Messdateisperre::Halter wer) {
    switch (wer) {
        case Messdateisperre::Halter::Programm: return "program";
        case Messdateisperre::Halter::Logger: return "logger";
        case Messdateisperre::Halter::Reparatur: return "repair";
    }
    return "";
}

// The message for a lock file that reads "logger 1234" and the like.
QString Belegt(const QString& datei, const QByteArray& inhalt) {
    const QList<QByteArray> teile = inhalt.trimmed().split(' ');
    bool ok = false;
    const qint64 pid = teile.value(1).toLongLong(&ok);
    if (!ok || pid <= 0) return T(Tx::SperreUnbekannt).arg(datei);
    const QByteArray wer = teile.value(0);
    const Tx text = wer == "program" ? Tx::SperreProgramm
                    : wer == "logger" ? Tx::SperreLogger
                    : wer == "repair" ? Tx::SperreReparatur
                                      : Tx::SperreUnbekannt;
    return T(text).arg(datei).arg(pid);
}

QString Systemgrund() { return QString::fromLocal8Bit(std::strerror(errno)); }

}  // namespace

bool Messdateisperre::nehmen(Halter wer) {
    if (fd_ >= 0) return true;
    meldung_.clear();
    const QDir ordner(ordner_.isEmpty() ? workdir::pfad() : ordner_);
    const QString datei = ordner.filePath(workdir::StandardDatei);
    const QString sperrdatei = datei + QStringLiteral(".lock");
    const QByteArray pfad = QFile::encodeName(sperrdatei);
    auto scheitern = [this](const QString& grund) {
        meldung_ = grund;
        return false;
    };
    // Never through a link: whatever it points at is none of ours to write.
    constexpr int Art = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;
    // What is there and no regular file (a folder, a device, a link) is not
    // even opened: opening some devices does something.
    if (struct stat vorher {}; ::lstat(pfad.constData(), &vorher) == 0 && !S_ISREG(vorher.st_mode))
        return scheitern(T(Tx::SperreFremdeDatei).arg(sperrdatei));
    bool beschreibbar = true;
    int fd = ::open(pfad.constData(), O_RDWR | O_CREAT | Art, 0666);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        struct stat st {};
        if (::lstat(pfad.constData(), &st) == 0) {
            // Another user's lock file: it locks for reading as well, the
            // name just stays theirs.
            if (S_ISREG(st.st_mode)) fd = ::open(pfad.constData(), O_RDONLY | Art);
            beschreibbar = false;
            if (fd < 0) return scheitern(T(Tx::SperreNichtOffen).arg(sperrdatei, Systemgrund()));
        } else {
            // No room for a lock file in the folder: the measurement file
            // itself carries the lock, as every process here then finds it.
            const QString grund = Systemgrund();
            fd = ::open(QFile::encodeName(datei).constData(), O_RDONLY | Art);
            if (fd < 0) return scheitern(T(Tx::SperreOrdner).arg(ordner.path(), grund));
            beschreibbar = false;
        }
    }
    if (fd < 0) {
        if (errno == ELOOP || errno == EISDIR || errno == ENXIO || errno == ENODEV)
            return scheitern(T(Tx::SperreFremdeDatei).arg(sperrdatei));
        return scheitern(T(Tx::SperreNichtOffen).arg(sperrdatei, Systemgrund()));
    }
    // A folder, a device or a name that the file shares with others (a hard
    // link) is left alone: truncating it would destroy what it is.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (beschreibbar && st.st_nlink != 1)) {
        ::close(fd);
        return scheitern(T(Tx::SperreFremdeDatei).arg(sperrdatei));
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int nummer = errno;
        if (nummer != EWOULDBLOCK) {
            ::close(fd);
            errno = nummer;
            return scheitern(T(Tx::SperreNichtOffen).arg(sperrdatei, Systemgrund()));
        }
        char inhalt[64] = {};
        const ssize_t n = ::pread(fd, inhalt, sizeof inhalt - 1, 0);
        ::close(fd);
        return scheitern(Belegt(datei, QByteArray(inhalt, n > 0 ? int(n) : 0)));
    }
    if (beschreibbar) {
        const QByteArray halter =
            QByteArray(Wort(wer)) + ' ' + QByteArray::number(QCoreApplication::applicationPid()) + '\n';
        // Held all the same should the name not go in: the message then names no one.
        if (::ftruncate(fd, 0) == 0) {
            [[maybe_unused]] const ssize_t n = ::pwrite(fd, halter.constData(), size_t(halter.size()), 0);
        }
    }
    fd_ = fd;
    beschreibbar_ = beschreibbar;
    return true;
}

void Messdateisperre::freigeben() {
    if (fd_ >= 0) {
        // Nobody's name stays behind; closing the only descriptor drops the lock.
        if (beschreibbar_) {
            [[maybe_unused]] const int leer = ::ftruncate(fd_, 0);
        }
        ::close(fd_);
    }
    fd_ = -1;
    beschreibbar_ = false;
}

namespace {

Messdateisperre& Sperre() { return Messdateien::instanz().sperre; }

}  // namespace

bool MessdateiSperren(QString* meldung) {
    if (Sperre().nehmen(Messdateisperre::Halter::Programm)) return true;
    if (meldung) *meldung = Sperre().meldung();
    return false;
}

void MessdateiLoslassen() {
    if (G.Gespeichert && !Messdateien::instanz().messungLäuft) Sperre().freigeben();
}

void MessdateiÜbernommen() {
    StandardGesichertMerken();
    MessdateiLoslassen();
}

void MessungGespeichert() {
    G.Gespeichert = true;
    StandardGesichertMerken();
    // A measurement that runs keeps the file for itself.
    MessdateiLoslassen();
}

void StandardStandMerken() { Messdateien::instanz().bekannt = Dateistand::von(workdir::datei(workdir::StandardDatei)); }

namespace {

const QString GesichertSchlüssel = QStringLiteral("Messdatei/gesichert");

QSettings Ini() { return QSettings(workdir::datei(QStringLiteral("Calorvue.ini")), QSettings::IniFormat); }

}  // namespace

void StandardGesichertMerken() {
    StandardStandMerken();
    const Dateistand& d = Messdateien::instanz().bekannt;
    QSettings ini = Ini();
    if (!d.da) ini.remove(GesichertSchlüssel);
    else ini.setValue(GesichertSchlüssel, QStringLiteral("%1 %2 %3").arg(d.inode).arg(d.größe).arg(d.geändertNs));
}

void GesichertenStandAnnehmen() {
    const QStringList teile = Ini().value(GesichertSchlüssel).toString().split(u' ');
    Dateistand d;
    if (teile.size() == 3) d = {true, teile[0].toULongLong(), teile[1].toLongLong(), teile[2].toLongLong()};
    Messdateien::instanz().bekannt = d;
}

bool FremdeMessungVorhanden() {
    const QString pfad = workdir::datei(workdir::StandardDatei);
    if (Dateistand::von(pfad) == Messdateien::instanz().bekannt) return false;
    Messdatei datei;
    return datei.öffnen(pfad) && datei.vorhanden() > 0;
}

#include "core/files/Messdateisperre.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <fcntl.h>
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

}  // namespace

bool Messdateisperre::nehmen(Halter wer) {
    if (fd_ >= 0 || ohneDatei_) return true;
    meldung_.clear();
    const QDir ordner(ordner_.isEmpty() ? workdir::pfad() : ordner_);
    const QString datei = ordner.filePath(workdir::StandardDatei);
    const QByteArray pfad = QFile::encodeName(datei + QStringLiteral(".lock"));
    const int fd = ::open(pfad.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        // No lock file can be made there (a read-only folder, say): no other
        // process can take it either, and whatever fails to be written will
        // say so itself.
        ohneDatei_ = true;
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        char inhalt[64] = {};
        const ssize_t n = ::pread(fd, inhalt, sizeof inhalt - 1, 0);
        ::close(fd);
        meldung_ = Belegt(datei, QByteArray(inhalt, n > 0 ? int(n) : 0));
        return false;
    }
    const QByteArray halter = QByteArray(Wort(wer)) + ' ' + QByteArray::number(QCoreApplication::applicationPid()) + '\n';
    // Held all the same should the name not go in: the message then names no one.
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t n = ::pwrite(fd, halter.constData(), size_t(halter.size()), 0);
    }
    fd_ = fd;
    return true;
}

void Messdateisperre::freigeben() {
    if (fd_ >= 0) {
        // Nobody's name stays behind; closing the only descriptor drops the lock.
        [[maybe_unused]] const int leer = ::ftruncate(fd_, 0);
        ::close(fd_);
    }
    fd_ = -1;
    ohneDatei_ = false;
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
    StandardStandMerken();
    MessdateiLoslassen();
}

void MessungGespeichert() {
    G.Gespeichert = true;
    StandardStandMerken();
    // A measurement that runs keeps the file for itself.
    MessdateiLoslassen();
}

void StandardStandMerken() { Messdateien::instanz().bekannt = Dateistand::von(workdir::datei(workdir::StandardDatei)); }

bool FremdeMessungVorhanden() {
    const QString pfad = workdir::datei(workdir::StandardDatei);
    if (Dateistand::von(pfad) == Messdateien::instanz().bekannt) return false;
    Messdatei datei;
    return datei.öffnen(pfad) && datei.vorhanden() > 0;
}

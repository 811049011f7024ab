/*
 * Mounts a tmpfs of one megabyte over a temporary folder, writes it full and then shortens the
 * filler file by the room asked for. Without root or the mount, bereit() stays false.
 */
#include "VollesDateisystem.h"

#include <QDir>
#include <QFile>
#include <sys/mount.h>
#include <unistd.h>

VollesDateisystem::VollesDateisystem(qint64 frei) {
    if (::geteuid() != 0 || !ordner_.isValid()) return;
    const QByteArray ziel = ordner_.path().toLocal8Bit();
    if (::mount("tmpfs", ziel.constData(), "tmpfs", 0, "size=1m") != 0) return;
    // Set before the filling, so the destructor unmounts even if that fails.
    bereit_ = true;
    QFile füller(datei(QStringLiteral(".fueller")));
    if (!füller.open(QIODevice::WriteOnly)) return;
    const QByteArray block(4096, 'x');
    // Counts whole blocks that got through the flush; QFile buffers, so a write alone can succeed
    // on a full disk.
    qint64 geschrieben = 0;
    while (füller.write(block) == block.size() && füller.flush()) geschrieben += block.size();
    füller.close();
    // Give back what the test may use.
    QFile::resize(datei(QStringLiteral(".fueller")), std::max<qint64>(0, geschrieben - frei));
}

VollesDateisystem::~VollesDateisystem() {
    // MNT_DETACH lets the unmount go through while files are still open; it comes before ordner_
    // removes the folder.
    if (bereit_) ::umount2(ordner_.path().toLocal8Bit().constData(), MNT_DETACH);
}

QString VollesDateisystem::datei(const QString& name) const { return QDir(ordner_.path()).filePath(name); }

void VollesDateisystem::füllen() {
    QFile rest(datei(QStringLiteral(".rest")));
    if (!rest.open(QIODevice::Append)) return;
    const QByteArray block(512, 'x');
    while (rest.write(block) == block.size() && rest.flush()) {
    }
}

/*
 * Writes through a QSaveFile, whose commit puts the new content in the target's place. The steps
 * run in the order öffnen, schreiben, abschließen and share one failure flag that is never reset,
 * so after a failure the later writes and the commit are refused.
 */
#include "core/base/SichereDatei.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

SichereDatei::SichereDatei(const QString& ziel) : datei_(ziel) {}

bool SichereDatei::scheitern(const QString& grund) {
    // Keeps the first reason; later errors would only be its consequences.
    if (!gescheitert_) fehler_ = grund.isEmpty() ? QStringLiteral("write error") : grund;
    gescheitert_ = true;
    datei_.cancelWriting();
    return false;
}

bool SichereDatei::öffnen() {
    if (!datei_.open(QIODevice::WriteOnly)) return scheitern(datei_.errorString());
    return true;
}

bool SichereDatei::schreiben(const QByteArray& daten) {
    if (gescheitert_) return false;
    // A short write counts as a failure, just like the -1 of an error.
    if (datei_.write(daten) != daten.size()) return scheitern(datei_.errorString());
    return true;
}

bool SichereDatei::abschließen() {
    if (gescheitert_) return false;
    // The write error of a full disk may only show when the buffer goes out,
    // or when the data reach the disk.
    if (!datei_.flush()) return scheitern(datei_.errorString());
    // EINVAL and EROFS mean that the target does not support syncing, which is no loss of data.
    if (::fsync(datei_.handle()) != 0 && errno != EINVAL && errno != EROFS)
        return scheitern(QString::fromLocal8Bit(std::strerror(errno)));
    if (!datei_.commit()) {
        fehler_ = datei_.errorString();
        gescheitert_ = true;
        return false;
    }
    return true;
}

void SichereDatei::verwerfen() {
    // Blocks a later schreiben or abschließen, though fehler() gets no text from this.
    gescheitert_ = true;
    datei_.cancelWriting();
}

bool DateiGanzSchreiben(const QString& ziel, const QByteArray& inhalt, QString* fehler, bool direkt) {
    SichereDatei datei(ziel);
    if (direkt) datei.direktErlauben();
    if (datei.öffnen() && datei.schreiben(inhalt) && datei.abschließen()) return true;
    if (fehler) *fehler = datei.fehler();
    return false;
}

#include "core/files/Exportpuffer.h"

#include <QFileDevice>

void Exportpuffer::schreiben() {
    if (!fehlerhaft_ && belegt_ > 0 && ziel_.write(puffer_.constData(), belegt_) != belegt_) {
        fehlerhaft_ = true;
        fehler_ = ziel_.errorString();
    }
    belegt_ = 0;
}

bool Exportpuffer::abschließen() {
    schreiben();
    // A file keeps a buffer of its own; a full disk shows when it is flushed.
    if (auto* datei = qobject_cast<QFileDevice*>(&ziel_); datei && !fehlerhaft_ && !datei->flush()) {
        fehlerhaft_ = true;
        fehler_ = datei->errorString();
    }
    return !fehlerhaft_;
}

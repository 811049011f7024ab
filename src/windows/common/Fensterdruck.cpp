#include "windows/common/Fensterdruck.h"

#include <QPainter>
#include <QPrinter>
#include <QWidget>

#include "core/base/Druckplatz.h"

QImage FensterBild(QWidget* fenster) { return fenster->grab().toImage(); }

bool BildDrucken(const QImage& bild, QPrinter& drucker) {
    QPainter maler;
    if (!maler.begin(&drucker)) return false;
    // The painter's units are the printer's; the printable area starts at 0, 0.
    const QRect platz = Druckplatz(maler.device()->width(), maler.device()->height());
    maler.setRenderHint(QPainter::SmoothPixmapTransform);
    maler.drawImage(platz, bild);
    return maler.end();
}

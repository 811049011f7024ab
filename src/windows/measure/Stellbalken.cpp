/*
 * Paints a percentage as a vertical bar that fills from the bottom, redrawn after each zeigen.
 */
#include "windows/measure/Stellbalken.h"

#include <QPainter>
#include <cmath>

void Stellbalken::zeigen(float prozent) {
    prozent_ = prozent;
    update();
}

void Stellbalken::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF fläche(rect());
    // Rounds to a whole percent first: 49.6 becomes 50, so half the height is green.
    const double teil = std::clamp(std::floor(prozent_ + 0.5), 0.0, 100.0) / 100.0;
    const double grenze = fläche.height() * (1 - teil);
    p.fillRect(QRectF(0, 0, fläche.width(), grenze), QColor(0xC0, 0xC0, 0xC0));
    p.fillRect(QRectF(0, grenze, fläche.width(), fläche.height() - grenze), QColor(0, 0xC0, 0));
}

/*
 * Paints a percentage as a horizontal bar with its level marks on top; zeigen stores the values
 * and requests the repaint that draws them.
 */
#include "windows/measure/SignalBar.h"

#include <QPainter>
#include <algorithm>

void SignalBar::zeigen(float signal, int abschaltung, int warnung, bool warnungZeigen) {
    signal_ = signal;
    abschaltung_ = abschaltung;
    warnung_ = warnung;
    warnungZeigen_ = warnungZeigen;
    update();
}

void SignalBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // In logical coordinates with fractions, so nothing spills over the frame
    // on a high-resolution screen.
    const QRectF innen(0, 0, width(), height());
    const double proProzent = innen.width() / 100.0;
    // Signals outside 0 to 100 give an empty or a full bar. At a width of 300, a signal of 40
    // fills 120.
    const double voll = std::clamp<double>(signal_, 0, 100) * proProzent;
    p.fillRect(QRectF(0, 0, voll, innen.height()), QColor(0, 0, 0x80));
    p.fillRect(QRectF(voll, 0, innen.width() - voll, innen.height()), Qt::white);
    // A mark is one percent wide, so it starts at 99 at most to stay inside the bar.
    p.fillRect(QRectF(std::clamp(abschaltung_, 0, 99) * proProzent, 0, proProzent, innen.height()), QColor(191, 0, 0));
    if (warnungZeigen_)
        p.fillRect(QRectF(std::clamp(warnung_, 0, 99) * proProzent, 0, proProzent, innen.height()), QColor(255, 128, 0));
    p.setPen(QPen(Qt::gray, 0));
    p.drawRect(innen.adjusted(0, 0, -1, -1));
}

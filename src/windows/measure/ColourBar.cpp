/*
 * Draws one reading as a vertical bar and translates between pixel rows and degrees. bereichSetzen
 * fixes the scale and zeigen supplies reading, colour and markers; both only store values and ask
 * for a repaint. Mouse events leave as signals in user coordinates. The bar does not move a marker
 * itself: whoever receives the signals has to call zeigen with the new place.
 */
#include "windows/measure/ColourBar.h"

#include <QMouseEvent>
#include <QPainter>

ColourBar::ColourBar(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::CrossCursor);
    // Without tracking, moves would arrive only while a button is held, and bewegt would not be
    // emitted for plain hovering.
    setMouseTracking(true);
    setMinimumSize(40, 120);
}

void ColourBar::bereichSetzen(double anfang, double ende) {
    anfang_ = anfang;
    // The conversions divide by the span, so it must stay above zero: 600 to 600 becomes 600 to
    // 601.
    ende_ = ende > anfang ? ende : anfang + 1;
    update();
}

void ColourBar::zeigen(double höhe, const QColor& farbe, int unten, int oben, int markenhöhe) {
    // The display ticks more often than readings come: an unchanged bar is
    // not painted again.
    if (höhe == höhe_ && farbe == farbe_ && unten == unten_ && oben == oben_ && markenhöhe == markenhöhe_) return;
    höhe_ = höhe;
    farbe_ = farbe;
    unten_ = unten;
    oben_ = oben;
    markenhöhe_ = markenhöhe;
    update();
}

// Row 0 is the end of the range and the last row its start. With 0 to 1000 and a height of 201,
// row 50 gives 1000 - 1000 * 50 / 200 = 750. The result is not limited to the range: a drag that
// leaves the widget gives values beyond it.
double ColourBar::gradBei(int y) const { return ende_ - (ende_ - anfang_) * y / std::max(1, height() - 1); }

// The inverse of gradBei, rounded to the nearest row: 750 in the same bar gives 0.25 * 200 = 50.
int ColourBar::zeileFür(double grad) const {
    return int(std::lround((ende_ - grad) / (ende_ - anfang_) * (height() - 1)));
}

double ColourBar::xBei(int px) const { return 10.0 * px / std::max(1, width()); }

// In logical coordinates with fractions: on a high-resolution screen nothing
// spills over the frame, and the fill meets the frame exactly.
void ColourBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF fläche(rect());
    // Temperatures outside the range are held at the edge of the bar.
    auto y = [&](double grad) { return std::clamp((ende_ - grad) / (ende_ - anfang_), 0.0, 1.0) * fläche.height(); };
    const double füllung = y(std::clamp(höhe_, anfang_, ende_));
    p.fillRect(QRectF(0, 0, fläche.width(), füllung), Qt::white);
    p.fillRect(QRectF(0, füllung, fläche.width(), fläche.height() - füllung), farbe_);
    // The markers: the lower on the left half, the upper on the right.
    auto marke = [&](int wert, double x0, double x1) {
        // The marker's height is in degrees and grows upwards from its value: 800 with a height of
        // 10 covers 800 to 809.5. On a coarse scale that may be less than a pixel, so at least one
        // is drawn.
        const double oben = y(wert + markenhöhe_ - 0.5), unten = y(wert);
        p.fillRect(QRectF(x0, oben, x1 - x0, std::max(unten - oben, 1.0)), Qt::black);
    };
    marke(unten_, 0, fläche.width() / 2);
    marke(oben_, fläche.width() / 2, fläche.width());
    QPen rahmen(QColor(0x80, 0x80, 0x80));
    rahmen.setCosmetic(true);
    p.setPen(rahmen);
    p.setBrush(Qt::NoBrush);
    // The outline is drawn one pixel further right and down than the rectangle's size, so it is
    // shrunk by one to stay inside the widget.
    p.drawRect(fläche.adjusted(0, 0, -1, -1));
}

void ColourBar::mousePressEvent(QMouseEvent* e) { emit gedrueckt(xBei(e->position().toPoint().x()), gradBei(e->position().toPoint().y())); }

void ColourBar::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (e->buttons() & Qt::LeftButton) emit gezogen(xBei(pos.x()), gradBei(pos.y()));
    else emit bewegt(xBei(pos.x()), gradBei(pos.y()));
}

void ColourBar::mouseReleaseEvent(QMouseEvent* e) {
    emit losgelassen(xBei(e->position().toPoint().x()), gradBei(e->position().toPoint().y()));
}

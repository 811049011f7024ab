/*
 * Keeps the graph as a finished picture and copies it to the widget, with the cursor line and the
 * rectangle painted over it on each repaint. zeichnen clears and refills the picture, so
 * markierungenZeichnen has to run after it or its circles are lost. The other setters leave the
 * picture alone and just ask for a repaint. Mouse input goes out as signals in widget coordinates,
 * the same ones the cursor and the rectangle use.
 */
#include "windows/files/NachGrafik.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "core/files/Auswertgraph.h"
#include "windows/files/Graphbild.h"

NachGrafik::NachGrafik(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("graf"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking Qt reports moves only while a button is held, and bewegt would stay silent
    // under a free pointer.
    setMouseTracking(true);
    setMinimumSize(150, 100);
}

QColor NachGrafik::Farbe(int gerät) { return Gerätefarbe(gerät); }

void NachGrafik::zeichnen(const Auswertgraph& g) {
    const qreal dpr = devicePixelRatioF();
    // At least one pixel each way, as an image without width or height is null and cannot be
    // painted on. A plot of 600 × 400 at ratio 1.5 gives 900 × 600.
    const QSize pixel(std::max(1, int(width() * dpr)), std::max(1, int(height() * dpr)));
    // Zoom and scroll draw into the same picture again.
    if (bild_.size() != pixel) bild_ = QImage(pixel, QImage::Format_RGB32);
    // From here the painter counts in the widget's units, which is why PlotZeichnen gets size()
    // and not pixel.
    bild_.setDevicePixelRatio(dpr);
    bild_.fill(Qt::white);
    QPainter p(&bild_);
    PlotZeichnen(p, g, size());
    update();
}

void NachGrafik::markierungenZeichnen(const Auswertgraph& g) {
    if (g.geräte() < 2 || bild_.isNull()) return;
    QPainter p(&bild_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Farbe(2));
    p.setBrush(Farbe(2));
    const auto& spalten = g.spalten(2);
    const int breite = g.zeichenbreite();
    // With a width of 600 the searches start at 50, 70 and so on up to 570. Each covers 20
    // columns, so no column gets two circles.
    for (int x = 50; x <= breite - 20; x += 20) {
        // At the column's value, or the first among the next 20 that has one.
        for (int k = x; k < x + 20 && k < int(spalten.size()); ++k) {
            if (spalten[size_t(k)].temperatur <= -300) continue;
            p.drawEllipse(QPointF(k, spalten[size_t(k)].y), 2, 2);
            break;
        }
    }
    update();
}

void NachGrafik::cursorSetzen(std::optional<int> x) {
    if (x == cursor_) return;
    cursor_ = x;
    update();
}

void NachGrafik::rechteckSetzen(std::optional<QRect> rechteck) {
    rechteck_ = rechteck;
    update();
}

void NachGrafik::zoomZeiger(bool an) {
    if (an) setCursor(Qt::CrossCursor);
    else unsetCursor();
}

void NachGrafik::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (bild_.isNull()) p.fillRect(rect(), Qt::white);
    else p.drawImage(QPointF(0, 0), bild_);
    // The layer over the graph.
    if (cursor_) {
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(*cursor_, 0, *cursor_, height());
    }
    if (rechteck_) {
        p.setPen(QPen(QColor(255, 0, 0), 1));
        p.setBrush(Qt::NoBrush);
        // Dragged up or to the left, the rectangle has negative sides; normalized swaps the
        // corners.
        p.drawRect(rechteck_->normalized());
    }
}

void NachGrafik::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit gedrueckt(e->position().toPoint());
}

void NachGrafik::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit losgelassen(e->position().toPoint());
}

void NachGrafik::mouseMoveEvent(QMouseEvent* e) { emit bewegt(e->position().toPoint()); }

void NachGrafik::leaveEvent(QEvent*) { emit verlassen(); }

void NachGrafik::wheelEvent(QWheelEvent* e) {
    if (!(e->modifiers() & Qt::ControlModifier)) {
        e->ignore();
        return;
    }
    // Three turns of 50 add up to 150: one notch goes out and 30 stays for the next event. The
    // division rounds toward zero, so turning back works alike.
    radRest_ += e->angleDelta().y();
    const int rasten = radRest_ / 120;
    radRest_ -= rasten * 120;
    if (rasten != 0) emit radZoom(e->position().toPoint(), rasten);
    e->accept();
}

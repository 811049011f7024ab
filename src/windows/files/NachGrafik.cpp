#include "windows/files/NachGrafik.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/files/Auswertgraph.h"

NachGrafik::NachGrafik(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("graf"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setMinimumSize(150, 100);
}

// Device 1 light blue, device 2 light red.
QColor NachGrafik::Farbe(int gerät) { return gerät == 2 ? QColor(255, 0, 0) : QColor(0, 0, 255); }

void NachGrafik::zeichnen(const Auswertgraph& g) {
    const qreal dpr = devicePixelRatioF();
    bild_ = QImage(QSize(std::max(1, int(width() * dpr)), std::max(1, int(height() * dpr))), QImage::Format_RGB32);
    bild_.setDevicePixelRatio(dpr);
    bild_.fill(Qt::white);
    QPainter p(&bild_);
    p.setClipRect(rect());
    const int drittel = g.zeichenbreite() / 3;
    p.setPen(QPen(QColor(128, 128, 128), 1, Qt::DotLine));
    for (int k = 1; k <= 2; ++k) p.drawLine(k * drittel, 0, k * drittel, height());
    for (int i = 1; i <= g.geräte(); ++i) {
        const Achse& a = g.achse(i);
        p.setPen(QPen(Farbe(i), 1, i == 1 ? Qt::DotLine : Qt::DashDotDotLine));
        for (int wert : a.skala.werte) {
            const double y = (1 - double(wert - a.unten) / (a.oben - a.unten)) * g.plothöhe();
            p.drawLine(QPointF(0, y), QPointF(width(), y));
        }
    }
    for (int i = 1; i <= g.geräte(); ++i) {
        p.setPen(QPen(Farbe(i), 1));
        const auto& spalten = g.spalten(i);
        for (int x = 0; x < int(spalten.size()); ++x) {
            const Spalte& s = spalten[size_t(x)];
            if (s.vonX >= 0) p.drawLine(QPointF(s.vonX, s.vonY), QPointF(x, s.bisY));
            if (s.yMin <= s.yMax) p.drawLine(QPointF(x, s.yMin), QPointF(x, s.yMax));
        }
    }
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

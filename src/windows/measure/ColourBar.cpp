#include "windows/measure/ColourBar.h"

#include <QMouseEvent>
#include <QPainter>

ColourBar::ColourBar(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
    setMinimumSize(40, 120);
}

void ColourBar::bereichSetzen(double anfang, double ende) {
    anfang_ = anfang;
    ende_ = ende > anfang ? ende : anfang + 1;
    update();
}

void ColourBar::zeigen(double höhe, const QColor& farbe, int unten, int oben, int markenhöhe) {
    höhe_ = höhe;
    farbe_ = farbe;
    unten_ = unten;
    oben_ = oben;
    markenhöhe_ = markenhöhe;
    update();
}

double ColourBar::gradBei(int y) const { return ende_ - (ende_ - anfang_) * y / std::max(1, height() - 1); }

int ColourBar::zeileFür(double grad) const {
    return int(std::lround((ende_ - grad) / (ende_ - anfang_) * (height() - 1)));
}

double ColourBar::xBei(int px) const { return 10.0 * px / std::max(1, width()); }

void ColourBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int breite = width();
    const double h = std::clamp(höhe_, anfang_, ende_);
    const int füllung = zeileFür(h);
    p.fillRect(0, 0, breite, füllung, Qt::white);
    p.fillRect(0, füllung, breite, height() - füllung, farbe_);
    // The markers: the lower on the left half, the upper on the right.
    auto marke = [&](int wert, int x0, int x1) {
        const int y0 = zeileFür(wert + markenhöhe_ - 0.5);
        const int y1 = zeileFür(wert);
        p.fillRect(QRect(QPoint(x0, std::min(y0, y1)), QPoint(x1, std::max(y0, y1) + 1)), Qt::black);
    };
    marke(unten_, 0, breite / 2 - 1);
    marke(oben_, breite / 2, breite - 1);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(0, 0, breite - 1, height() - 1);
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

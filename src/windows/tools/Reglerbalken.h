/*
 * Turns an output percentage into a whole step and requests a repaint; painting works from that
 * step alone and draws the frame last.
 */
#pragma once
// The controller window's output bar: dark green from 0 up to the output,
// grey above, 100 at the top.

#include <QFrame>
#include <QPainter>
#include <algorithm>
#include <cmath>

class Reglerbalken : public QFrame {
public:
    explicit Reglerbalken(QWidget* eltern) : QFrame(eltern) {
        setObjectName(QStringLiteral("PStell"));
        setFixedSize(22, 120);
        setFrameShape(QFrame::Box);
    }
    void setzen(double prozent) {
        // Rounds half up, then limits: 49.5 gives 50, 103 gives 100.
        stufe_ = std::clamp(int(std::floor(prozent + 0.5)), 0, 100);
        update();
    }
    int stufe() const { return stufe_; }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        const QRectF r = contentsRect();
        const double grenze = r.bottom() - r.height() * stufe_ / 100.0;
        p.fillRect(QRectF(r.left(), r.top(), r.width(), grenze - r.top()), QColor(0xC0, 0xC0, 0xC0));
        p.fillRect(QRectF(r.left(), grenze, r.width(), r.bottom() - grenze), QColor(0x00, 0x40, 0x00));
        // Qt allows one active painter per widget, so this one ends before the base class paints.
        p.end();
        QFrame::paintEvent(e);
    }

private:
    int stufe_ = 0;
};


#include "windows/measure/KurvenGrafik.h"

#include <QPaintEvent>
#include <QPainter>
#include <QVarLengthArray>

KurvenGrafik::KurvenGrafik(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("graf"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(120, 80);
    bild_.setSingleShot(true);
    bild_.setInterval(33);
    connect(&bild_, &QTimer::timeout, this, [this] {
        update(offenBereich_);
        offenBereich_ = QRect();
    });
}

QImage KurvenGrafik::neuesBild(QImage::Format format) const {
    const qreal dpr = devicePixelRatioF();
    QImage bild(QSize(std::max(1, int(width() * dpr)), std::max(1, int(height() * dpr))), format);
    bild.setDevicePixelRatio(dpr);
    bild.fill(Qt::transparent);
    return bild;
}

void KurvenGrafik::hintergrundSetzen(const Hintergrund& h) {
    // Opaque: a repaint copies it instead of blending it.
    hintergrund_ = neuesBild(QImage::Format_RGB32);
    hintergrund_.fill(Qt::white);
    QPainter p(&hintergrund_);
    p.setClipRect(rect());
    if (h.zoneOben >= 0) p.fillRect(QRectF(0, h.zoneOben, width(), h.zoneUnten - h.zoneOben), QColor(0xC0, 0xFF, 0xC0));
    QPen punkte(QColor(0xC0, 0xC0, 0xC0), 0, Qt::DotLine);
    p.setPen(punkte);
    for (int k = 1; k <= 2; ++k) p.drawLine(QPointF(k * h.drittel, 0), QPointF(k * h.drittel, height()));
    for (const auto& [y, farbe] : h.linien) {
        punkte.setColor(farbe);
        p.setPen(punkte);
        p.drawLine(QPointF(0, y), QPointF(width(), y));
    }
    if (h.schwelle >= 0) {
        p.setPen(QPen(QColor(255, 0, 0), 3));
        p.drawLine(QPointF(0, h.schwelle), QPointF(width(), h.schwelle));
    }
    kurvenLeeren();
    update();
}

void KurvenGrafik::kurvenLeeren() {
    offen_.clear();
    if (kurven_.isNull()) {
        kurven_ = neuesBild();
    } else if (!belegt_.isEmpty()) {
        // Only where curves were drawn: at interval 0 the curves move to the
        // left hundreds of times a second, and clearing the whole picture
        // each time cost more than drawing them.
        QPainter p(&kurven_);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(belegt_, Qt::transparent);
        // Shown with the next frame, as new segments are: a repaint of the
        // whole graph for every shift would cost more than the shifts.
        offenBereich_ |= belegt_;
        if (!bild_.isActive()) bild_.start();
    }
    belegt_ = QRect();
}

void KurvenGrafik::linie(double x0, double y0, double x1, double y1, const QColor& farbe) {
    if (kurven_.isNull()) return;
    offen_.append({QLineF(x0, y0, x1, y1), farbe.rgb()});
    // Only the segments' neighbourhood is painted again, at the next frame.
    const QRect bereich = QRectF(QPointF(std::min(x0, x1), std::min(y0, y1)), QPointF(std::max(x0, x1), std::max(y0, y1)))
                              .toAlignedRect()
                              .adjusted(-2, -2, 2, 2);
    // The two areas have different lifetimes: offenBereich_ is reset at each timer frame, belegt_
    // only when the layer is cleared.
    offenBereich_ |= bereich;
    belegt_ |= bereich;
    if (!bild_.isActive()) bild_.start();
}

void KurvenGrafik::zeichnen() {
    if (offen_.isEmpty()) return;
    QPainter p(&kurven_);
    p.setClipRect(rect());
    // The segments of one colour in a row go to the painter in one call.
    QVarLengthArray<QLineF, 256> linien;
    QRgb farbe = offen_.front().farbe;
    auto ausgeben = [&] {
        p.setPen(QPen(QColor::fromRgb(farbe), 1));
        p.drawLines(linien.constData(), int(linien.size()));
        linien.clear();
    };
    // The order of the queue is kept, so later segments still cover earlier ones. Red, red, black
    // makes two calls, one with two lines and one with a single line.
    for (const Segment& s : std::as_const(offen_)) {
        if (s.farbe != farbe) {
            ausgeben();
            farbe = s.farbe;
        }
        linien.append(s.linie);
    }
    ausgeben();
    offen_.clear();
}

const QImage& KurvenGrafik::kurven() {
    zeichnen();
    return kurven_;
}

void KurvenGrafik::paintEvent(QPaintEvent* ereignis) {
    QPainter p(this);
    const QRect bereich = ereignis->rect();
    // The source rectangle is in image pixels: at a ratio of 2, an area at 10, 10 of 50 by 50 is
    // read from 20, 20 with 100 by 100.
    if (hintergrund_.isNull()) p.fillRect(bereich, Qt::white);
    else p.drawImage(bereich, hintergrund_, QRectF(bereich.topLeft() * hintergrund_.devicePixelRatio(), bereich.size() * hintergrund_.devicePixelRatio()));
    // A repaint from another cause may empty the queue while copying only its own area. The rest
    // still appears, because offenBereich_ waits for the timer.
    zeichnen();
    if (!kurven_.isNull())
        p.drawImage(bereich, kurven_, QRectF(bereich.topLeft() * kurven_.devicePixelRatio(), bereich.size() * kurven_.devicePixelRatio()));
}

void KurvenGrafik::resizeEvent(QResizeEvent* ereignis) {
    QWidget::resizeEvent(ereignis);
    // The window lays everything out again after a resize; until then the
    // old pictures would be the wrong size.
    hintergrund_ = QImage();
    offen_.clear();
    kurven_ = neuesBild();
    belegt_ = QRect();
}

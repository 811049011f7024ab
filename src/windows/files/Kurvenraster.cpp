#include "windows/files/Kurvenraster.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/files/Auswertgraph.h"
#include "windows/files/Graphbild.h"

namespace {

// The picture's pixels under the painter's transform, cut off at the plot.
class Raster {
public:
    Raster(QImage& bild, const QTransform& t, const QSizeF& plot)
        : pixel_(reinterpret_cast<QRgb*>(bild.bits())),
          zeile_(bild.bytesPerLine() / qsizetype(sizeof(QRgb))),
          maß_(int(t.m11())),
          dx_(t.dx()),
          dy_(t.dy()) {
        // The plot's pixels are those whose centres lie within it, as the
        // painter's clipping takes them.
        links_ = std::max(0, int(std::ceil(dx_ - 0.5)));
        rechts_ = std::min(bild.width(), int(std::ceil(maß_ * plot.width() + dx_ - 0.5)));
        oben_ = std::max(0, int(std::ceil(dy_ - 0.5)));
        unten_ = std::min(bild.height(), int(std::ceil(maß_ * plot.height() + dy_ - 0.5)));
    }

    // The first pixel of a plot coordinate: at 1x the pixel the coordinate
    // falls in, as the aliased pen sets it; at 2x and more the pen is as
    // wide as the scale and centred on it.
    int x(double v) const { return anfang(v, dx_); }
    int y(double v) const { return anfang(v, dy_); }

    // Pixels [xa, xe) × [ya, ye), as far as they lie within the plot.
    void rechteck(int xa, int xe, int ya, int ye, QRgb farbe) {
        xa = std::max(xa, links_);
        xe = std::min(xe, rechts_);
        ya = std::max(ya, oben_);
        ye = std::min(ye, unten_);
        if (xe <= xa) return;
        QRgb* p = pixel_ + ya * zeile_ + xa;
        // A column's line is one or two pixels wide: set them row by row
        // without a call for each.
        if (xe - xa == 1) {
            for (int r = ya; r < ye; ++r, p += zeile_) *p = farbe;
        } else if (xe - xa == 2) {
            for (int r = ya; r < ye; ++r, p += zeile_) p[0] = p[1] = farbe;
        } else {
            for (int r = ya; r < ye; ++r, p += zeile_) std::fill(p, p + (xe - xa), farbe);
        }
    }

    // A column's line from ya to ye (plot coordinates), the pen's width wide.
    void senkrecht(double x, double ya, double ye, QRgb farbe) {
        const int sx = this->x(x), sa = y(ya);
        rechteck(sx, sx + maß_, sa, y(ye) + maß_, farbe);
    }

    // A line between two points, its ends included (Bresenham), with a
    // square of the pen's width at each step.
    void linie(double xa, double ya, double xe, double ye, QRgb farbe) {
        int x0 = x(xa), y0 = y(ya);
        const int x1 = x(xe), y1 = y(ye);
        const int ddx = std::abs(x1 - x0), ddy = -std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int fehler = ddx + ddy;
        for (;;) {
            rechteck(x0, x0 + maß_, y0, y0 + maß_, farbe);
            if (x0 == x1 && y0 == y1) break;
            const int doppelt = 2 * fehler;
            if (doppelt >= ddy) {
                fehler += ddy;
                x0 += sx;
            }
            if (doppelt <= ddx) {
                fehler += ddx;
                y0 += sy;
            }
        }
    }

private:
    int anfang(double v, double verschiebung) const {
        if (maß_ == 1) return int(std::floor(v + verschiebung));
        return int(std::ceil(maß_ * v + verschiebung - maß_ / 2.0 - 0.5));
    }

    QRgb* pixel_;
    qsizetype zeile_;
    int maß_;
    double dx_, dy_;
    int links_ = 0, rechts_ = 0, oben_ = 0, unten_ = 0;
};

}  // namespace

bool KurvenRastern(QPainter& p, const Auswertgraph& g, const QSizeF& plot) {
    QPaintDevice* gerät = p.device();
    if (!gerät || gerät->devType() != QInternal::Image || p.testRenderHint(QPainter::Antialiasing)) return false;
    QImage& bild = *static_cast<QImage*>(gerät);
    const QImage::Format format = bild.format();
    // Shared pixels would be copied away from under the painter.
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 && format != QImage::Format_ARGB32_Premultiplied) ||
        !bild.isDetached())
        return false;
    const QTransform t = p.deviceTransform();
    const double maß = t.m11();
    if (t.type() > QTransform::TxScale || t.m22() != maß || maß < 1 || maß > 16 || maß != std::floor(maß)) return false;

    p.beginNativePainting();
    Raster raster(bild, t, plot);
    for (int i = 1; i <= g.geräte(); ++i) {
        // Opaque: the same in premultiplied pixels.
        const QRgb farbe = Gerätefarbe(i).rgb();
        const auto& spalten = g.spalten(i);
        for (int x = 0; x < int(spalten.size()); ++x) {
            const Spalte& s = spalten[size_t(x)];
            if (s.vonX >= 0) raster.linie(s.vonX, s.vonY, x, s.bisY, farbe);
            // A line of no length sets no pixel, as with the painter.
            if (s.yMin < s.yMax) raster.senkrecht(x, s.yMin, s.yMax, farbe);
        }
    }
    p.endNativePainting();
    return true;
}

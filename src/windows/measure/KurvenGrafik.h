#pragma once
// The graph of the trend window: a kept picture of the grid, the marked zone
// and the threshold line, drawn once per layout, and over it the curves,
// drawn segment by segment as the readings come. Both pictures are kept at
// the screen's pixel density, so the graph is sharp at 2x and a repaint
// costs a copy, not a redraw. Segments wait in a list until the next frame
// (at most about 60 a second), so a fast measurement costs one painter and
// one repaint per frame, not one per reading, and what a clear removes
// before it is shown is never drawn at all.
// Nothing is ever drawn outside the graph.

#include <QImage>
#include <QTimer>
#include <QWidget>

class KurvenGrafik : public QWidget {
    Q_OBJECT
public:
    explicit KurvenGrafik(QWidget* parent = nullptr);

    // A new background for the present size: white, optionally a zone band
    // (light green between two y), dotted verticals at the thirds, dotted
    // horizontals per scale tick, a threshold line 3 pixels wide. The curves
    // are cleared.
    struct Hintergrund {
        int drittel = 0;
        double zoneOben = -1, zoneUnten = -1;   // y of the band; none when oben < 0
        QList<QPair<double, QColor>> linien;    // y and colour of the scale lines
        double schwelle = -1;                   // y of the threshold line; none when < 0
    };
    void hintergrundSetzen(const Hintergrund& h);

    // Clears the curves only.
    void kurvenLeeren();
    // One segment of a curve, in the graph's own pixels.
    void linie(double x0, double y0, double x1, double y1, const QColor& farbe);
    // The curves as drawn so far (pending segments drawn first).
    const QImage& kurven();

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;

private:
    QImage neuesBild(QImage::Format format = QImage::Format_ARGB32_Premultiplied) const;
    void zeichnen();

    struct Segment {
        QLineF linie;
        QRgb farbe;
    };

    QImage hintergrund_;
    QImage kurven_;
    QList<Segment> offen_;
    QRect offenBereich_;  // where the pending segments lie
    QRect belegt_;        // where curves were drawn since the picture was cleared
    QTimer bild_;         // the next frame
};

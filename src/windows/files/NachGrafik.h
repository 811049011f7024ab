#pragma once
// The plot of the evaluation graph: grid and curves drawn once into a kept
// picture at the screen's pixel density (sharp at 2x), and over it a layer
// for the cursor line and the zoom rectangle that comes and goes without
// drawing the graph again. Mouse presses, releases and moves are passed on,
// and the wheel with Ctrl held (the wheel alone scrolls, Mausrad.h).

#include <QImage>
#include <QWidget>
#include <optional>

class Auswertgraph;

class NachGrafik : public QWidget {
    Q_OBJECT
public:
    explicit NachGrafik(QWidget* parent = nullptr);

    // Draws grid and curves of the graph as it stands (after Auswertgraph::zeichnen).
    void zeichnen(const Auswertgraph& graph);
    // With two devices, circles on curve 2 so that it can be told apart in a
    // black-and-white printout.
    void markierungenZeichnen(const Auswertgraph& graph);

    void cursorSetzen(std::optional<int> x);
    void rechteckSetzen(std::optional<QRect> rechteck);
    void zoomZeiger(bool an);
    const QImage& bild() const { return bild_; }

    static QColor Farbe(int gerät);

signals:
    void gedrueckt(QPoint punkt);
    void losgelassen(QPoint punkt);
    void bewegt(QPoint punkt);
    void verlassen();
    // Ctrl and the wheel turned by whole notches over punkt: away from the
    // user (positive) zooms in.
    void radZoom(QPoint punkt, int rasten);

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void mousePressEvent(QMouseEvent* ereignis) override;
    void mouseReleaseEvent(QMouseEvent* ereignis) override;
    void mouseMoveEvent(QMouseEvent* ereignis) override;
    void leaveEvent(QEvent* ereignis) override;
    void wheelEvent(QWheelEvent* ereignis) override;

private:
    int radRest_ = 0;   // eighths of a degree not yet a whole notch (touchpads)
    QImage bild_;
    std::optional<int> cursor_;
    std::optional<QRect> rechteck_;
};

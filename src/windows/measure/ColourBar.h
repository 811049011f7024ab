#pragma once
// The colour bar of one device: filled from the range's start up to the
// reading, white above, with the two limit markers drawn as black boxes. Its
// user coordinates are x 0..10 across and degrees upwards.

#include <QColor>
#include <QWidget>

class ColourBar : public QWidget {
    Q_OBJECT
public:
    explicit ColourBar(QWidget* parent = nullptr);

    void bereichSetzen(double anfang, double ende);
    double anfang() const { return anfang_; }
    double ende() const { return ende_; }
    // What the bar shows; a marker box is drawn at `ziehen` instead of its
    // stored place while it is being dragged.
    void zeigen(double höhe, const QColor& farbe, int unten, int oben, int markenhöhe);

    // Degrees of a pixel row and the row of a temperature.
    double gradBei(int y) const;
    int zeileFür(double grad) const;

signals:
    void gedrueckt(double x, double grad);
    void gezogen(double x, double grad);
    void losgelassen(double x, double grad);
    void bewegt(double x, double grad);

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void mousePressEvent(QMouseEvent* ereignis) override;
    void mouseMoveEvent(QMouseEvent* ereignis) override;
    void mouseReleaseEvent(QMouseEvent* ereignis) override;

private:
    double xBei(int px) const;

    double anfang_ = 0, ende_ = 1000;
    double höhe_ = 0;
    QColor farbe_ = Qt::green;
    int unten_ = 0, oben_ = 0, markenhöhe_ = 1;
};

#pragma once
// The graph side of the evaluation window: the plot, the axis limits and tick
// labels of each device beside it (device 1 left, device 2 right in red),
// the legend mark of device 2, and the four clock times under it.

#include <QWidget>
#include <array>

class Auswertgraph;
class NachGrafik;
class QLabel;

class NachBild : public QWidget {
    Q_OBJECT
public:
    explicit NachBild(QWidget* parent);

    // Limits, ticks and times of the graph as it stands; with one device the
    // right side stays empty.
    void beschriften(const Auswertgraph& graph);
    void zeitenLeeren();
    // Width and height the plot has now.
    QSize plotgröße() const;

    NachGrafik* graf;
    std::array<QLabel*, 3> LOber{}, LUnter{};
    std::array<QLabel*, 23> LY{};
    std::array<QLabel*, 4> LZeit{};
    QWidget* Linie0;   // legend line of device 2 beside the right axis

signals:
    // The plot's size changed: the graph must be drawn again.
    void neuGroesse();

protected:
    void resizeEvent(QResizeEvent* ereignis) override;

private:
    void auslegen();
    int geräte_ = 1;
};

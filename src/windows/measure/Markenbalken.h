#pragma once
// The colour bar of one device with everything around it: the range ends
// above and below, the two limit markers that are dragged on the bar or typed
// into their boxes beside it (with their OK buttons and, for type 07, the
// captions "s1" and "s2"). A changed marker goes into BalkenUnten/BalkenOben
// and is left for the cycle (a type-07 device takes it as its switch point).

#include <QWidget>

#include "core/measure/Messung.h"

class ColourBar;
class Eingabefeld;
class QLabel;
class QPushButton;

class Markenbalken : public QWidget {
    Q_OBJECT
public:
    Markenbalken(int slot, Messung& messung, QWidget* parent);

    // Range ends and marker values after the start-up.
    void gestartet();
    // The bar as the reading and the markers stand, unless a marker is being dragged.
    void zeichnen();
    void markenPlatzieren();

    ColourBar* Picture1;
    QLabel *LHOnGr, *LLOnGr, *Ls1, *Ls2;
    Eingabefeld *RGrenz_u, *RGrenz_o;
    QPushButton *BOK_u, *BOK_o;

signals:
    // The display timer's pace while a marker is dragged (10 ms) and after it (250 ms).
    void anzeigetakt(int ms);

protected:
    void resizeEvent(QResizeEvent* ereignis) override;

private:
    void balkenZeichnen();
    void gedrückt(double x, double y);
    void gezogen(double y);
    void losgelassen(double y);
    void markeVerlassen(bool oben);

    const int i;
    Messung& messung_;
    int zieht_ = 0;   // 0 nothing, 1 lower marker, 2 upper marker
};

#pragma once
// The mouse wheel over a view moves the view's scroll bar as its arrows do:
// single steps, a few to a notch. The view itself knows nothing of it; a view
// that zooms with Ctrl and the wheel keeps those for itself.

#include <QObject>

class QAbstractSlider;
class QWidget;

class Mausrad : public QObject {
public:
    // Installs itself on the view; schritte single steps per notch of the
    // wheel. strgFürAnsicht: the wheel with Ctrl held goes to the view.
    Mausrad(QWidget* ansicht, QAbstractSlider* leiste, int schritte, bool strgFürAnsicht = false);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    QAbstractSlider* leiste_;
    int schritte_;
    bool strgFürAnsicht_;
    int rest_ = 0;   // eighths of a degree not yet a whole notch (touchpads)
};

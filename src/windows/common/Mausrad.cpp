#include "windows/common/Mausrad.h"

#include <QAbstractSlider>
#include <QWheelEvent>
#include <QWidget>
#include <cstdlib>

Mausrad::Mausrad(QWidget* ansicht, QAbstractSlider* leiste, int schritte, bool strgFürAnsicht)
    : QObject(ansicht), leiste_(leiste), schritte_(schritte), strgFürAnsicht_(strgFürAnsicht) {
    ansicht->installEventFilter(this);
}

bool Mausrad::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() != QEvent::Wheel) return QObject::eventFilter(objekt, ereignis);
    auto* rad = static_cast<QWheelEvent*>(ereignis);
    // Ctrl and the wheel is the view's own (a zoom).
    if (strgFürAnsicht_ && (rad->modifiers() & Qt::ControlModifier)) return false;
    // Over a hidden or locked bar (a view that does not scroll now) the wheel does nothing.
    if (!leiste_->isVisible() || !leiste_->isEnabled()) return true;
    const QPoint winkel = rad->angleDelta();
    rest_ += leiste_->orientation() == Qt::Horizontal && winkel.x() != 0 ? -winkel.x() : winkel.y();
    const int rasten = rest_ / 120;
    rest_ -= rasten * 120;
    // The wheel turned towards the user scrolls down (or right): towards larger values.
    const auto aktion = rasten > 0 ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd;
    for (int i = 0; i < std::abs(rasten) * schritte_; ++i) leiste_->triggerAction(aktion);
    return true;
}

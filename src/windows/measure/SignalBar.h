#pragma once
// The relative signal of a two-channel device as a bar from 0 to 100 %, with
// the switch-off level (dark red) and the warning level (orange) marked.

#include <QWidget>

class SignalBar : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    void zeigen(float signal, int abschaltung, int warnung, bool warnungZeigen);

protected:
    void paintEvent(QPaintEvent* ereignis) override;

private:
    float signal_ = 0;
    int abschaltung_ = 0;
    int warnung_ = 0;
    bool warnungZeigen_ = false;
};

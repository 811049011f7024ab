#pragma once
// The controller output as a bar from 0 at the bottom to 100 at the top:
// green up to the output, grey above.

#include <QWidget>

class Stellbalken : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    void zeigen(float prozent);

protected:
    void paintEvent(QPaintEvent* ereignis) override;

private:
    float prozent_ = 0;
};

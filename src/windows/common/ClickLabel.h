#pragma once
// A label that reports clicks, for the status line and the title window.

#include <QLabel>

class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* ereignis) override {
        QLabel::mouseReleaseEvent(ereignis);
        emit clicked();
    }
};

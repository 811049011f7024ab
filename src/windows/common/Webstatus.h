#pragma once
// The program's browser view in the main window's status line: where it is
// served and how many look; hidden while it is off.

#include <QLabel>
#include <QTimer>

class Webstatus : public QLabel {
    Q_OBJECT
public:
    explicit Webstatus(QWidget* parent);
    void auffrischen();

private:
    QTimer uhr_;
};

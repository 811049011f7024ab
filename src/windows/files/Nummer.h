#pragma once
// Which device's table, and on the screen or on the printer. With one device
// in the file the device choice is greyed and device 1 it is.

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class QRadioButton;

class Nummer : public QDialog {
    Q_OBJECT
public:
    Nummer(QWidget* parent, bool geräteWahl);

private:
    void wählen(bool drucker);

    QLabel* Label1;
    std::array<QRadioButton*, 3> Option1{};
    QPushButton *BSchirm, *BDrucker;
};

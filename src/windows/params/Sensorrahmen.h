#pragma once
// The frame FTausch of the parameter window: the two limit switches and their
// hysteresis of a type 07, or the identification of a new sensor head of a
// type 75 or 76. The window hides the device frames while it is open.

#include <QGroupBox>

class Eingabefeld;
class QLabel;
class QPushButton;

class Sensorrahmen : public QGroupBox {
    Q_OBJECT
public:
    explicit Sensorrahmen(QWidget* parent);

    // Opens for the limit switches of slot k, or for the sensor head of device 1.
    void grenzkontakteÖffnen(int k, const QString& titel);
    void sensorÖffnen();

signals:
    // Done or cancelled: the window shows its frames again.
    void fertig();

private:
    void ok();
    bool grenzkontakteSenden();
    bool sensorSenden();

    bool sensor_ = false;
    int k_ = 1;
    Eingabefeld *TS1, *TS2, *RHys;
    QLabel* LHys;
    QLabel* LEinh[3];
    QPushButton *BSensorOK, *BSensorAbbrechen;
};

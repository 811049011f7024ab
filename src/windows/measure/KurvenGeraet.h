#pragma once
// The frame of one device in the trend window: caption, model, measuring
// range, address, digital value, pilot light and channel options.

#include <QGroupBox>

class QLabel;
class QRadioButton;
class QToolButton;

class KurvenGeraet : public QGroupBox {
    Q_OBJECT
public:
    KurvenGeraet(int slot, QWidget* parent);

    void texteSetzen();
    // The options of the mode that the device reports.
    void modusZeigen(int modus);
    // The pilot light's picture, changed only when the light does (the
    // status pass asks every second).
    void pilotZeigen(bool an);

    const int i;
    QLabel *LTyp, *LRange, *LAdr, *RAdr, *Digi;
    QToolButton* PL;
    QGroupBox* Kanal;
    QRadioButton *QOptEin, *QOptQuot, *QOptMetall;

private:
    bool pilotAn_ = false;

signals:
    // The user asks for a channel mode (option index 1 to 6) or the pilot light.
    void kanalGewuenscht(int option);
    void pilotGewuenscht();
};

#pragma once
// The right-hand column of the evaluation window: logo, the frame with start,
// stop and number of values, one frame per device (extremes, cursor readout,
// legend line), the zoom instruction, the comment entry before printing, the
// entry of comment and size before a picture is saved, and the buttons.

#include <QWidget>
#include <array>

class Eingabefeld;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class NachSeite : public QWidget {
    Q_OBJECT
public:
    explicit NachSeite(QWidget* parent);
    void texteSetzen();

    QGroupBox* RAllg;
    QLabel *LStartDatum, *LStartZeit, *LStopDatum, *LStopZeit, *LWerte, *LWertzahl;
    std::array<QGroupBox*, 3> RGerät{};
    std::array<QLabel*, 3> LMinWert{}, LMaxWert{}, LCurZeit{}, LCurTemp{};
    QLabel* LZoomText;
    QGroupBox* FKommentar;
    QLineEdit* TKommentar;
    QGroupBox* FBild;
    QLineEdit* TBildKommentar;
    Eingabefeld *TBreite, *THöhe;
    QPushButton *BBildSpeichern, *BBildAbbrechen;
    QPushButton *BKommentarOK, *BZoom, *BGesamt, *BStatistik, *BBild, *BDrucken, *BBeenden;

private:
    std::array<QLabel*, 7> beschriftungen_{};
};

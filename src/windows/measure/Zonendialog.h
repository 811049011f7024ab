#pragma once
// The zone dialog of the trend window: no marking, or a temperature zone the
// graph shows as a light green band.

#include <QGroupBox>
#include <array>

class Eingabefeld;
class QLabel;
class QPushButton;
class QRadioButton;

class Zonendialog : public QGroupBox {
    Q_OBJECT
public:
    explicit Zonendialog(QWidget* parent);

    void texteSetzen();
    void zeigen(double unten, double oben);

    // The zone to mark, when one is chosen.
    bool an() const;
    int von() const { return von_; }
    int bis() const { return bis_; }

    std::array<QRadioButton*, 2> OBereich{};
    Eingabefeld *TBereichVon, *TBereichBis;
    QLabel* LEinheit;
    QPushButton* BBereichOK;

signals:
    // OK with a valid zone (or none): the window lays its graph out again.
    void fertig();

private:
    void ok();

    double unten_ = 0, oben_ = 2000;
    int von_ = 0, bis_ = 0;
};

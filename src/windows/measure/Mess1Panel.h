#pragma once
// One device's half of the colour-bar window: the bar with its two limit
// markers (Markenbalken), the digital value, emissivity or ratio, Tmin,
// Tmax, Tint, the channel options, the relative signal, the warning and
// switch-off levels, the pilot light and the address. It draws what the
// measurement left in Messzustand; the entries that send commands, the channel
// options and the pilot light are handled by the window (Mess1).

#include <QColor>
#include <QWidget>

#include "core/measure/Messung.h"

class Eingabefeld;
class Markenbalken;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class SignalBar;

class Mess1Panel : public QWidget {
    Q_OBJECT
public:
    Mess1Panel(int slot, Messung& messung, QWidget* parent);

    void texteSetzen();
    // After the slot's start-up: options, panels and texts.
    void vorbereitet();
    // The display refresh: bar, digital value, Tmin and Tmax.
    void anzeigen(int blinkphase);
    // After a status pass: Tint, signal, mode, pilot light.
    void statusZeigen();
    void signalZeigen();
    // Indicators, selected option and emissivity area for the mode.
    void modusZeigen(int modus, bool start);
    // A channel option was clicked: the ratio indicator, the emissivity area
    // and the level panels follow the chosen mode.
    void modusGewählt(int modus);
    void pilotBild();
    // The warning level is in force: a level above 00, its panel shown and
    // not being edited.
    bool warnungAktiv() const;

    const int i;
    Markenbalken* balken;
    QLabel* Digi;
    QGroupBox* Gerät;
    QLabel *LEmi, *LProz, *LTint, *Lint, *LMin, *LMax;
    Eingabefeld *REmi, *RK;
    QPushButton* BOK_K;
    QGroupBox* Kanal;
    QRadioButton *QOptEin, *QOptQuot, *QOptMetall;
    QLabel *L1, *LQ, *LM, *LOD;
    QFrame* PSignal;
    SignalBar* PSig;
    QLabel *LTr, *mtr;
    QFrame* FWarn;
    Eingabefeld* RWarn;
    QPushButton* BOK_W;
    QLabel *LOff, *LVerschmutz;
    QFrame* FAb;
    Eingabefeld* RAb;
    QPushButton* BOK_Ab;
    QLabel* LAb;
    QToolButton* PL;
    QLabel *LPL, *RAdr, *LAdr;

signals:
    // The display timer's pace while a marker is dragged (10 ms) and after it (250 ms).
    void anzeigetakt(int ms);
    // A channel option was clicked: its index 1 to 6.
    void kanalGewaehlt(int index);
    void pilotGeklickt();

private:
    void gerätBauen();
    void kanalBauen();
    void stufenBauen();
    void emissivitätsbereich(bool quotient);

    Messung& messung_;
    float angezeigtMin_ = 1e30f, angezeigtMax_ = -1e30f;
    // A style sheet costs a new polish: set only when the colour changes.
    QColor ziffernFarbe_;
};

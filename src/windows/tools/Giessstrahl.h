#pragma once
// The pouring-stream window of a type-06 device: the mode on or off and, while
// it is on, the start condition and the pre-run, measuring and after-run times,
// each sent to the device with its own OK button.

#include <array>

#include "core/tools/Giessstrahl.h"
#include "windows/tools/Geraetedialog.h"

class Eingabefeld;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

class Giessstrahl : public Geraetedialog {
    Q_OBJECT
public:
    explicit Giessstrahl(QWidget* parent = nullptr);

    // Reads mode and settings from the device; done once when the window shows.
    void lesen();

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    struct Eintrag {
        giessstrahl::Feld feld;
        Eingabefeld* text = nullptr;
        QPushButton* ok = nullptr;
    };
    void modusGewählt(bool an);
    void bestätigen(Eintrag& e);

    QGroupBox* FGiess;
    std::array<QRadioButton*, 2> OGiess{};
    QWidget* PGiess;
    QWidget* PMess;
    QLabel *LStart, *LBedingung, *LVorlauf, *LMess, *LNachlauf, *LNachlaufS;
    std::array<Eintrag, 4> felder_;   // start, pre-run, measuring, after-run
    QPushButton* BSchliessen;
    bool lädt_ = false;
    bool gelesen_ = false;
};

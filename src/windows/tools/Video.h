#pragma once
// The video overlay window of a camera device (slot AktGerät): the text line
// (own text or serial number), the camera clock's date and time, and the
// overlay brightness, automatic or manual.

#include <array>

#include "core/base/Zeitgeber.h"
#include "windows/tools/Geraetedialog.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

class Video : public Geraetedialog {
    Q_OBJECT
public:
    explicit Video(QWidget* parent = nullptr);

    // Reads status, text and brightness; done once when the window shows.
    void laden();
    void übernehmen();
    // Reads the camera's date and time (Timer1).
    void uhrLesen();

protected:
    void showEvent(QShowEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void textZeileWählen(bool seriennummer);
    void helligkeitWählen(bool manuell);
    void helligkeitSenden();
    void videoPause(int ticks);
    void grauZeigen(int stufe);
    bool feldTaste(QLineEdit* feld, int taste, const QString& text);
    bool feldVerlassen(QLineEdit* feld);
    void okKnopf();

    QFrame* PVideo;
    QLineEdit* TUser;
    QGroupBox *FDatum, *FZeit, *FUser, *FHell;
    QLabel* LHell;
    // TTag, TMonat, TJahr, TStunde, TMinute, TSekunde, in the order of overlay::Feld.
    std::array<QLineEdit*, 6> uhrFelder_{};
    std::array<QRadioButton*, 2> OUser{}, OHell{};
    QScrollBar* VHell;
    QPushButton *BUeber, *BOK;
    Zeitgeber Timer1, TimerHell;

    bool textGeändert_ = false, datumGeändert_ = false, zeitGeändert_ = false;
    bool datumGültig_ = true;
    bool hellBeschäftigt_ = false;
    bool geladen_ = false;
};

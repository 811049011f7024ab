#pragma once
// Saving the current measurement: STANDARD.Q12 (and, for a pouring-stream
// measurement, STANDARD.GS) copied under a chosen name with ".q12".

#include "windows/common/Speicherdialog.h"

class QLabel;

class Speichern : public Speicherdialog {
    Q_OBJECT
public:
    explicit Speichern(QWidget* parent = nullptr);

    // False when there is no standard file to save; the user has been told.
    bool bereit() const { return bereit_; }

    // Saves under the name in Eingabe, as OK does.
    void speichern();

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    void ok() override;
    void gießdateiPrüfen();

    QLabel* LGieß;
    bool bereit_ = false;
};

// Opens the save dialog if there is something to save; modal or not.
void SpeicherdialogZeigen(QWidget* parent, bool modal);

#pragma once
// Opening a measurement: a saved ".q12" file is copied over STANDARD.Q12, an
// old ".q10" file is converted into it, so the evaluation windows show it.

#include "windows/common/Oeffnungsdialog.h"

class QLabel;

class Oeffnen : public Oeffnungsdialog {
    Q_OBJECT
public:
    explicit Oeffnen(QWidget* parent = nullptr);

    // Opens the chosen file, as OK does; false when nothing was opened.
    bool öffnen() override;
    // Opens the file at pfad as if it had been chosen here: a ".q10" file
    // (any case) is converted, any other copied.
    bool dateiÖffnen(const QString& pfad);

private:
    bool öffnenAus(const QString& pfad);
    void typGewählt(int index);

    QLabel* LProzent;
    bool läuft_ = false;
};

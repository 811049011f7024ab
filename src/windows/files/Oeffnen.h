#pragma once
// Opening a measurement: a saved ".q12" file is copied over STANDARD.Q12, an
// old ".q10" file is converted into it, so the evaluation windows show it.

#include <QDialog>

class FileBrowser;
class QComboBox;
class QLabel;
class QPushButton;

class Oeffnen : public QDialog {
    Q_OBJECT
public:
    explicit Oeffnen(QWidget* parent = nullptr);

    // Opens the chosen file, as OK does; false when nothing was opened.
    bool öffnen();
    // Opens the file at pfad as if it had been chosen here: a ".q10" file
    // (any case) is converted, any other copied.
    bool dateiÖffnen(const QString& pfad);

private:
    bool öffnenAus(const QString& pfad);
    void ok();
    void typGewählt(int index);

    QComboBox* Combo1;
    QLabel* LProzent;
    QPushButton* BOK;
    QPushButton* BAbbrechen;
    FileBrowser* liste_;
    bool läuft_ = false;
};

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

private:
    void ok();
    void typGewählt(int index);

    QComboBox* Combo1;
    QLabel* LProzent;
    QPushButton* BOK;
    QPushButton* BAbbrechen;
    FileBrowser* liste_;
    bool läuft_ = false;
};

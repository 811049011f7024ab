#pragma once
// The interval entry of the main window: three masked two-digit fields for
// minutes, seconds and hundredths, their labels and the OK button.

#include <QFrame>

class QLabel;
class QLineEdit;
class QPushButton;

class IntervalEntry : public QFrame {
    Q_OBJECT
public:
    explicit IntervalEntry(QWidget* parent = nullptr);

    // Fills the fields from Intervall and puts the focus on the minutes.
    void öffnen();
    void texteSetzen();

signals:
    // OK: Intervall has been taken over and written.
    void fertig();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void ergänzen(QLineEdit* feld);
    bool sekundenPrüfen();
    void ok();
    // Closed without a change.
    void abbrechen();

    QLabel* LZeit;
    QLabel* Lmmss;
    QLabel* LZehnt;
    QLabel* LHund;
    QFrame* LinZehnt;
    QFrame* LinHund;
    QLineEdit* Maskemm;
    QLineEdit* Maskess;
    QLineEdit* Maskexx;
    QPushButton* BZeitOK;
    bool meldet_ = false;
};

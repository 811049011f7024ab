#pragma once
// The threshold dialog of the trend window: all values are stored, or only
// those above or below a temperature. OK puts the choice into the shared
// threshold state (SchwellModus, Schwelle, SchwellText, SchwellOption); the
// window draws the line and records by it.

#include <QGroupBox>
#include <array>

class Eingabefeld;
class QLabel;
class QPushButton;
class QRadioButton;

class Schwelldialog : public QGroupBox {
    Q_OBJECT
public:
    explicit Schwelldialog(QWidget* parent);

    void texteSetzen();
    // Shows the stored threshold; the limits of the graph bound it.
    void zeigen(double unten, double oben);
    // An option as its click does (0 all, 1 above, 2 below).
    void option(int index);
    // SchwellModus of an option: 0, 1 above, -1 below.
    static int modusFür(int option);

    std::array<QRadioButton*, 3> OSchwell{};
    Eingabefeld* TSchwell;
    QLabel *LSchwellStart, *LSchwellStop, *LEinheit;
    QPushButton* BOK;

signals:
    // OK with a valid threshold: the window lays its graph out again.
    void fertig();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void verlassen();
    void ok();

    double unten_ = 0, oben_ = 2000;
    int option_ = 0;
};

#pragma once
// The small modal yes/no window that several windows use. Keys typed on either
// button answer it: N for no; J, Y, O, S for yes. The focus never leaves the
// pair of buttons.

#include <QDialog>

class QLabel;
class QPushButton;

class JaNein : public QDialog {
    Q_OBJECT
public:
    // neinZuerst: the focus starts on "no" (otherwise on "yes").
    JaNein(const QString& text, bool neinZuerst, QWidget* parent = nullptr);

    bool antwort() const { return antwort_; }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;

private:
    void beantworten(bool ja);

    QLabel* Label1;
    QPushButton* BJa;
    QPushButton* BNein;
    bool neinZuerst_;
    bool antwort_ = false;
};

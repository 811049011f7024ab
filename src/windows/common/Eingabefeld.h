#pragma once
// The entry field the measurement, parameter and calculator windows share:
// digits and the editing keys are taken, a few more characters where the
// field allows them, every other key beeps and is dropped. Enter confirms,
// Esc gives the text from before the entry back. The field keeps that text
// when it is entered and tells its window when it is entered and left.
//
// Focus that moves to another window (a message box, another program) and
// back is no entry and no leaving: the field says nothing then, so an open
// message never checks a half-typed value again.

#include <QLineEdit>

class Eingabefeld : public QLineEdit {
    Q_OBJECT
public:
    // zeichen: what besides digits the field takes, e.g. ",." or "-".
    explicit Eingabefeld(const QString& name, QWidget* parent = nullptr, const QString& zeichen = QString());

    void zeichenSetzen(const QString& zeichen) { zeichen_ = zeichen; }
    // The text when the entry began.
    QString alterText() const { return alterText_; }
    void alterTextSetzen(const QString& text) { alterText_ = text; }
    // The focus back into the field with its text selected, as after a refusal.
    void zurückholen();

signals:
    void betreten();
    void verlassen();
    void bestaetigt();     // Enter
    void abgebrochen();    // Esc: the old text is back

protected:
    bool event(QEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    void focusInEvent(QFocusEvent* ereignis) override;
    void focusOutEvent(QFocusEvent* ereignis) override;

private:
    QString zeichen_;
    QString alterText_;
};

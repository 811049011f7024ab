#pragma once
// The entry field the measurement, parameter and calculator windows share:
// digits and the editing keys are taken, a few more characters where the
// field allows them ("-" only where a value begins), every other key beeps
// and is dropped; a pasted text is taken only when every character of it
// would be. Enter confirms, Esc gives the text from before the entry back.
// The field keeps that text when it is entered and tells its window when it
// is entered and left.
//
// Focus that moves to another window (a message box, another program) and
// back is no entry and no leaving: the field says nothing then, so an open
// message never checks a half-typed value again. Focus that arrives with the
// window's activation in a field that was not being edited (a click into a
// window that was not active) is an entry like any other, and an entry left
// for another window whose focus comes back elsewhere in this one has been left.

#include <QLineEdit>

class Eingabefeld : public QLineEdit {
    Q_OBJECT
public:
    // zeichen: what besides digits the field takes, e.g. ",." or "-".
    explicit Eingabefeld(const QString& name, QWidget* parent = nullptr, const QString& zeichen = QString());
    ~Eingabefeld() override;

    void zeichenSetzen(const QString& zeichen) { zeichen_ = zeichen; }
    // Whether an edit from alt to neu keeps to the field's characters: what
    // it puts in are digits and the field's own characters, a "-" only in
    // front and only one. What the program itself put there is not judged.
    bool zulässig(const QString& alt, const QString& neu) const;
    // The text as it was after the last edit or setText.
    const QString& letzterText() const { return letzterText_; }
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
    void fokusGewechselt(QWidget* neu);

    QString zeichen_;
    QString alterText_;
    QString letzterText_;
    QMetaObject::Connection fokusVerbindung_;
    bool inAnderemFenster_ = false;   // the entry goes on while another window has the focus
};

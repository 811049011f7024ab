#include "windows/common/Eingabefeld.h"

#include <QKeyEvent>
#include <QTimer>

#include "core/base/Dialogs.h"

namespace {

bool Bearbeitungstaste(int k) {
    return k == Qt::Key_Backspace || k == Qt::Key_Delete || k == Qt::Key_Left || k == Qt::Key_Right ||
           k == Qt::Key_Home || k == Qt::Key_End || k == Qt::Key_Tab || k == Qt::Key_Backtab;
}

// Focus that leaves or comes back with another window is no entry.
bool FensterWechsel(const QFocusEvent* e) {
    return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
}

}  // namespace

Eingabefeld::Eingabefeld(const QString& name, QWidget* parent, const QString& zeichen)
    : QLineEdit(parent), zeichen_(zeichen) {
    setObjectName(name);
}

bool Eingabefeld::event(QEvent* ereignis) {
    // Esc belongs to the field while it has the focus, not to the window's
    // end button.
    if (ereignis->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(ereignis)->key() == Qt::Key_Escape) {
        ereignis->accept();
        return true;
    }
    return QLineEdit::event(ereignis);
}

void Eingabefeld::keyPressEvent(QKeyEvent* e) {
    const int k = e->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        emit bestaetigt();
        return;
    }
    if (k == Qt::Key_Escape) {
        setText(alterText_);
        selectAll();
        emit abgebrochen();
        return;
    }
    const QString z = e->text();
    // Digits are 0 to 9: those of other scripts would read as no number.
    const bool ziffer = z.size() == 1 && z[0] >= u'0' && z[0] <= u'9';
    const bool erlaubt = Bearbeitungstaste(k) || ziffer || (z.size() == 1 && zeichen_.contains(z[0])) ||
                         (e->modifiers() & Qt::ControlModifier);
    if (!erlaubt) {
        dialogs().piep();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void Eingabefeld::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (FensterWechsel(e)) return;
    alterText_ = text();
    // After the click has placed the cursor, so the selection stays.
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
    emit betreten();
}

void Eingabefeld::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    if (FensterWechsel(e) || !isVisible()) return;
    emit verlassen();
}

void Eingabefeld::zurückholen() {
    // The entry goes on: no new entry begins, the old text stays the old text.
    const QString alt = alterText_;
    {
        const QSignalBlocker still(this);
        setFocus(Qt::OtherFocusReason);
    }
    alterText_ = alt;
    selectAll();
}

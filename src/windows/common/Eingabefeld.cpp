#include "windows/common/Eingabefeld.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QValidator>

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

// Every change of the text, typed, pasted or dropped, keeps to the field's
// characters. Texts the program sets itself are not checked.
class Zeichenprüfung : public QValidator {
public:
    explicit Zeichenprüfung(Eingabefeld* feld) : QValidator(feld), feld_(feld) {}
    State validate(QString& text, int&) const override {
        return feld_->zulässig(feld_->letzterText(), text) ? Acceptable : Invalid;
    }

private:
    const Eingabefeld* feld_;
};

}  // namespace

Eingabefeld::Eingabefeld(const QString& name, QWidget* parent, const QString& zeichen)
    : QLineEdit(parent), zeichen_(zeichen) {
    setObjectName(name);
    setValidator(new Zeichenprüfung(this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) { letzterText_ = t; });
    fokusVerbindung_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* neu) { fokusGewechselt(neu); });
}

// The field's own part goes first; a focus change that the rest of the
// widget's end brings about reaches it no more.
Eingabefeld::~Eingabefeld() { disconnect(fokusVerbindung_); }

bool Eingabefeld::zulässig(const QString& alt, const QString& neu) const {
    // The part that is new: what lies between the start and the end both share.
    qsizetype vorn = 0;
    while (vorn < alt.size() && vorn < neu.size() && alt[vorn] == neu[vorn]) ++vorn;
    qsizetype hinten = 0;
    while (hinten < alt.size() - vorn && hinten < neu.size() - vorn &&
           alt[alt.size() - 1 - hinten] == neu[neu.size() - 1 - hinten])
        ++hinten;
    for (qsizetype i = vorn; i < neu.size() - hinten; ++i) {
        const QChar z = neu[i];
        // Digits are 0 to 9: those of other scripts would read as no number.
        if (z >= u'0' && z <= u'9') continue;
        if (!zeichen_.contains(z)) return false;
        // A sign only where the value begins.
        if (z == u'-' && (i > 0 || neu.count(u'-') > 1)) return false;
    }
    return true;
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
    if (e->matches(QKeySequence::Paste)) {
        // The check of every change takes the pasted text or leaves the field as it was.
        const QString vorher = text();
        QLineEdit::keyPressEvent(e);
        if (text() == vorher) dialogs().piep();
        return;
    }
    bool erlaubt = Bearbeitungstaste(k) || (e->modifiers() & Qt::ControlModifier);
    if (!erlaubt && !e->text().isEmpty()) {
        // What the text would be: the typed character in place of the selection.
        QString neu = text();
        const int von = hasSelectedText() ? selectionStart() : cursorPosition();
        neu.replace(von, hasSelectedText() ? selectedText().size() : 0, e->text());
        erlaubt = zulässig(text(), neu);
    }
    if (!erlaubt) {
        dialogs().piep();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void Eingabefeld::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    const bool zurück = FensterWechsel(e) && inAnderemFenster_;
    inAnderemFenster_ = false;
    // Back from another window: the entry goes on.
    if (zurück) return;
    alterText_ = text();
    // After the click has placed the cursor, so the selection stays.
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
    emit betreten();
}

void Eingabefeld::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    if (!isVisible()) return;
    if (FensterWechsel(e)) {
        inAnderemFenster_ = true;
        return;
    }
    emit verlassen();
}

void Eingabefeld::fokusGewechselt(QWidget* neu) {
    // The focus came back to this window, but not to this field: the entry
    // that was left for another window is over.
    if (!inAnderemFenster_ || !neu || neu == this || neu->window() != window()) return;
    inAnderemFenster_ = false;
    if (isVisible()) emit verlassen();
}

void Eingabefeld::zurückholen() {
    // The entry goes on: no new entry begins, the old text stays the old text.
    const QString alt = alterText_;
    {
        const QSignalBlocker still(this);
        setFocus(Qt::OtherFocusReason);
    }
    // While a message stands over the window the focus comes back with the
    // window's activation: that is the same entry going on.
    inAnderemFenster_ = !window()->isActiveWindow();
    alterText_ = alt;
    selectAll();
}

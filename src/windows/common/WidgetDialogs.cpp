#include "windows/common/WidgetDialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

#include "core/base/Catalogue.h"
#include "windows/common/JaNein.h"

namespace {

QMessageBox::Icon QtSymbol(Symbol s) {
    switch (s) {
        case Symbol::Information: return QMessageBox::Information;
        case Symbol::Warnung: return QMessageBox::Warning;
        case Symbol::Fehler: return QMessageBox::Critical;
        case Symbol::Frage: return QMessageBox::Question;
        case Symbol::Keins: break;
    }
    return QMessageBox::NoIcon;
}

// A message is never hidden under the busy pointer.
class NormalerZeiger {
public:
    NormalerZeiger() : an_(QApplication::overrideCursor() != nullptr) {
        // Override cursors form a stack: the arrow goes on top, and the destructor takes off just
        // that one. Without an override cursor nothing is pushed, so nothing may be popped.
        if (an_) QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~NormalerZeiger() {
        if (an_) QApplication::restoreOverrideCursor();
    }

private:
    bool an_;
};

}  // namespace

void WidgetDialogs::meldung(const QString& text, Symbol symbol, const QString& titel) {
    // Lines of a message may be separated by CR alone.
    QString anzeige = text;
    const QString überschrift = titel.isEmpty() ? QStringLiteral("Calorvue") : titel;
    anzeige.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    if (ohneWarten()) {
        // A measurement runs: the message stays on the screen until the user
        // closes it, and the cycle goes on meanwhile. It belongs to the main
        // window, not to the measurement window, which goes when the
        // measurement ends, often because of what the message says.
        QWidget* besitzer = hauptfenster_ ? hauptfenster_.data() : QApplication::activeWindow();
        auto* box = new QMessageBox(QtSymbol(symbol), überschrift, anzeige, QMessageBox::Ok, besitzer);
        box->setObjectName(QStringLiteral("Meldung"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setModal(false);
        box->show();
        box->raise();
        offen_ = box;
        return;
    }
    NormalerZeiger zeiger;
    // On the heap, a child of the active window: a window that goes away
    // while the box is open takes the box with it, and nothing of either
    // lives on this stack.
    const QPointer<QMessageBox> box =
        new QMessageBox(QtSymbol(symbol), überschrift, anzeige, QMessageBox::Ok, QApplication::activeWindow());
    box->setObjectName(QStringLiteral("Meldung"));
    box->exec();
    delete box.data();
}

void WidgetDialogs::meldungErgänzen(const QString& zusatz, Symbol symbol) {
    if (!offen_ || !offen_->isVisible()) {
        meldung(zusatz, symbol);
        return;
    }
    offen_->setText(offen_->text() + QStringLiteral("\n\n") + QString(zusatz).replace(u'\r', u'\n'));
    offen_->show();
    offen_->raise();
    offen_->activateWindow();
}

void WidgetDialogs::piep() { QApplication::beep(); }

bool WidgetDialogs::jaNein(const QString& text, bool neinZuerst) {
    NormalerZeiger zeiger;
    const QPointer<JaNein> fenster = new JaNein(text, neinZuerst, QApplication::activeWindow());
    fenster->exec();
    // Its window gone with the one it stood over: no.
    const bool ja = fenster && fenster->antwort();
    delete fenster.data();
    return ja;
}

bool WidgetDialogs::frage(const QString& text) {
    NormalerZeiger zeiger;
    const QPointer<QMessageBox> box = new QMessageBox(QMessageBox::Question, QStringLiteral("Calorvue"), text,
                                                      QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box->setDefaultButton(QMessageBox::No);
    box->button(QMessageBox::Yes)->setText(T(Tx::Ja));
    box->button(QMessageBox::No)->setText(T(Tx::Nein));
    const int antwort = box->exec();
    const bool ja = box && antwort == QMessageBox::Yes;
    delete box.data();
    return ja;
}

void WidgetDialogs::beschäftigt(bool an) {
    // The flag keeps one cursor on the stack however often true is passed, so a single false takes
    // it off.
    if (an && !beschäftigt_) QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!an && beschäftigt_) QApplication::restoreOverrideCursor();
    beschäftigt_ = an;
}

bool WidgetDialogs::hilfe(const QString& pfad) { return QDesktopServices::openUrl(QUrl::fromLocalFile(pfad)); }

#pragma once
// The desktop program's dialog layer: message boxes, the beep, the yes/no
// window, the busy pointer and the help viewer.

#include <QPointer>

#include "core/base/Dialogs.h"

class QMessageBox;
class QWidget;

class WidgetDialogs : public Dialogs {
public:
    void meldung(const QString& text, Symbol symbol, const QString& titel = {}) override;
    void meldungErgänzen(const QString& zusatz, Symbol symbol) override;
    void piep() override;
    bool jaNein(const QString& text, bool neinZuerst) override;
    bool frage(const QString& text) override;
    void beschäftigt(bool an) override;
    bool hilfe(const QString& pfad) override;

    // The window that lives as long as the program: a message that does not
    // wait belongs to it, so that it outlives the measurement window it was
    // shown over.
    void hauptfensterSetzen(QWidget* fenster) { hauptfenster_ = fenster; }

private:
    bool beschäftigt_ = false;
    QPointer<QWidget> hauptfenster_;
    QPointer<QMessageBox> offen_;   // the last message that does not wait
};

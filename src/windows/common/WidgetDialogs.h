#pragma once
// The desktop program's dialog layer: message boxes, the beep, the yes/no
// window, the busy pointer and the help viewer.

#include "core/base/Dialogs.h"

class WidgetDialogs : public Dialogs {
public:
    void meldung(const QString& text, Symbol symbol, const QString& titel = {}) override;
    void piep() override;
    bool jaNein(const QString& text, bool neinZuerst) override;
    bool frage(const QString& text) override;
    void beschäftigt(bool an) override;
    bool hilfe(const QString& pfad) override;

private:
    bool beschäftigt_ = false;
};

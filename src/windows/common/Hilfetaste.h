#pragma once
// F1 in every window of the program, modal or not: the key is taken where
// it arrives, before any window's own handling, and hands on the window it
// was pressed in. A shortcut of one window does not do: it is dead while
// that window is hidden or disabled (as the main window is while a
// measurement runs) or under a modal dialog.

#include <QObject>
#include <functional>

class QWidget;

class Hilfetaste : public QObject {
public:
    // zeigen gets the window in which F1 was pressed.
    Hilfetaste(std::function<void(QWidget*)> zeigen, QObject* parent);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    std::function<void(QWidget*)> zeigen_;
};

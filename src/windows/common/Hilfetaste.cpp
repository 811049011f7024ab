/*
 * Filters the events of the whole application for F1 without modifiers and hands the top-level
 * window of the widget that received it to zeigen_.
 */
#include "windows/common/Hilfetaste.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

Hilfetaste::Hilfetaste(std::function<void(QWidget*)> zeigen, QObject* parent) : QObject(parent), zeigen_(std::move(zeigen)) {
    qApp->installEventFilter(this);
}

bool Hilfetaste::eventFilter(QObject* objekt, QEvent* ereignis) {
    const QEvent::Type art = ereignis->type();
    if ((art == QEvent::KeyPress || art == QEvent::ShortcutOverride) && static_cast<QKeyEvent*>(ereignis)->key() == Qt::Key_F1 &&
        static_cast<QKeyEvent*>(ereignis)->modifiers() == Qt::NoModifier) {
        auto* widget = qobject_cast<QWidget*>(objekt);
        // A key event can reach a window object before its widget; it is passed on here and
        // handled when it arrives at the widget.
        if (!widget) return false;
        // The override only claims the key, so that no shortcut takes it.
        if (art == QEvent::ShortcutOverride) {
            ereignis->accept();
            return true;
        }
        // A held key is still swallowed, but its repeats do not call zeigen_ again.
        if (!static_cast<QKeyEvent*>(ereignis)->isAutoRepeat()) zeigen_(widget->window());
        return true;
    }
    return QObject::eventFilter(objekt, ereignis);
}

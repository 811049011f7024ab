#pragma once
// What a measurement window does with the main window: hides it while the
// measurement starts, and brings it back, enabled and maximized, at the end.

#include <QWidget>

inline void HauptfensterUmschalten(QWidget* haupt, bool zurück) {
    if (!haupt) return;
    if (zurück) {
        haupt->setEnabled(true);
        haupt->showMaximized();
    } else {
        haupt->hide();
    }
}

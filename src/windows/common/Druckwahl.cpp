#include "windows/common/Druckwahl.h"

#include <QPrintDialog>
#include <QPrinter>

bool Druckwahl::wählen(QPrinter& drucker, QWidget* eltern, bool seitenwahl) {
    QPrintDialog dialog(&drucker, eltern);
    if (!seitenwahl) {
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    }
    return dialog.exec() == QDialog::Accepted;
}

namespace {
Druckwahl* gesetzt = nullptr;
}  // namespace

Druckwahl& druckwahl() {
    static Druckwahl dialog;
    return gesetzt ? *gesetzt : dialog;
}

void druckwahlSetzen(Druckwahl* wahl) { gesetzt = wahl; }

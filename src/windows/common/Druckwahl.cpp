/*
 * Runs the print dialog on the caller's printer, which holds the chosen settings afterwards;
 * druckwahl() gives the installed replacement or else one shared object.
 */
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
Druckwahl* gesetzteWahl = nullptr;
}  // namespace

Druckwahl& druckwahl() {
    static Druckwahl dialog;
    return gesetzteWahl ? *gesetzteWahl : dialog;
}

// The pointer is only borrowed: wahl must live until another or nullptr is installed.
void druckwahlSetzen(Druckwahl* wahl) { gesetzteWahl = wahl; }

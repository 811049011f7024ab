#include "windows/common/Druckwahl.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

#include "core/base/Druckordner.h"

bool Druckwahl::wählen(QPrinter& drucker, QWidget* eltern, bool seitenwahl) {
    // On the heap, a child of its window: a window that goes away while the
    // dialog is open takes it along, and nothing of it lives on this stack.
    const QPointer<QPrintDialog> dialog = new QPrintDialog(&drucker, eltern);
    if (!seitenwahl) {
        dialog->setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog->setOption(QAbstractPrintDialog::PrintSelection, false);
    }
    // Printing to a file starts in the folder of the last printout to a file,
    // at first in the working directory; the dialog itself offers the home
    // folder. Its name field has no interface of its own: found by the name
    // Qt's dialog gives it, and left as it is where there is none.
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename")); name && drucker.outputFileName().isEmpty()) {
        const QString dokument = drucker.docName().isEmpty() ? QStringLiteral("Calorvue") : drucker.docName();
        name->setText(QDir(Druckordner()).filePath(dokument + QStringLiteral(".pdf")));
    }
    const int ergebnis = dialog->exec();
    const bool gewählt = dialog && ergebnis == QDialog::Accepted;
    delete dialog.data();
    if (!gewählt) return false;
    if (drucker.outputFormat() == QPrinter::PdfFormat && !drucker.outputFileName().isEmpty())
        DruckordnerMerken(QFileInfo(drucker.outputFileName()).absolutePath());
    return true;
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

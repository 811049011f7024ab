/*
 * Registers itself as the print dialog when built and withdraws when destroyed, so it has to live
 * as long as the windows that print. Each request is counted and noted, then declined or turned
 * into a PDF at the given path.
 */
#pragma once
// The print dialog of the tests: answers as told and prints into a PDF file.

#include <QPageLayout>
#include <QPrinter>

#include "windows/common/Druckwahl.h"

class PdfDruckwahl : public Druckwahl {
public:
    explicit PdfDruckwahl(const QString& pfad, QPageLayout::Orientation lage = QPageLayout::Portrait,
                          QPageSize::PageSizeId papier = QPageSize::A4)
        : pfad_(pfad), lage_(lage), papier_(papier) {
        druckwahlSetzen(this);
    }
    // Leaves no dialog registered, not an earlier one, so use one at a time.
    ~PdfDruckwahl() override { druckwahlSetzen(nullptr); }
    bool wählen(QPrinter& drucker, QWidget*, bool seitenwahl) override {
        ++gefragt;
        seitenwahlAngeboten = seitenwahl;
        // A refusal leaves the printer untouched.
        if (!antwort) return false;
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(pfad_);
        drucker.setPageSize(QPageSize(papier_));
        drucker.setPageOrientation(lage_);
        return true;
    }

    bool antwort = true;
    int gefragt = 0;
    bool seitenwahlAngeboten = false;

private:
    QString pfad_;
    QPageLayout::Orientation lage_;
    QPageSize::PageSizeId papier_;
};

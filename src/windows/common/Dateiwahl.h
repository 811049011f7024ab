#pragma once
// The desktop's file dialog for saving, behind a small seam as the print
// dialog is: the program asks the dialog, tests answer themselves.

#include <QString>

class QWidget;

class Dateiwahl {
public:
    virtual ~Dateiwahl() = default;
    // The file to write, "" when cancelled. filter as the dialog takes it
    // ("SVG (*.svg);;PDF (*.pdf)"); a name typed without an ending gets the
    // one of the filter chosen.
    virtual QString speichern(QWidget* eltern, const QString& titel, const QString& vorschlag, const QString& filter);
};

Dateiwahl& dateiwahl();
// Installs another (tests); nullptr brings the dialog back.
void dateiwahlSetzen(Dateiwahl* wahl);

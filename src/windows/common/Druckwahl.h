#pragma once
// The print dialog, behind a small seam: the program asks the desktop's
// dialog, tests answer it themselves (and print to a PDF file).

#include <QWidget>

class QPrinter;

class Druckwahl {
public:
    virtual ~Druckwahl() = default;
    // Lets the user choose printer and settings; false when cancelled.
    // seitenwahl: offer page range and selection.
    virtual bool wählen(QPrinter& drucker, QWidget* eltern, bool seitenwahl);
};

Druckwahl& druckwahl();
// Installs another (tests); nullptr brings the dialog back.
void druckwahlSetzen(Druckwahl* wahl);

#pragma once
// Prints what a window shows: its client area captured as a picture and
// painted on one page in the 4:3 frame of Druckplatz.

#include <QImage>

class QPrinter;
class QWidget;

// The window's client area as it is on the screen now.
QImage FensterBild(QWidget* fenster);
// Prints the picture on one page; false when the printer could not start.
bool BildDrucken(const QImage& bild, QPrinter& drucker);

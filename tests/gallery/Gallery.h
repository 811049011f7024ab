#pragma once
// Writes a picture of a window under the build folder's gallery/ so a person
// can look at what users see.

#include <QString>

class QWidget;

// Renders the widget (with its frame-less contents) and saves name.png, or
// name@2x.png on a screen of twice the pixel density; fails the running test
// when nothing was drawn.
void Aufnehmen(QWidget* fenster, const QString& name);

// Saves a picture that is no window (a printed page turned into pixels) as name.png.
void BildAblegen(const class QImage& bild, const QString& name);

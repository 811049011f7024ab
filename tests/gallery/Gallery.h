#pragma once
// Writes a picture of a window under the build folder's gallery/ so a person
// can look at what users see.

#include <QString>

class QWidget;

// Renders the widget (with its frame-less contents) and saves name.png, or
// name@2x.png on a screen of twice the pixel density; fails the running test
// when nothing was drawn or a text of the window is cut off.
void Aufnehmen(QWidget* fenster, const QString& name);

// Saves a picture that is no window (a printed page turned into pixels) as name.png.
void BildAblegen(const class QImage& bild, const QString& name);

// The gallery runs once in English and once in each other language, named
// by CALORVUE_GALERIE_SPRACHE ("de", "fr", "it", "es"); the pictures of
// another language carry its name ("main-one-device-de.png"). Aufnehmen
// fails a window in which a text does not fit its control.
int Galeriesprache();

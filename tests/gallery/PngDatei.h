#pragma once
// A picture written as PNG quicker than QImage::save, as the program writes
// its pictures (Pngbild.h): the gallery writes hundreds.

class QImage;
class QString;

// False when the file could not be written.
bool PngSchreiben(const QImage& bild, const QString& pfad);

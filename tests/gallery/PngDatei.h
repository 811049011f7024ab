#pragma once
// A picture written as PNG quicker than QImage::save: every row is filtered
// one way ("Sub", which turns a window's flat areas into zeros) instead of
// libpng's trial of all five filters per row, which took a third of the
// gallery's time, and compressed at zlib's fastest level.

class QImage;
class QString;

// False when the file could not be written.
bool PngSchreiben(const QImage& bild, const QString& pfad);

#pragma once
// A picture as PNG bytes, quicker than QImage::save: every row is filtered
// one way ("Sub", which turns a picture's flat areas into zeros) instead of
// libpng's trial of all five filters per row, and compressed at zlib's
// fastest level, which a plot's large areas of one colour need no more than.
// QImage::save took longer for a 1200 × 800 graph than drawing ten million
// steps into it.

class QByteArray;
class QImage;

// The PNG of the picture into ziel; false when libpng failed.
bool PngKodieren(const QImage& bild, QByteArray& ziel);

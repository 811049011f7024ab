#pragma once
// A picture as PNG bytes, quicker than QImage::save: every row is filtered
// one way ("Up", which turns a row like the one above it into zeros: a
// plot's background, its vertical lines, a window's flat areas) instead of
// libpng's trial of all five filters per row, and compressed at zlib's
// fastest level in runs. QImage::save took longer for a 1200 × 800 graph
// than drawing ten million steps into it; this takes a third, and the graph
// of ten million steps comes out a tenth of the size.

class QByteArray;
class QImage;

// The PNG of the picture into ziel; false when libpng failed.
bool PngKodieren(const QImage& bild, QByteArray& ziel);

#include "windows/files/Pngbild.h"

#include <QByteArray>
#include <QImage>
#include <png.h>
#include <zlib.h>

namespace {

void Anhängen(png_structp png, png_bytep daten, png_size_t länge) {
    static_cast<QByteArray*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(daten), qsizetype(länge));
}

void Nichts(png_structp) {}

// libpng reports a fault by a long jump; this frame holds nothing that
// needs destroying.
bool Schreiben(QByteArray& ziel, const QImage& bild, bool alpha, bool bgr) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &ziel, Anhängen, Nichts);
    png_set_IHDR(png, info, png_uint_32(bild.width()), png_uint_32(bild.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The pixel density, as QImage::save writes it: a picture "@2x" shows at
    // its size in viewers that read it.
    if (bild.dotsPerMeterX() > 0 && bild.dotsPerMeterY() > 0)
        png_set_pHYs(png, info, png_uint_32(bild.dotsPerMeterX()), png_uint_32(bild.dotsPerMeterY()), PNG_RESOLUTION_METER);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
    png_write_info(png, info);
    // Rows of four bytes a pixel; without alpha the fourth is left out.
    if (bgr) png_set_bgr(png);
    if (!alpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < bild.height(); ++y) png_write_row(png, bild.constScanLine(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool PngKodieren(const QImage& bild, QByteArray& ziel) {
    if (bild.isNull()) return false;
    const bool alpha = bild.hasAlphaChannel();
    // A picture in RGB32 (or ARGB32) is written as it lies, in the order B,
    // G, R, A of a little-endian machine; anything else is turned into bytes
    // in the order R, G, B (, A) first.
    const QImage::Format wie = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    const bool bgr = Q_BYTE_ORDER == Q_LITTLE_ENDIAN && bild.format() == wie;
    const QImage zeilen = bgr ? bild : bild.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888);
    ziel.clear();
    return Schreiben(ziel, zeilen, alpha, bgr);
}

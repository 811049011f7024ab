/*
 * Encodes into memory before opening the target, so a failed encoding leaves an existing file
 * untouched; a short write gives false.
 */
#include "PngDatei.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include "windows/files/Pngbild.h"

bool PngSchreiben(const QImage& bild, const QString& pfad) {
    QByteArray bytes;
    if (!PngKodieren(bild, bytes)) return false;
    QFile datei(pfad);
    return datei.open(QIODevice::WriteOnly | QIODevice::Truncate) && datei.write(bytes) == bytes.size() && datei.flush();
}

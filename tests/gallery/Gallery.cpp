#include "Gallery.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>

void Aufnehmen(QWidget* fenster, const QString& name) {
    QDir().mkpath(QStringLiteral(GALLERY_DIR));
    QCoreApplication::processEvents();
    const QImage bild = fenster->grab().toImage();
    // On a screen of twice the pixel density the picture is "name@2x.png".
    const QString endung = fenster->devicePixelRatioF() > 1 ? QStringLiteral("@2x.png") : QStringLiteral(".png");
    const QString pfad = QDir(QStringLiteral(GALLERY_DIR)).filePath(name + endung);
    QVERIFY2(bild.save(pfad), qPrintable(pfad));
    // A picture of a single colour means the window drew nothing.
    const QRgb erste = bild.pixel(0, 0);
    bool bunt = false;
    for (int y = 0; y < bild.height() && !bunt; y += 7)
        for (int x = 0; x < bild.width() && !bunt; x += 7) bunt = bild.pixel(x, y) != erste;
    QVERIFY2(bunt, qPrintable(name));
}

void BildAblegen(const QImage& bild, const QString& name) {
    QDir().mkpath(QStringLiteral(GALLERY_DIR));
    const QString pfad = QDir(QStringLiteral(GALLERY_DIR)).filePath(name + QStringLiteral(".png"));
    QVERIFY2(!bild.isNull() && bild.save(pfad), qPrintable(pfad));
}

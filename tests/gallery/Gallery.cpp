#include "Gallery.h"

#include "PngDatei.h"

#include "windows/common/Controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

namespace {

// Where a text does not fit its control: "object: text", one a line. A
// label of several lines may wrap, one that elides on purpose says so in
// the property "kürzt".
QStringList Abgeschnitten(QWidget* fenster) {
    QStringList befunde;
    auto melden = [&befunde](const QWidget* w, const QString& text) {
        befunde << QStringLiteral("%1 \"%2\" (%3x%4)").arg(w->objectName(), text).arg(w->width()).arg(w->height());
    };
    for (QLabel* l : fenster->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(fenster) || l->text().isEmpty() || l->property("kürzt").toBool()) continue;
        if (l->wordWrap()) {
            if (l->heightForWidth(l->width()) > l->height() + 1) melden(l, l->text());
        } else if (l->width() + 1 < l->sizeHint().width() || l->height() + 1 < l->minimumSizeHint().height()) {
            melden(l, l->text());
        }
    }
    for (QAbstractButton* b : fenster->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(fenster) || b->text().isEmpty()) continue;
        if (qobject_cast<QPushButton*>(b)) {
            // A push button's size hint has a minimum width of the style's;
            // the text itself, its icon and a little room are what must fit.
            QString text = b->text();
            text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
            const int nötig = b->fontMetrics().horizontalAdvance(text) + (b->icon().isNull() ? 0 : b->iconSize().width() + 4) + 8;
            if (b->width() < nötig || b->height() < b->fontMetrics().height() + 4) melden(b, b->text());
        } else if (b->width() + 1 < b->sizeHint().width() || b->height() + 1 < b->sizeHint().height()) {
            melden(b, b->text());
        }
    }
    for (QGroupBox* g : fenster->findChildren<QGroupBox*>()) {
        if (!g->isVisibleTo(fenster) || g->title().isEmpty()) continue;
        if (g->width() < g->fontMetrics().horizontalAdvance(g->title()) + 16) melden(g, g->title());
    }
    // A window's title needs room beside the title bar's icon and buttons.
    if (fenster->isWindow() && !fenster->windowTitle().isEmpty() && fenster->width() < Titelbreite(fenster->windowTitle()))
        melden(fenster, fenster->windowTitle());
    return befunde;
}

}  // namespace

QString Bildname(const QString& name) {
    const QString sprache = qEnvironmentVariable("CALORVUE_GALERIE_SPRACHE");
    return sprache.isEmpty() ? name : name + u'-' + sprache;
}

int Galeriesprache() {
    static const QStringList sprachen{"de", "en", "fr", "it", "es"};
    const qsizetype i = sprachen.indexOf(qEnvironmentVariable("CALORVUE_GALERIE_SPRACHE"));
    return i < 0 ? 1 : int(i);
}

void Aufnehmen(QWidget* fenster, const QString& name) {
    QDir().mkpath(QStringLiteral(GALLERY_DIR));
    QCoreApplication::processEvents();
    const QImage bild = fenster->grab().toImage();
    // On a screen of twice the pixel density the picture is "name@2x.png".
    const QString endung = fenster->devicePixelRatioF() > 1 ? QStringLiteral("@2x.png") : QStringLiteral(".png");
    const QString pfad = QDir(QStringLiteral(GALLERY_DIR)).filePath(Bildname(name) + endung);
    QVERIFY2(PngSchreiben(bild, pfad), qPrintable(pfad));
    // A picture of a single colour means the window drew nothing.
    const QRgb erste = bild.pixel(0, 0);
    bool bunt = false;
    for (int y = 0; y < bild.height() && !bunt; y += 7)
        for (int x = 0; x < bild.width() && !bunt; x += 7) bunt = bild.pixel(x, y) != erste;
    QVERIFY2(bunt, qPrintable(name));
    const QStringList abgeschnitten = Abgeschnitten(fenster);
    QVERIFY2(abgeschnitten.isEmpty(), qPrintable(name + QStringLiteral(": clipped\n") + abgeschnitten.join(u'\n')));
}

void BildAblegen(const QImage& bild, const QString& name) {
    QDir().mkpath(QStringLiteral(GALLERY_DIR));
    const QString pfad = QDir(QStringLiteral(GALLERY_DIR)).filePath(Bildname(name) + QStringLiteral(".png"));
    QVERIFY2(!bild.isNull() && PngSchreiben(bild, pfad), qPrintable(pfad));
}

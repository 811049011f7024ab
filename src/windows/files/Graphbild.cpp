#include "windows/files/Graphbild.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "core/base/Catalogue.h"
#include "core/base/SichereDatei.h"
#include "core/files/Auswertgraph.h"
#include "core/files/Messdatei.h"
#include "core/files/Tabellenzeile.h"
#include "windows/files/Kurvenraster.h"
#include "windows/files/Pngbild.h"

namespace {

// The picture's parts, in its pixels (1/96 inch in a vector picture).
struct Aufteilung {
    QFont schrift, fett;
    double rand = 0, zeile = 0, skala = 0;
    QRectF plot;
};

Aufteilung Aufteilen(const QSize& größe, const Bildtexte& texte) {
    Aufteilung a;
    a.schrift = QGuiApplication::font();
    // The texts grow with the picture, readable from a small one to a poster.
    a.schrift.setPixelSize(std::clamp(größe.height() / 55, 10, 60));
    a.fett = a.schrift;
    a.fett.setBold(true);
    const QFontMetricsF m(a.schrift);
    a.zeile = m.height();
    a.rand = a.zeile / 2;
    a.skala = m.horizontalAdvance(QStringLiteral("-00000")) + a.zeile / 2;
    const double oben = a.rand + 1.5 * a.zeile;
    const double unten = a.rand + 1.3 * a.zeile + (texte.kommentar.isEmpty() ? 0 : 1.3 * a.zeile);
    // At least 30 by 30 pixels remain, however much the texts take. Rounding down to whole pixels
    // lets Plotgröße give the size as a QSize without changing it.
    const double breite = std::max(30.0, größe.width() - 2 * a.rand - 2 * a.skala);
    const double höhe = std::max(30.0, größe.height() - oben - unten);
    a.plot = QRectF(a.rand + a.skala, oben, std::floor(breite), std::floor(höhe));
    return a;
}

// The piece of the line from a to b inside the plot, added to the path
// (Liang and Barsky): what lies outside is cut off at the frame here, not by
// the painter, as a vector picture may not keep a painter's clipping.
void Strecke(QPainterPath& pfad, QPointF a, QPointF b, const QRectF& plot) {
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    double t0 = 0, t1 = 1;
    // One entry per edge: left, right, top, bottom. q is the distance of a from the edge, negative
    // when a lies outside it. From (-10, 5) to (10, 5) with the left edge at 0, p = -20 and q =
    // -10 give r = 0.5, so t0 becomes 0.5 and the piece begins at (0, 5).
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - plot.left(), plot.right() - a.x(), a.y() - plot.top(), plot.bottom() - a.y()};
    for (int k = 0; k < 4; ++k) {
        // Parallel to this edge: there is no crossing, and the division below would be by zero.
        if (p[k] == 0) {
            if (q[k] < 0) return;
            continue;
        }
        const double r = q[k] / p[k];
        // With a negative p the line comes in at r, with a positive one it goes out there. t0
        // keeps the latest entry and t1 the earliest exit; if t0 ends up larger, no piece is
        // inside.
        if (p[k] < 0) t0 = std::max(t0, r);
        else t1 = std::min(t1, r);
    }
    if (t0 > t1) return;
    const QPointF von(a.x() + t0 * dx, a.y() + t0 * dy), bis(a.x() + t1 * dx, a.y() + t1 * dy);
    // A line that goes on where the last one ended stays one line.
    if (pfad.elementCount() == 0 || pfad.currentPosition() != von) pfad.moveTo(von);
    pfad.lineTo(bis);
}

}  // namespace

QColor Gerätefarbe(int gerät) { return gerät == 2 ? QColor(255, 0, 0) : QColor(0, 0, 255); }

void PlotZeichnen(QPainter& p, const Auswertgraph& g, const QSizeF& plot) {
    p.save();
    p.setClipRect(QRectF(QPointF(0, 0), plot));
    const int drittel = g.zeichenbreite() / 3;
    p.setPen(QPen(QColor(128, 128, 128), 1, Qt::DotLine));
    for (int k = 1; k <= 2; ++k) p.drawLine(QPointF(k * drittel, 0), QPointF(k * drittel, plot.height()));
    for (int i = 1; i <= g.geräte(); ++i) {
        const Achse& a = g.achse(i);
        p.setPen(QPen(Gerätefarbe(i), 1, i == 1 ? Qt::DotLine : Qt::DashDotDotLine));
        for (int wert : a.skala.werte) {
            const double y = (1 - double(wert - a.unten) / (a.oben - a.unten)) * g.plothöhe();
            p.drawLine(QPointF(0, y), QPointF(plot.width(), y));
        }
    }
    // In a picture of pixels the curves are set pixel by pixel; elsewhere
    // each curve is one path: in a vector picture one element per device.
    if (KurvenRastern(p, g, plot)) return p.restore();
    const QRectF rahmen(QPointF(0, 0), plot);
    for (int i = 1; i <= g.geräte(); ++i) {
        QPainterPath kurve;
        const auto& spalten = g.spalten(i);
        for (int x = 0; x < int(spalten.size()); ++x) {
            const Spalte& s = spalten[size_t(x)];
            if (s.vonX >= 0) Strecke(kurve, QPointF(s.vonX, s.vonY), QPointF(x, s.bisY), rahmen);
            if (s.yMin <= s.yMax) Strecke(kurve, QPointF(x, s.yMin), QPointF(x, s.yMax), rahmen);
        }
        p.setPen(QPen(Gerätefarbe(i), 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(kurve);
    }
    p.restore();
}

std::array<QString, 2> Bildeinheiten(const Messdatei& datei) {
    return {EinheitText(datei.kopf(1).einheit), EinheitText(datei.kopf(2).einheit)};
}

QString Bilddatum(const Auswertgraph& g, const QDate& startTag) {
    if (!startTag.isValid()) return {};
    // The window's end lies a second past the last reading of the whole view.
    const auto tag = [&](double sekunden) { return startTag.addDays(qint64(std::floor(sekunden / 86400))); };
    const QDate von = tag(g.fensterStart()), bis = tag(std::max(g.fensterStart(), g.fensterEnde() - 1));
    const QLocale ort = QLocale::system();
    const QString erster = ort.toString(von, QLocale::ShortFormat);
    return bis == von ? erster : erster + QStringLiteral(" – ") + ort.toString(bis, QLocale::ShortFormat);
}

QSize Plotgröße(const QSize& größe, const Bildtexte& texte) { return Aufteilen(größe, texte).plot.size().toSize(); }

void GraphbildZeichnen(QPainter& p, const Auswertgraph& g, const QSize& größe, const Bildtexte& texte) {
    const Aufteilung a = Aufteilen(größe, texte);
    const QRectF plot = a.plot;
    p.fillRect(QRectF(QPointF(0, 0), QSizeF(größe)), Qt::white);
    p.save();
    p.translate(plot.topLeft());
    PlotZeichnen(p, g, plot.size());
    p.restore();
    p.setPen(QPen(QColor(96, 96, 96), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot);

    p.setFont(a.schrift);
    const double h = a.zeile;
    p.setPen(Qt::black);
    // The title over the plot, between the units of the scales, and the
    // date of what it shows at its right end.
    const QString datum = Bilddatum(g, texte.startTag);
    const QFontMetricsF maß(a.schrift);
    const double datumBreite = datum.isEmpty() ? 0 : maß.horizontalAdvance(datum) + h;
    p.drawText(QRectF(plot.left(), a.rand, std::max(0.0, plot.width() - datumBreite), h), Qt::AlignLeft | Qt::AlignVCenter,
               maß.elidedText(texte.titel, Qt::ElideMiddle, std::max(0.0, plot.width() - datumBreite)));
    if (!datum.isEmpty()) p.drawText(QRectF(plot.left(), a.rand, plot.width(), h), Qt::AlignRight | Qt::AlignVCenter, datum);
    // The scales: device 1 left of the plot, device 2 right of it, each with
    // its limits, its ticks and the unit above it.
    for (int i = 1; i <= g.geräte(); ++i) {
        const Achse& achse = g.achse(i);
        p.setPen(Gerätefarbe(i));
        const bool links = i == 1;
        const int ausrichtung = (links ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        const double x = links ? plot.left() - a.skala : plot.right() + h / 4;
        const double breite = a.skala - h / 4;
        auto beschriften = [&](double y, const QString& text) {
            const double mitte = std::clamp(y, plot.top() + h / 2, plot.bottom() - h / 2);
            p.drawText(QRectF(x, mitte - h / 2, breite, h), ausrichtung, text);
        };
        beschriften(plot.top(), QString::number(achse.oben));
        beschriften(plot.bottom(), QString::number(achse.unten));
        for (int wert : achse.skala.werte)
            beschriften(plot.top() + (1 - double(wert - achse.unten) / (achse.oben - achse.unten)) * plot.height(),
                        QString::number(wert));
        p.drawText(QRectF(x, plot.top() - 1.3 * h, breite, h), ausrichtung, texte.einheit[size_t(i - 1)].trimmed());
    }
    // The clock times at the left edge, the thirds and the right edge.
    p.setPen(Qt::black);
    const double drittel = g.zeichenbreite() / 3;
    const QFontMetricsF m(a.schrift);
    for (int k = 0; k < 4; ++k) {
        const QString zeit = g.zeitText(k);
        const double breite = m.horizontalAdvance(zeit) + 2;
        const double x = std::clamp(plot.left() + k * drittel - breite / 2, 0.0, std::max(0.0, größe.width() - breite));
        p.drawText(QRectF(x, plot.bottom() + h * 0.15, breite, h), Qt::AlignCenter, zeit);
    }
    if (!texte.kommentar.isEmpty()) {
        p.setFont(a.fett);
        p.drawText(QRectF(plot.left(), plot.bottom() + 1.3 * h, plot.width(), h), Qt::AlignLeft | Qt::AlignVCenter, texte.kommentar);
    }
}

bool IstBildendung(const QString& pfad) {
    const QString endung = QFileInfo(pfad).suffix().toLower();
    return endung == u"svg" || endung == u"pdf" || endung == u"png";
}

bool GraphbildSpeichern(const QString& pfad, const Messdatei& datei, const Auswertgraph& g, const QSize& größe,
                        const Bildtexte& texte, QString* fehler) {
    auto scheitern = [&](const QString& grund) {
        if (fehler) *fehler = grund;
        return false;
    };
    const QString endung = QFileInfo(pfad).suffix().toLower();
    if (!IstBildendung(pfad)) return scheitern(T(Tx::BildEndung).arg(pfad));
    if (größe.width() < 200 || größe.height() < 150 || größe.width() > 20000 || größe.height() > 20000)
        return scheitern(T(Tx::BildGroesse).arg(größe.width()).arg(größe.height()));
    // Drawn anew for the picture's plot: its columns, not the window's.
    Auswertgraph bild = g;
    const QSize plot = Plotgröße(größe, texte);
    bild.zeichnen(datei, plot.width(), plot.height());

    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    if (endung == u"svg") {
        QSvgGenerator svg;
        svg.setOutputDevice(&puffer);
        svg.setSize(größe);
        svg.setViewBox(QRect(QPoint(0, 0), größe));
        svg.setResolution(96);
        svg.setTitle(texte.titel);
        QPainter p(&svg);
        GraphbildZeichnen(p, bild, größe, texte);
    } else if (endung == u"pdf") {
        QPdfWriter pdf(&puffer);
        pdf.setResolution(96);
        pdf.setPageSize(QPageSize(QSizeF(größe) * 72.0 / 96.0, QPageSize::Point, QString(), QPageSize::ExactMatch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setTitle(texte.titel);
        pdf.setCreator(QStringLiteral("Calorvue"));
        QPainter p(&pdf);
        GraphbildZeichnen(p, bild, größe, texte);
    } else {
        QImage png(größe, QImage::Format_RGB32);
        QPainter p(&png);
        p.setRenderHint(QPainter::TextAntialiasing);
        GraphbildZeichnen(p, bild, größe, texte);
        p.end();
        if (!PngKodieren(png, bytes)) return scheitern(T(Tx::BildNichtGeschrieben).arg(pfad, QString()));
    }
    puffer.close();
    // A file appears whole or not at all; a pipe or a device gets the bytes.
    SichereDatei ziel(pfad);
    if (!ziel.öffnen() || !ziel.schreiben(bytes) || !ziel.abschließen())
        return scheitern(T(Tx::BildNichtGeschrieben).arg(pfad, ziel.fehler()));
    return true;
}

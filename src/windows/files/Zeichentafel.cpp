/*
 * Paints text in a grid of equal character cells. Callers hand over header texts and rows, which
 * are kept and drawn afresh at each paint event, while zelle supplies the cell size for both
 * painting and counting the rows that fit.
 */
#include "windows/files/Zeichentafel.h"

#include <QFontDatabase>
#include <QPainter>

QFont Tabellenschrift(int punkte) {
    QFont schrift(QStringLiteral("Courier New"), punkte);
    schrift.setStyleHint(QFont::TypeWriter);
    schrift.setFixedPitch(true);
    // Where Courier New is replaced by a proportional font, columns would not line up, so the
    // system's fixed font steps in.
    if (!QFontInfo(schrift).fixedPitch()) {
        schrift = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        schrift.setPointSize(punkte);
    }
    return schrift;
}

Zeichentafel::Zeichentafel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Tafel"));
    setFont(Tabellenschrift());
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
}

QSize Zeichentafel::zelle() const {
    const QFontMetrics m(font());
    return QSize(m.horizontalAdvance(u'0'), m.lineSpacing());
}

// A partly visible row does not count: height 405 with cells of 16 gives 25.
int Zeichentafel::zeilenImFenster() const { return height() / std::max(1, zelle().height()); }

void Zeichentafel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QSize z = zelle();
    const int grund = QFontMetrics(font()).ascent();
    auto schreiben = [&](double spalte, double zeile, const QString& text, bool fett) {
        QFont f = font();
        f.setBold(fett);
        p.setFont(f);
        // Cells count from 1 and drawText wants the baseline, hence the ascent: column 12 with
        // cells 8 wide starts at x = 88.
        p.drawText(QPointF((spalte - 1) * z.width(), (zeile - 1) * z.height() + grund), text);
    };
    for (const Text& t : std::as_const(kopf_)) schreiben(t.spalte, t.zeile, t.text, t.fett);
    for (int k = 0; k < zeilen_.size(); ++k) schreiben(spalteZeilen_, ab_ + k, zeilen_[k], false);
}

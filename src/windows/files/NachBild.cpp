/*
 * Lays out the plot with the scales of up to two devices at its sides and four clock times under
 * it. A resize places the plot and then emits neuGroesse; the labels follow only when beschriften
 * is called with the graph drawn for the new size, since their places are computed from the plot's
 * geometry and the graph's axes.
 */
#include "windows/files/NachBild.h"

#include <QLabel>

#include "core/files/Auswertgraph.h"
#include "windows/common/Controls.h"
#include "windows/files/NachGrafik.h"

NachBild::NachBild(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("NachBild"));
    graf = new NachGrafik(this);
    for (int i = 1; i <= 2; ++i) {
        LOber[size_t(i)] = Beschriftung(QString(), Indexname("LOber", i), this);
        LUnter[size_t(i)] = Beschriftung(QString(), Indexname("LUnter", i), this);
    }
    // Numbers 1 to 11 are the ticks of device 1, in blue, and 12 to 22 those of device 2, in red.
    for (int k = 1; k <= 22; ++k) {
        LY[size_t(k)] = Beschriftung(QString(), Indexname("LY", k), this);
        LY[size_t(k)]->hide();
    }
    for (int k = 0; k < 4; ++k) LZeit[size_t(k)] = Beschriftung(QString(), Indexname("LZeit", k), this);
    for (int k = 1; k <= 22; ++k)
        LY[size_t(k)]->setStyleSheet(k <= 11 ? QStringLiteral("color: #0000ff;") : QStringLiteral("color: #ff0000;"));
    LOber[1]->setStyleSheet(QStringLiteral("color: #0000ff;"));
    LUnter[1]->setStyleSheet(QStringLiteral("color: #0000ff;"));
    LOber[2]->setStyleSheet(QStringLiteral("color: #ff0000;"));
    LUnter[2]->setStyleSheet(QStringLiteral("color: #ff0000;"));
    Linie0 = new QWidget(this);
    Linie0->setObjectName(QStringLiteral("Linie(0)"));
    Linie0->setStyleSheet(QStringLiteral("background: #ff0000;"));
    Linie0->hide();
}

QSize NachBild::plotgröße() const { return graf->size(); }

void NachBild::resizeEvent(QResizeEvent* ereignis) {
    QWidget::resizeEvent(ereignis);
    // The plot must have its new size before the signal, as a receiver asks plotgröße() for it.
    auslegen();
    emit neuGroesse();
}

// The plot between the two scales, the time labels under it.
void NachBild::auslegen() {
    const int skala = fontMetrics().horizontalAdvance(QStringLiteral("-00000")) + 8;
    const int zeile = fontMetrics().height() + 2;
    const int höhe = std::max(100, height() - zeile);
    // Room for a scale is kept on both sides even with one device. The plot never gets smaller
    // than 150 by 100, even if the window does.
    graf->setGeometry(skala, 0, std::max(150, width() - 2 * skala), höhe);
}

void NachBild::zeitenLeeren() {
    for (QLabel* l : LZeit) l->clear();
}

void NachBild::beschriften(const Auswertgraph& g) {
    geräte_ = g.geräte();
    const QRect plot = graf->geometry();
    auto setzen = [&](QLabel* l, int gerät, double y) {
        // The width must fit the text before x is computed, as device 1's labels end 4 pixels left
        // of the plot. QRect's right() is the last pixel inside, so 5 gives the same gap on the
        // other side.
        l->adjustSize();
        const int x = gerät == 1 ? plot.left() - l->width() - 4 : plot.right() + 5;
        l->move(x, std::clamp(int(y - l->height() / 2.0), 0, plot.bottom() - l->height()));
        l->show();
    };
    // The new axis may have fewer ticks than the last one, whose labels would otherwise stay.
    for (QLabel* l : LY) if (l) l->hide();
    for (int i = 1; i <= 2; ++i) {
        const bool da = i <= g.geräte();
        LOber[size_t(i)]->setVisible(da);
        LUnter[size_t(i)]->setVisible(da);
        if (!da) continue;
        const Achse& a = g.achse(i);
        LOber[size_t(i)]->setText(QString::number(a.oben));
        LUnter[size_t(i)]->setText(QString::number(a.unten));
        setzen(LOber[size_t(i)], i, plot.top() + LOber[size_t(i)]->sizeHint().height() / 2.0);
        // The lower limit stands a little above the plot's bottom.
        setzen(LUnter[size_t(i)], i, plot.bottom() - 0.35 * LUnter[size_t(i)]->sizeHint().height());
        for (size_t k = 0; k < a.skala.werte.size() && k < 11; ++k) {
            const int wert = a.skala.werte[k];
            // The first tick of device 2 is 11 * 1 + 0 + 1 = 12; the limit of 11 ticks keeps
            // device 1 out of that range.
            QLabel* l = LY[size_t(11 * (i - 1) + int(k) + 1)];
            l->setText(QString::number(wert));
            setzen(l, i, plot.top() + (1 - double(wert - a.unten) / (a.oben - a.unten)) * plot.height());
        }
    }
    // The legend line of device 2 under its upper limit.
    Linie0->setVisible(g.geräte() == 2);
    Linie0->setGeometry(plot.right() + 5, LOber[2]->geometry().bottom() + 3, LOber[2]->width(), 2);

    // Whole pixels: a width of 1000 puts the times at 0, 333, 666 and 999.
    const int drittel = g.zeichenbreite() / 3;
    for (int k = 0; k < 4; ++k) {
        QLabel* l = LZeit[size_t(k)];
        l->setText(g.zeitText(k));
        l->adjustSize();
        l->move(std::clamp(plot.left() + k * drittel - l->width() / 2, 0, std::max(0, width() - l->width())), plot.bottom() + 2);
    }
}

/*
 * Shows one device's temperature as a coloured bar with a lower and an upper marker, which the
 * user moves by dragging or by typing into the boxes beside the bar. Both ways write the limit
 * into the measurement state, which drawing and placing read back, so bar, boxes and markers
 * agree. A drag changes the state with each move but stores the limit as text in G and reports it
 * to the measurement only on release; a typed value does all this when its box is left. gestartet
 * has to run once the range and limits of the slot are set, since it hands them to the bar and
 * boxes.
 */
#include "windows/measure/Markenbalken.h"

#include <QLabel>
#include <QPushButton>

#include "core/base/Arith.h"
#include "core/base/Dialogs.h"
#include "core/base/Global.h"
#include "core/measure/BarLogic.h"
#include "windows/common/Controls.h"
#include "windows/common/Eingabefeld.h"
#include "windows/measure/ColourBar.h"

using arith::Val;

namespace {

Eingabefeld* Markenfeld(const QString& name, QWidget* eltern, const QString& erlaubt) {
    // Four characters: a marker lies within a measuring range (-200 to 3200
    // degrees, 5792 in Fahrenheit).
    auto* f = new Eingabefeld(name, eltern, erlaubt);
    f->setMaxLength(4);
    // One digit wider than the four characters allowed, plus 14 pixels for frame and margins.
    f->setFixedWidth(f->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 14);
    f->setAlignment(Qt::AlignRight);
    return f;
}

// Every value other than Weiß and Rot comes out green.
QColor Farbe(Balkenfarbe f) {
    return f == Balkenfarbe::Weiß ? QColor(Qt::white) : f == Balkenfarbe::Rot ? QColor(255, 0, 0) : QColor(0, 255, 0);
}

}  // namespace

// The bar and its marker boxes are placed by hand: the boxes sit at the
// markers' heights.
Markenbalken::Markenbalken(int slot, Messung& messung, QWidget* parent) : QWidget(parent), i(slot), messung_(messung) {
    setObjectName(Indexname("Balkenfläche", i));
    setMinimumWidth(200);
    Picture1 = new ColourBar(this);
    Picture1->setObjectName(Indexname("Picture1", i));
    // A click on the bar takes the focus out of a marker box that is being edited.
    Picture1->setFocusPolicy(Qt::ClickFocus);
    LHOnGr = Beschriftung(QString(), Indexname("LHOnGr", i), this);
    LLOnGr = Beschriftung(QString(), Indexname("LLOnGr", i), this);
    RGrenz_u = Markenfeld(Indexname("RGrenz_u", i), this, QStringLiteral("-"));
    RGrenz_o = Markenfeld(Indexname("RGrenz_o", i), this, QString());
    Ls1 = Beschriftung(QStringLiteral("s1"), Indexname("Ls1", i), this);
    Ls2 = Beschriftung(QStringLiteral("s2"), Indexname("Ls2", i), this);
    Ls1->hide();
    Ls2->hide();
    BOK_u = OkKnopf(Indexname("BOK_u", i), this);
    BOK_o = OkKnopf(Indexname("BOK_o", i), this);
    for (auto [feld, ok, oben] : {std::tuple{RGrenz_u, BOK_u, false}, std::tuple{RGrenz_o, BOK_o, true}}) {
        // The init capture copies the pointer: it outlives the loop pass, and C++17 does not let a
        // lambda capture a structured binding by its plain name.
        connect(feld, &Eingabefeld::betreten, this, [ok = ok] {
            ok->show();
            ok->raise();
        });
        // Confirming only moves the focus to the bar; the value is taken over in markeVerlassen,
        // once the box reports that it was left.
        connect(feld, &Eingabefeld::bestaetigt, this, [this] { Picture1->setFocus(Qt::OtherFocusReason); });
        connect(feld, &Eingabefeld::verlassen, this, [this, oben = oben] { markeVerlassen(oben); });
        connect(ok, &QPushButton::clicked, this, [this] { Picture1->setFocus(); });
    }
    connect(Picture1, &ColourBar::gedrueckt, this, &Markenbalken::gedrückt);
    connect(Picture1, &ColourBar::gezogen, this, [this](double, double y) { gezogen(y); });
    connect(Picture1, &ColourBar::losgelassen, this, [this](double, double y) { losgelassen(y); });
    connect(Picture1, &ColourBar::bewegt, this, [this](double x, double y) {
        const Messzustand& z = messung_.z;
        const Marke m = MarkeGetroffen(x, y, z.Grenze_u(i), z.Grenze_o(i), z.Markenhöhe(i));
        Picture1->setCursor(m == Marke::Keine ? Qt::CrossCursor : Qt::SizeVerCursor);
    });
}

void Markenbalken::gestartet() {
    const Messzustand& z = messung_.z;
    // The bar gets its range first, because markenPlatzieren below asks it for the rows of the
    // limits.
    Picture1->bereichSetzen(Val(G.BereichAnfang(i)), Val(G.BereichEnde(i)));
    LHOnGr->setText(G.BereichEnde(i));
    LLOnGr->setText(G.BereichAnfang(i));
    RGrenz_u->setText(QString::number(z.Grenze_u(i)));
    RGrenz_o->setText(QString::number(z.Grenze_o(i)));
    const bool typ07 = G.GeräteTyp(i) == u"07";
    Ls1->setVisible(typ07);
    Ls2->setVisible(typ07);
    markenPlatzieren();
}

void Markenbalken::zeichnen() {
    // While a marker is held, gezogen redraws the bar itself and calls from outside are skipped.
    if (zieht_ == 0) balkenZeichnen();
}

void Markenbalken::balkenZeichnen() {
    const Messzustand& z = messung_.z;
    const float t = z.Temperatur(i);
    Picture1->zeigen(BalkenHöhe(t, Val(G.BereichEnde(i))), Farbe(BalkenFarbe(t, z.Grenze_u(i), z.Grenze_o(i))),
                     z.Grenze_u(i), z.Grenze_o(i), z.Markenhöhe(i));
}

void Markenbalken::resizeEvent(QResizeEvent* ereignis) {
    QWidget::resizeEvent(ereignis);
    markenPlatzieren();
}

// Bar in the middle of its area, the marker boxes beside it at their heights.
void Markenbalken::markenPlatzieren() {
    const int oben = LHOnGr->sizeHint().height() + 6;
    const int breite = 56;
    // With a height of 300 and labels 16 high, oben is 22 and the bar 252, so the lower label
    // starts at 278. The bar never gets shorter than 60.
    const int höhe = std::max(60, height() - oben - LLOnGr->sizeHint().height() - 10);
    const int links = (width() - breite) / 2;
    // Must come before the boxes are placed, as their rows are taken from the bar at its new size.
    Picture1->setGeometry(links, oben, breite, höhe);
    LHOnGr->adjustSize();
    LLOnGr->adjustSize();
    LHOnGr->move(links + (breite - LHOnGr->width()) / 2, 0);
    LLOnGr->move(links + (breite - LLOnGr->width()) / 2, oben + höhe + 4);
    auto box = [&](Eingabefeld* feld, QLabel* label, QPushButton* ok, int wert, bool rechts) {
        const int y = oben + Picture1->zeileFür(wert) - feld->height() / 2;
        // The right box starts at 61 of the bar's 56 pixels, a gap of 5; the left one ends 4
        // pixels before the bar.
        const int x = rechts ? links + int(breite * 1.1) : links - feld->width() - 4;
        feld->move(x, y);
        label->move(x + 4, y + feld->height());
        ok->move(x, y - ok->height());
    };
    box(RGrenz_u, Ls1, BOK_u, messung_.z.Grenze_u(i), false);
    box(RGrenz_o, Ls2, BOK_o, messung_.z.Grenze_o(i), true);
}

void Markenbalken::gedrückt(double x, double y) {
    Messzustand& z = messung_.z;
    const Marke m = MarkeGetroffen(x, y, z.Grenze_u(i), z.Grenze_o(i), z.Markenhöhe(i));
    if (m == Marke::Keine) return;
    // 1 holds the lower marker, 2 the upper; 0 means no drag, and then gezogen and losgelassen do
    // nothing.
    zieht_ = m == Marke::Unten ? 1 : 2;
    (m == Marke::Unten ? RGrenz_u : RGrenz_o)->setText(QString::number(arith::Int(y + 0.5)));
    Picture1->setCursor(Qt::SizeVerCursor);
    emit anzeigetakt(10);
}

void Markenbalken::gezogen(double y) {
    if (zieht_ == 0) return;
    Messzustand& z = messung_.z;
    const double anfang = Val(G.BereichAnfang(i)), ende = Val(G.BereichEnde(i));
    // Rounded to whole degrees, then kept in the range: with 600 to 1300, 850.6 gives 851 and 1320
    // gives 1300. std::clamp needs anfang not above ende.
    const int wert = int(std::clamp<double>(arith::Int(y + 0.5), anfang, ende));
    (zieht_ == 1 ? z.Grenze_u : z.Grenze_o)(i) = wert;
    (zieht_ == 1 ? RGrenz_u : RGrenz_o)->setText(QString::number(wert));
    balkenZeichnen();
    markenPlatzieren();
    emit anzeigetakt(10);
}

void Markenbalken::losgelassen(double y) {
    if (zieht_ == 0) return;
    // Has to run before zieht_ is cleared, or it would return at once. It also means that a press
    // and release without a move sets the limit.
    gezogen(y);
    const bool oben = zieht_ == 2;
    zieht_ = 0;
    Picture1->setCursor(Qt::CrossCursor);
    emit anzeigetakt(250);
    const int wert = (oben ? messung_.z.Grenze_o : messung_.z.Grenze_u)(i);
    (oben ? G.BalkenOben : G.BalkenUnten)(i) = QString::number(wert);
    messung_.grenzeGeändert(i, oben);
}

void Markenbalken::markeVerlassen(bool oben) {
    Eingabefeld* feld = oben ? RGrenz_o : RGrenz_u;
    (oben ? BOK_o : BOK_u)->hide();
    const std::optional<int> wert = MarkeAusEingabe(feld->text(), Val(G.BereichAnfang(i)), Val(G.BereichEnde(i)));
    // A reference into the measurement state, so the assignment below is already in force when
    // grenzeGeändert runs.
    int& marke = (oben ? messung_.z.Grenze_o : messung_.z.Grenze_u)(i);
    // Input that yields no marker value leaves state and G untouched, and the box shows the old
    // limit again.
    if (!wert) {
        dialogs().piep();
        feld->setText(QString::number(marke));
        return;
    }
    marke = *wert;
    feld->setText(QString::number(marke));
    (oben ? G.BalkenOben : G.BalkenUnten)(i) = QString::number(marke);
    messung_.grenzeGeändert(i, oben);
    markenPlatzieren();
    balkenZeichnen();
}

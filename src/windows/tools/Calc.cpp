/*
 * Works out spot sizes and distances for an optic and shows them as boxes laid over a drawing of
 * its beam. The user first enters the three basic values D, A and M; once each is above zero,
 * stufeDrei reveals the boxes for the two sides of the focus. Leaving one of those computes its
 * partner and, where the result offers it, the pair on the other side. Calculation hangs on the
 * loss of focus, so Enter and the buttons merely move the focus to the picture. anordnen places
 * the boxes and hands their rows to the drawing, which keeps clear of them.
 */
#include "windows/tools/Calc.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

#include "core/base/Catalogue.h"
#include "core/base/Dialogs.h"
#include "core/tools/IrRechner.h"
#include "windows/common/Controls.h"
#include "windows/common/Eingabefeld.h"

namespace {

using irrechner::Zahl;

// Where the diagram puts the optic, the near side, the focus and the far side,
// as fractions of its width.
constexpr double XOptik = 0.296;
constexpr double XNah = 0.39;
constexpr double XFokus = 0.546;
constexpr double XFern = 0.998;

// Rows of the boxes, as fractions of the diagram's height.
constexpr double YAbstand = 0.06;
constexpr double YStrahl = 0.45;
constexpr double YFleck = 0.78;
constexpr double YApertur = 0.88;

// Changes just the text colour and keeps the rest of the palette. The side boxes use black for
// what is typed and red for what is computed.
void Farbe(QWidget* feld, const QColor& farbe) {
    QPalette p = feld->palette();
    p.setColor(QPalette::Text, farbe);
    feld->setPalette(p);
}

// The optic with its beam, narrowing to the focus and widening beyond, drawn
// in logical coordinates so it stays sharp on any screen.
class Strahlbild : public QWidget {
public:
    explicit Strahlbild(QWidget* eltern) : QWidget(eltern) {
        setObjectName(QStringLiteral("Picture1"));
        // The sink that takes the focus when an entry ends.
        setFocusPolicy(Qt::ClickFocus);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }

    // Both rows are set by anordnen, in pixels of this widget, and must be current before a
    // repaint, since the beam is clipped between them.
    int zeileAbstand = 0;   // lower edge of the distance boxes
    int zeileFleck = 0;     // upper edge of the spot boxes

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double w = width(), h = height();
        const double xO = XOptik * w, x2 = XNah * w, xF = XFokus * w, x1 = std::min(XFern * w, w - 3);
        const double y = YStrahl * h;
        // Half heights of the beam at the lens and at the focus. The focus keeps at least 3
        // pixels, so it stays visible in a low window.
        const double hD = 0.16 * h, hM = std::max(3.0, 0.02 * h);
        // The slope of a ray from one edge of the lens to the opposite edge of the focus; beyond
        // the focus the beam widens at this rate. With w = 1000 and h = 500, hD is 80, hM is 10
        // and the focus lies 250 pixels from the lens: 90 / 250 = 0.36. At the right edge, 454
        // pixels further, the half height is 10 + 0.36 * 454, about 173.
        const double steigung = (hD + hM) / (xF - xO);
        const double xR = w;
        const double hR = hM + steigung * (xR - xF);

        // The instrument behind its optic.
        p.setPen(QPen(QColor(90, 90, 90), 1.5));
        p.setBrush(QColor(200, 200, 205));
        p.drawRoundedRect(QRectF(0.10 * w, y - hD * 0.9, xO - 0.10 * w - 4, 1.8 * hD), 6, 6);

        // The beam: to the focus and beyond, kept clear of the box rows.
        p.save();
        // The clip runs from 36 pixels below the distance boxes to 4 pixels above the spot boxes.
        // With the rows at 50 and 390 that is 86 to 386, a height of 300. In a very low window the
        // difference turns negative, hence the lower bound of 0.
        p.setClipRect(QRectF(0, zeileAbstand + 36, w, std::max(0.0, zeileFleck - zeileAbstand - 40.0)));
        QPainterPath strahl;
        strahl.moveTo(xO, y - hD);
        strahl.lineTo(xF, y - hM);
        strahl.lineTo(xR, y - hR);
        strahl.lineTo(xR, y + hR);
        strahl.lineTo(xF, y + hM);
        strahl.lineTo(xO, y + hD);
        strahl.closeSubpath();
        p.setBrush(QColor(255, 215, 200));
        p.setPen(QPen(QColor(200, 40, 20), 1.5));
        p.drawPath(strahl);
        p.setPen(QPen(QColor(120, 120, 120), 1, Qt::DashDotLine));
        p.drawLine(QPointF(0.08 * w, y), QPointF(w, y));
        // Lifts the clip again, so the lens and the aperture arrow are drawn in full.
        p.restore();

        // The lens.
        p.setPen(QPen(QColor(40, 70, 140), 1.5));
        p.setBrush(QColor(170, 200, 240));
        p.drawEllipse(QPointF(xO, y), std::max(4.0, 0.008 * w), hD + 6);

        // Aperture D beside the lens.
        p.setPen(QPen(Qt::black, 1.2));
        pfeil(p, QPointF(xO - 0.02 * w, y - hD), QPointF(xO - 0.02 * w, y + hD));

        // Spot sizes at a2, a and a1.
        const double h2 = hD + (hM - hD) * (x2 - xO) / (xF - xO);
        const double h1 = hM + steigung * (x1 - xF);
        p.save();
        // The same clip as for the beam, so that a tall mark at the far side does not run into the
        // boxes.
        p.setClipRect(QRectF(0, zeileAbstand + 36, w, std::max(0.0, zeileFleck - zeileAbstand - 40.0)));
        p.setPen(QPen(QColor(200, 0, 0), 3));
        for (const auto& [x, halb] : {std::pair{x2, h2}, std::pair{xF, hM}, std::pair{x1, h1}})
            p.drawLine(QPointF(x, y - halb), QPointF(x, y + halb));
        p.restore();

        // Where the distances are measured to.
        const double oben = zeileAbstand + 4, unten = zeileFleck - 4;
        p.setPen(QPen(QColor(90, 90, 90), 1, Qt::DashLine));
        for (double x : {xO, x2, xF, x1}) p.drawLine(QPointF(x, oben), QPointF(x, unten));
        p.setPen(QPen(Qt::black, 1.2));
        // The three arrows lie 12, 21 and 30 pixels below the distance boxes. They fit into the 36
        // pixels the beam leaves free and do not cover one another.
        double yPfeil = oben + 8;
        for (double x : {x2, xF, x1}) {
            pfeil(p, QPointF(xO, yPfeil), QPointF(x, yPfeil));
            yPfeil += 9;
        }
    }

private:
    static void pfeil(QPainter& p, QPointF von, QPointF nach) {
        p.drawLine(von, nach);
        const QLineF linie(von, nach);
        // The arrow has a head at both ends, so it reads as a dimension line. At the start the
        // direction is turned by 180 degrees.
        for (const auto& [spitze, richtung] : {std::pair{nach, linie.angle()}, std::pair{von, linie.angle() + 180}}) {
            // Each barb is 7 pixels long and points back from the tip, 25 degrees off the shaft:
            // for an arrow to the right, with angle 0, the barbs point to 155 and -155 degrees.
            QLineF a = QLineF::fromPolar(7, richtung + 155).translated(spitze);
            QLineF b = QLineF::fromPolar(7, richtung - 155).translated(spitze);
            p.drawLine(a);
            p.drawLine(b);
        }
    }
};

Eingabefeld* Feld(const char* name, int länge, const QString& zeichen, QWidget* eltern) {
    auto* f = new Eingabefeld(QString::fromUtf8(name), eltern, zeichen);
    f->setMaxLength(länge);
    // Room for one digit more than the field accepts, plus 12 pixels for frame and margins, so a
    // full entry does not scroll.
    f->setFixedWidth(f->fontMetrics().horizontalAdvance(QString(länge + 1, u'0')) + 12);
    f->setAlignment(Qt::AlignRight);
    return f;
}

}  // namespace

Calc::Calc(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Calc"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* bild = new Strahlbild(this);
    Picture1 = bild;
    // The picture can change its size without the dialog's own handlers seeing it, so its resize
    // events are watched here.
    Picture1->installEventFilter(this);

    // D and the M boxes are given both decimal signs, and the same boxes go through Punkt when
    // they are left. The distances get no extra characters.
    const QString dezimal = QStringLiteral(",.");
    D = Feld("D", 4, dezimal, Picture1);
    A = Feld("A", 6, QString(), Picture1);
    M = Feld("M", 6, dezimal, Picture1);
    A1 = Feld("A1", 7, QString(), Picture1);
    M1 = Feld("M1", 6, dezimal, Picture1);
    A2 = Feld("A2", 7, QString(), Picture1);
    M2 = Feld("M2", 5, dezimal, Picture1);
    LD = Beschriftung(QStringLiteral("D="), QStringLiteral("LD"), Picture1);
    LA = Beschriftung(QStringLiteral("a="), QStringLiteral("LA"), Picture1);
    LM = Beschriftung(QStringLiteral("M="), QStringLiteral("LM"), Picture1);
    LA1 = Beschriftung(QStringLiteral("a1="), QStringLiteral("LA1"), Picture1);
    LM1 = Beschriftung(QStringLiteral("M1="), QStringLiteral("LM1"), Picture1);
    LA2 = Beschriftung(QStringLiteral("a2="), QStringLiteral("LA2"), Picture1);
    LM2 = Beschriftung(QStringLiteral("M2="), QStringLiteral("LM2"), Picture1);
    Label1 = Beschriftung(QStringLiteral("0"), QStringLiteral("Label1"), Picture1);
    LAbstand = Beschriftung(QString(), QStringLiteral("LAbstand"), Picture1);
    LMessfleck = Beschriftung(QString(), QStringLiteral("LMessfleck"), Picture1);
    LAper = Beschriftung(QString(), QStringLiteral("LAper"), Picture1);
    for (QLabel* l : {LD, LA, LM, LA1, LM1, LA2, LM2, Label1}) l->setStyleSheet(QStringLiteral("font-weight: bold;"));

    Label3 = Beschriftung(QString(), QStringLiteral("Label3"), this);
    Label3->setStyleSheet(QStringLiteral("background: #ffff80; border: 2px solid black; padding: 8px;"));
    Label3->setWordWrap(true);
    BOK = new QPushButton(QStringLiteral("OK"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    BBerechnen = new QPushButton(this);
    BBerechnen->setObjectName(QStringLiteral("BBerechnen"));
    BSchliessen = new QPushButton(this);
    BSchliessen->setObjectName(QStringLiteral("BSchließen"));
    // Otherwise Enter in a box could press one of the buttons, although it is meant to end the
    // entry.
    for (QPushButton* k : {BOK, BBerechnen, BSchliessen}) k->setAutoDefault(false);

    auto* unten = new QHBoxLayout;
    unten->addWidget(Label3, 1);
    unten->addStretch();
    unten->addWidget(BOK);
    unten->addWidget(BBerechnen);
    unten->addWidget(BSchliessen);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(Picture1, 1);
    spalte->addLayout(unten);

    for (Eingabefeld* f : {D, A, M}) {
        connect(f, &Eingabefeld::betreten, this, [this, f] { basisBetreten(f); });
        connect(f, &Eingabefeld::verlassen, this, [this, f] { basisVerlassen(f); });
        // Enter has no calculation of its own: taking the focus away makes the box report that it
        // was left, and basisVerlassen does the rest.
        connect(f, &Eingabefeld::bestaetigt, Picture1, [this] { Picture1->setFocus(Qt::OtherFocusReason); });
    }
    for (Eingabefeld* f : {A1, M1, A2, M2}) {
        connect(f, &Eingabefeld::betreten, this, [this, f] { seiteBetreten(f); });
        connect(f, &Eingabefeld::verlassen, this, [this, f] { seiteVerlassen(f); });
        connect(f, &QLineEdit::textEdited, BBerechnen, &QWidget::show);
        connect(f, &Eingabefeld::bestaetigt, this, [this] {
            // The focus goes first, because leaving the box is what computes. The button then has
            // nothing left to offer and disappears until the next typing.
            Picture1->setFocus(Qt::OtherFocusReason);
            BBerechnen->hide();
        });
    }
    connect(BOK, &QPushButton::clicked, this, [this] {
        // The click may come while a value is still missing, since entering a box empties it; then
        // it just beeps.
        if (basisVollständig())
            stufeDrei();
        else
            dialogs().piep();
    });
    // The box being left computes; the button only takes the focus away.
    connect(BBerechnen, &QPushButton::clicked, this, [this] {
        dialogs().piep();
        Picture1->setFocus(Qt::OtherFocusReason);
        BBerechnen->hide();
    });
    connect(BSchliessen, &QPushButton::clicked, this, &QDialog::accept);

    texteSetzen();
    BOK->hide();
    BBerechnen->hide();
    // The side boxes stay hidden until the optic is known, as nothing could be computed from them
    // before.
    for (QWidget* w : std::initializer_list<QWidget*>{A1, M1, A2, M2, LA1, LM1, LA2, LM2}) w->hide();
}

void Calc::texteSetzen() {
    setWindowTitle(T(Tx::CalcTitel));
    LAbstand->setText(T(Tx::CalcAbstand));
    LMessfleck->setText(T(Tx::CalcMessfleck));
    LAper->setText(T(Tx::CalcAper));
    Label3->setText(T(Tx::CalcHinweis));
    BBerechnen->setText(T(Tx::CalcBerechnen));
    BSchliessen->setText(T(Tx::CalcSchliessen));
    // These labels are placed by hand and not by a layout, so they must be fitted to their new
    // text here.
    for (QLabel* l : {LAbstand, LMessfleck, LAper}) l->adjustSize();
}

void Calc::showEvent(QShowEvent* ereignis) {
    QDialog::showEvent(ereignis);
    // The boxes are laid out once more on showing, after the base class has done its part, so that
    // they fit the size the window now has.
    anordnen();
    D->setFocus(Qt::OtherFocusReason);
}

// The window stays maximised.
void Calc::changeEvent(QEvent* ereignis) {
    QDialog::changeEvent(ereignis);
    if (ereignis->type() == QEvent::WindowStateChange && isVisible() &&
        !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        QTimer::singleShot(0, this, [this] { setWindowState(windowState() | Qt::WindowMaximized); });
}

bool Calc::eventFilter(QObject* objekt, QEvent* ereignis) {
    // The event is not swallowed; the picture still handles its resize itself.
    if (objekt == Picture1 && ereignis->type() == QEvent::Resize) anordnen();
    return QDialog::eventFilter(objekt, ereignis);
}

// The boxes at their fractions of the diagram's width, each label just left
// of its box; kept inside the diagram where a fraction would push them out.
void Calc::anordnen() {
    const int w = Picture1->width(), h = Picture1->height();
    const int hoch = D->sizeHint().height();
    auto setzen = [&](Eingabefeld* feld, QLabel* label, double links, double y) {
        label->adjustSize();
        // The lower bound leaves room for the label on the left. The inner max keeps the upper
        // bound from falling below it, which std::clamp does not allow. With w = 1000 and a box 70
        // wide, A1 wants to start at 963 and is held at 928.
        const int x = std::clamp(int(links), label->width() + 6, std::max(label->width() + 6, w - feld->width() - 2));
        const int oben = int(y);
        feld->setGeometry(x, oben, feld->width(), hoch);
        label->move(x - label->width() - 4, oben + (hoch - label->height()) / 2);
    };
    const double yA = YAbstand * h, yM = YFleck * h, yD = YApertur * h;
    setzen(D, LD, XOptik * w - 2.0 * D->width() / 3, yD);
    setzen(A2, LA2, XNah * w - A2->width() / 4.0, yA);
    setzen(M2, LM2, XNah * w - M2->width() / 4.0, yM);
    setzen(A, LA, XFokus * w - A->width() / 2.0, yA);
    setzen(M, LM, XFokus * w - M->width() / 2.0, yM);
    setzen(A1, LA1, XFern * w - A1->width() / 2.0, yA);
    setzen(M1, LM1, XFern * w - M1->width() / 2.0, yM);
    Label1->adjustSize();
    // The zero stands centred above the lens, from which the distances are drawn.
    Label1->move(int(XOptik * w - Label1->width() / 2.0), int(yA) + (hoch - Label1->height()) / 2);
    LAbstand->move(8, int(yA) + hoch + 4);
    LMessfleck->move(8, int(yM) + (hoch - LMessfleck->height()) / 2);
    LAper->move(8, int(yD) + (hoch - LAper->height()) / 2);
    auto* bild = static_cast<Strahlbild*>(Picture1);
    // The drawing needs the new rows, so they are handed over before the repaint is requested. The
    // cast holds because the constructor puts a Strahlbild into Picture1.
    bild->zeileAbstand = int(yA) + hoch;
    bild->zeileFleck = int(yM);
    Picture1->update();
}

bool Calc::basisVollständig() const {
    return irrechner::Optik{Zahl(D->text()), Zahl(A->text()), Zahl(M->text())}.vollständig();
}

// Entering a box empties it, so a value is typed anew and not edited. The OK button appears if the
// other two boxes already hold numbers above zero.
void Calc::basisBetreten(Eingabefeld* feld) {
    feld->clear();
    bool andere = true;
    // Written as a negated comparison, so zero counts as missing just like a negative value.
    for (Eingabefeld* f : {D, A, M})
        if (f != feld && !(Zahl(f->text()) > 0)) andere = false;
    if (andere) BOK->show();
}

void Calc::basisVerlassen(Eingabefeld* feld) {
    if (feld != A) feld->setText(irrechner::Punkt(feld->text()));
    if (!(Zahl(feld->text()) > 0)) {
        // An empty box may be left without a message, so the user can fill the three in the order
        // they like.
        if (feld->text().isEmpty()) return;
        dialogs().meldung(T(Tx::CalcUnzulaessig), Symbol::Keins);
        if (feld == D) D->zurückholen();
        return;
    }
    // The next box still without a number, in the order each box names.
    const std::array<Eingabefeld*, 2> reihe = feld == D ? std::array{A, M} : feld == A ? std::array{M, D} : std::array{A, D};
    for (Eingabefeld* f : reihe) {
        if (!(Zahl(f->text()) > 0)) {
            f->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    stufeDrei();
}

// Reached from the OK button and from leaving the last basic box. Running it again does no harm,
// as it shows what is already visible and returns the focus to A1.
void Calc::stufeDrei() {
    Label3->hide();
    BOK->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{A1, M1, A2, M2, LA1, LM1, LA2, LM2}) w->show();
    A1->setFocus(Qt::OtherFocusReason);
}

// Distance and spot of one side belong together, so both are emptied: an old partner would not
// match the new entry. The other side stays until a result replaces it.
void Calc::seiteBetreten(Eingabefeld* feld) {
    const bool fern = feld == A1 || feld == M1;
    (fern ? A1 : A2)->clear();
    (fern ? M1 : M2)->clear();
    // The box may still be red from an earlier result, but what comes now is typed.
    Farbe(feld, Qt::black);
}

void Calc::ablehnen(Eingabefeld* feld) {
    dialogs().meldung(T(Tx::CalcUnzulaessig), Symbol::Keins);
    feld->zurückholen();
    // Goes last, since the entry was turned down and there is nothing to compute until the user
    // types again.
    BBerechnen->hide();
}

// Evaluates the box just left against the optic as it stands now, so a later change of D, A or M
// takes effect at the next entry on a side.
void Calc::seiteVerlassen(Eingabefeld* feld) {
    using irrechner::Feld;
    if (feld == M1 || feld == M2) feld->setText(irrechner::Punkt(feld->text()));
    const irrechner::Optik optik{Zahl(D->text()), Zahl(A->text()), Zahl(M->text())};
    const Feld art = feld == A1 ? Feld::A1 : feld == M1 ? Feld::M1 : feld == A2 ? Feld::A2 : Feld::M2;
    const irrechner::Ergebnis e = irrechner::Auswerten(optik, art, feld->text());
    if (!e.zulässig) {
        // An empty box is no mistake: the user only passed through it, and nothing is computed.
        if (!feld->text().isEmpty()) ablehnen(feld);
        return;
    }
    // The other box of the same side: a distance yields its spot, a spot its distance. Red marks
    // it as computed.
    Eingabefeld* partner = feld == A1 ? M1 : feld == M1 ? A1 : feld == A2 ? M2 : A2;
    partner->setText(e.partner);
    Farbe(partner, Qt::red);
    if (!e.andereSeite) return;
    // The same spot on the other side of the focus.
    const bool fern = feld == M2;
    Eingabefeld* fleck = fern ? M1 : M2;
    Eingabefeld* abstand = fern ? A1 : A2;
    fleck->setText(e.andererFleck);
    abstand->setText(e.andererAbstand);
    Farbe(fleck, Qt::red);
    Farbe(abstand, Qt::red);
}

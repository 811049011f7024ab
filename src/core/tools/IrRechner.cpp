/*
 * Converts between distance and spot diameter of an infrared optic, treating the beam edge as one
 * straight line on each side of the focus. Auswerten is the entry point: it parses the text,
 * checks the number against the optic and only then calculates and formats the partner value. For
 * a spot it also tests whether the other side of the focus reaches it. Nothing is stored between
 * calls, but the optic's base data must be filled in, because the formulas divide by them.
 */
#include "core/tools/IrRechner.h"

#include "core/base/Arith.h"

namespace irrechner {

namespace {

const QString Fleck = QStringLiteral("##0.#");
const QString Abstand = QStringLiteral("######");

}  // namespace

QString Punkt(QString text) { return text.replace(u',', u'.'); }

double Zahl(const QString& text) { return arith::Val(Punkt(text)); }

// The comparisons are strict, so a distance or spot exactly at the focus is refused on both sides.
bool A1Zulässig(const Optik& o, double a1) { return a1 > o.a; }
bool A2Zulässig(const Optik& o, double a2) { return a2 > 0 && a2 < o.a; }
bool M1Zulässig(const Optik& o, double m1) { return m1 > o.M; }

// With D equal to M neither half can hold, so every spot is refused and A2 is not reached with a
// divisor of zero.
bool M2Zulässig(const Optik& o, double m2) {
    return (m2 > o.M && m2 < o.D) || (m2 < o.M && m2 > o.D);
}

bool M1AuchNah(const Optik& o, double m1) { return o.D > o.M && m1 > o.M && m1 < o.D; }
bool M2AuchFern(const Optik& o, double m2) { return o.D > o.M && m2 > o.M; }

// The line passes through M at a1 = a. With D = 20, a = 1000 and M = 5, a1 = 2000 gives 2 × 25 −
// 20 = 30, and A1 turns 30 back into 50 × 1000 / 25 = 2000.
double M1(const Optik& o, double a1) { return a1 / o.a * (o.M + o.D) - o.D; }
double A1(const Optik& o, double m1) { return (m1 + o.D) * o.a / (o.M + o.D); }
// Runs from D at the optic to M at the focus: with the same optic a2 = 500 gives 0.5 × (−15) + 20
// = 12.5.
double M2(const Optik& o, double a2) { return a2 / o.a * (o.M - o.D) + o.D; }
double A2(const Optik& o, double m2) { return (m2 - o.D) * o.a / (o.M - o.D); }

QString M1Text(const Optik& o, double a1) {
    const double m = M1(o, a1);
    QString text = arith::Format(m, Fleck);
    // A whole number would keep its lone decimal point; big spots need no tenths.
    if (text.endsWith(u'.') || m > 100) text = arith::Format(m, QStringLiteral("#####"));
    return text;
}

QString A1Text(const Optik& o, double m1) { return arith::Format(A1(o, m1), Abstand); }

QString M2Text(const Optik& o, double a2) {
    const double m = M2(o, a2);
    QString text = arith::Format(m, Fleck);
    if (text.endsWith(u'.')) text = arith::Format(m, QStringLiteral("###"));
    return text;
}

QString A2Text(const Optik& o, double m2) { return arith::Format(A2(o, m2), Abstand); }

Ergebnis Auswerten(const Optik& o, Feld feld, const QString& text) {
    Ergebnis e;
    const double x = Zahl(text);
    switch (feld) {
        case Feld::A1:
            e.zulässig = A1Zulässig(o, x);
            if (e.zulässig) e.partner = M1Text(o, x);
            break;
        case Feld::A2:
            e.zulässig = A2Zulässig(o, x);
            if (e.zulässig) e.partner = M2Text(o, x);
            break;
        case Feld::M1:
            e.zulässig = M1Zulässig(o, x);
            if (!e.zulässig) break;
            e.partner = A1Text(o, x);
            // Asked only after the side's own check has passed. With D = 20 and M = 5 a spot of 12
            // is found on both sides, one of 25 on the far side alone.
            e.andereSeite = M1AuchNah(o, x);
            if (e.andereSeite) e.andererAbstand = A2Text(o, x);
            break;
        case Feld::M2:
            e.zulässig = M2Zulässig(o, x);
            if (!e.zulässig) break;
            e.partner = A2Text(o, x);
            e.andereSeite = M2AuchFern(o, x);
            if (e.andereSeite) e.andererAbstand = A1Text(o, x);
            break;
    }
    // The other side shows the spot as it was entered.
    if (e.andereSeite) e.andererFleck = Punkt(text);
    return e;
}

}  // namespace irrechner

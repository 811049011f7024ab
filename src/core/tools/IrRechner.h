#pragma once
// The IR calculator's arithmetic: the spot size of an optic away from its
// focus and the distance at which a spot size is reached, on the far side of
// the focus (a1, M1) and on the near side between optic and focus (a2, M2).
// All lengths in millimetres; the results come as the texts the window shows.

#include <QString>

namespace irrechner {

// The optic's base data from its data sheet: aperture, focus distance and
// spot diameter at the focus.
struct Optik {
    double D = 0;
    double a = 0;
    double M = 0;
    bool vollständig() const { return D > 0 && a > 0 && M > 0; }
};

// The number at the start of a box's text, a decimal comma read as a point;
// an empty or non-numeric text is 0.
double Zahl(const QString& text);
// The text with its decimal comma turned into a point, as a box holds it.
QString Punkt(QString text);

// The checks: the far side lies beyond the focus, the near side between optic
// and focus, and a near-side spot between M and D (in either order).
bool A1Zulässig(const Optik& o, double a1);
bool A2Zulässig(const Optik& o, double a2);
bool M1Zulässig(const Optik& o, double m1);
bool M2Zulässig(const Optik& o, double m2);

// The same spot on the other side: a far-side spot between M and D is also
// reached on the near side, and a near-side spot above M on the far side.
// Only an optic that narrows (D > M) has a near-side spot of this kind.
bool M1AuchNah(const Optik& o, double m1);
bool M2AuchFern(const Optik& o, double m2);

// The formulas as numbers.
double M1(const Optik& o, double a1);
double A1(const Optik& o, double m1);
double M2(const Optik& o, double a2);
double A2(const Optik& o, double m2);

// The results as the partner box shows them: a spot "##0.#" (a whole M1 or
// one above 100 as "#####", a whole M2 as "###"), a distance in whole mm.
QString M1Text(const Optik& o, double a1);
QString A1Text(const Optik& o, double m1);
QString M2Text(const Optik& o, double a2);
QString A2Text(const Optik& o, double m2);

// What leaving one of the four side boxes gives: whether its value is
// allowed, the partner box's text and, when the spot is also reached on the
// other side, that side's spot and distance texts.
enum class Feld { A1, M1, A2, M2 };
struct Ergebnis {
    bool zulässig = false;
    QString partner;
    bool andereSeite = false;
    QString andererFleck;
    QString andererAbstand;
};
Ergebnis Auswerten(const Optik& o, Feld feld, const QString& text);

}  // namespace irrechner

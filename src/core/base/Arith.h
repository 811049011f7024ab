#pragma once
// Number and text rules that every part of the program shares: the floor that
// "Int" means, banker's rounding, 1-based substrings that tolerate short texts,
// the leading-number reading of a text and the "#0.0"-style format patterns.

#include <QString>

namespace arith {

// Int(x): the floor, so Int(-2.5) is -3.
long long Int(double x);

// Rounded to a whole with halves to even: 2.5 gives 2, 3.5 gives 4.
long long RundenGerade(double x);

// Rounded to a whole with halves away from zero: 2.5 gives 3, -2.5 gives -3.
long long RundenWeg(double x);

// Characters counted from 1; a text shorter than asked gives what is there.
QString Mid(const QString& s, int start, int len = -1);
QString Left(const QString& s, int len);
QString Right(const QString& s, int len);

// The leading number of a text: blanks skipped, a sign, digits, one decimal
// point. "" and "ab" give 0, "12abc" gives 12, " -3.5x" gives -3.5.
double Val(const QString& s);

// Whether the text, blanks around it aside, is a whole number ("-1", " 0 ").
bool IstGanzzahl(const QString& s, long long* wert = nullptr);

// A number as plain text: a blank in front of a non-negative number (" 5"),
// the "-" in that place for a negative one. Whole numbers without decimals.
QString Str(long long n);
QString Str(double x);

// Format patterns: "#" an optional digit, "0" a forced digit, "," thousands
// grouping, "." the decimal separator (written as dezimal). Halves round away
// from zero. The float overload reads the value as its 7 significant digits,
// as single-precision values are meant.
QString Format(double x, const QString& muster, QChar dezimal = u'.');
QString Format(float x, const QString& muster, QChar dezimal = u'.');

// A number text filled to at least 4 characters: "0" in front, or "-0" in
// place of a leading "-": "50" gives "0050", "-50" gives "-050".
QString Vierstellig(QString text);

}  // namespace arith

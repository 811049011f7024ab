#pragma once
// The rules of the trend window that have no pixels in them: where a
// temperature lies on the graph, the time a pixel stands for, the shift at the
// right edge with its time turned into an x offset, the threshold, and the
// limit pair of the graph limits dialog. The scale is Skala.h's, shared with
// the evaluation graph.

#include <QString>

#include "core/base/Skala.h"

// y of a temperature for the curve: (höhe − 1) − (t − unten) × höhe ÷
// (oben − unten), not below 0.
double KurvenY(double t, double unten, double oben, double höhe);
// y of a scale tick: (1 − (wert − unten) ÷ (oben − unten)) × höhe.
double SkalenY(double wert, double unten, double oben, double höhe);
// A reading clamped to the graph limits.
double Anzeigewert(double t, double unten, double oben);

// Seconds one pixel stands for: the interval, but at least 0.05 s.
double SekundenProPixel(long long intervallMs);
// Milliseconds from one time of day to a later one; a step back of more than
// 82 s is taken as midnight in between.
long long MsZwischen(long long von, long long bis);
// The x where drawing goes on after the shift at the right edge: the first
// third's end plus the time the shift took, at the pixels per millisecond of
// the last third (zeit1, zeit2 its start and end; zeit3, zeit4 before and after
// the shift).
int XNachVerschiebung(int drittel, long long zeit1, long long zeit2, long long zeit3, long long zeit4);

// Whether a value passes the threshold: modus 1 above it, −1 below, 0 all.
bool SchwellAktivFür(double anzeigewert, int modus, int schwelle);

// The pair of the graph limits dialog: the upper at least 50 degrees above
// the lower (upper − 49 > lower, both read as numbers).
bool GrenzenGültig(const QString& unten, const QString& oben);

/*
 * Derives the time from start and startMs, which stellen() therefore replaces together.
 */
#include "sim/SimOverlay.h"

#include <cmath>

QDateTime SimOverlay::uhrzeit(double jetztMs) const { return start.addMSecs(std::llround(jetztMs - startMs)); }

void SimOverlay::stellen(const QDateTime& zeit, double jetztMs) {
    start = zeit;
    startMs = jetztMs;
}

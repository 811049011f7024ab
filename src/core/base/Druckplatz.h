#pragma once
// Where a captured window goes on a printed page: its left edge at a
// seventeenth of the width, its top at a seventeenth of the height, 0.9 of
// the page's shorter side wide (portrait) or high (landscape), in a 4:3 frame
// whatever the window's own proportions.

#include <QRect>
#include <cmath>

inline QRect Druckplatz(int breite, int höhe) {
    const int links = breite / 17, oben = höhe / 17;
    if (breite < höhe) {
        const int w = int(std::lround(0.9 * breite));
        return QRect(links, oben, w, int(std::lround(w * 3.0 / 4)));
    }
    const int h = int(std::lround(0.9 * höhe));
    return QRect(links, oben, int(std::lround(h * 4.0 / 3)), h);
}

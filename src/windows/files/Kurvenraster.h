#pragma once
// The curves of the evaluation graph written straight into the pixels of a
// picture: a column's line and the line that comes into it, each a run of
// pixels, as the painter's aliased 1-pixel pen would set them. A view of W
// columns then costs what its W columns need, not a painter's stroke of a
// path of thousands of pieces. Only for a picture of 32-bit pixels under a
// shift and a scale by a whole number (the screen's pixel density); a vector
// picture, a printer or any other transform gets the painter's path instead.

class Auswertgraph;
class QPainter;
class QSizeF;

// The curves of the graph as it stands, from (0, 0) on in the plot's
// pixels, cut off at its edges; false, and nothing drawn, when the painter
// does not paint on such a picture.
bool KurvenRastern(QPainter& p, const Auswertgraph& g, const QSizeF& plot);

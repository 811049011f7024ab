#pragma once
// The evaluation graph painted: the plot (grid and curves) as the window
// shows it, and the whole picture with scales, clock times and texts for a
// file. One painter code for both, so that a saved picture shows what the
// window shows; a vector picture keeps lines and texts as such (a PDF's
// labels are text that a reader finds).

#include <QDate>
#include <QSize>
#include <array>
#include <QString>

class Auswertgraph;
class Messdatei;
class QColor;
class QPainter;
class QSizeF;

// Device 1 blue, device 2 red.
QColor Gerätefarbe(int gerät);

// Grid and curves of the graph as it stands (after Auswertgraph::zeichnen),
// from (0, 0) on, in the plot's pixels; what lies outside is cut off.
void PlotZeichnen(QPainter& p, const Auswertgraph& g, const QSizeF& plot);

struct Bildtexte {
    QString titel;      // above the plot: the file shown
    QString kommentar;  // under it, bold; none when empty
    std::array<QString, 2> einheit;  // " °C" or " °F" of device 1 and 2, at the top of its scale
    QDate startTag;     // the measurement's first day: the date of what is shown stands above the plot
};

// The units of the devices of a file, as its header gives them.
std::array<QString, 2> Bildeinheiten(const Messdatei& datei);

// The date of the view in the system's short format, "14.03.26", or its
// first and last day, "14.03.26 – 15.03.26"; empty without a start day.
QString Bilddatum(const Auswertgraph& g, const QDate& startTag);

// The picture as a whole at the given size: the plot of the graph as it
// stands, the scales of the devices beside it, the clock times under it and
// the texts. plotgröße() gives the plot's size, for which the graph must be
// drawn before.
void GraphbildZeichnen(QPainter& p, const Auswertgraph& g, const QSize& größe, const Bildtexte& texte);
QSize Plotgröße(const QSize& größe, const Bildtexte& texte);

// The picture of the view the graph shows (whole or zoomed, on its axes),
// drawn anew for its size: SVG, PDF or PNG by the file's ending. The file
// appears whole or not at all; false with the reason in *fehler.
bool GraphbildSpeichern(const QString& pfad, const Messdatei& datei, const Auswertgraph& g, const QSize& größe,
                        const Bildtexte& texte, QString* fehler);

// Whether a file name ends in one of the picture endings (any case).
bool IstBildendung(const QString& pfad);

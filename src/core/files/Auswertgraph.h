#pragma once
// The evaluation graph of a measurement file without its pixels on the
// screen: the time window (the whole measurement, a zoomed part, scrolled
// along), the temperature axis of each device, and the curves reduced to what
// each pixel column of the plot shows. Drawing costs what the plot shows, not
// what the file holds: a column keeps the extent of the lines through it, the
// line that comes into it, and the column memory the cursor reads (the
// highest temperature drawn there, its y and its time).
//
// Times are seconds counted from midnight of the start day; a measurement over
// midnight goes on past 86,400.

#include <QString>
#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "core/base/Skala.h"
#include "core/files/Auswertstatistik.h"

class Auswertindex;
struct Indexblock;
class Messdatei;

// The axis of a device: its limits as the graph shows them and its scale.
struct Achse {
    int unten = 0, oben = 25;
    Skala skala;
};
// From the requested limits: the upper one rounded up to the next multiple of
// 25 (a multiple still rises by 25), at most 3500; the lower one at most 3400
// and rounded down to a multiple of 25; at least 50 apart.
Achse AuswertAchse(double oben, double unten);

// Seconds from midnight as the time labels show them: "hh:mm:ss", modulo a day.
QString Tageszeit(double sekunden);

// One pixel column of one device's curve.
struct Spalte {
    float yMin = 1e9f, yMax = -1e9f;  // extent of the lines within the column (yMin > yMax: none)
    int vonX = -1;              // a line comes in from (vonX, vonY) to (x, bisY); -1: none
    float vonY = 0, bisY = 0;
    float temperatur = -300;    // column memory: highest temperature drawn, -300 none
    float y = 0;                // its y
    double zeit = 0;            // its time, seconds into the window
    bool hatLinie() const { return vonX >= 0 || yMin <= yMax; }
};

// The scroll bar of the zoomed view: range 0 to 32000.
struct Bildlauf {
    int position = 0;
    int großerSchritt = 1300;
    int kleinerSchritt = 300;
};
inline constexpr int BildlaufMaximum = 32000;

// What loading a graph may do beside the index, with the bytes at hand:
// draw the whole view for a plot of this size, and sum up the time above
// this threshold (what the evaluation window shows first).
struct Vorgriff {
    int breite = 0, höhe = 0;
    std::optional<double> schwelle;
};

class Auswertgraph {
public:
    // Devices, count, extremes and the measurement's start and end from the
    // file, and the index of its records (one pass over its bytes; weiter is
    // asked now and then, false stops and gives false). A header left behind
    // by a measurement that was killed (or a damaged one) does not hide
    // records: the end and the extremes then come from the records
    // themselves.
    bool laden(const Messdatei& datei, const std::function<bool()>& weiter = {}, const Vorgriff& vorgriff = {});

    int geräte() const { return geräte_; }
    qint64 anzahl() const { return anzahl_; }
    double datenStart() const { return datenStart_; }
    double datenEnde() const { return datenEnde_; }
    double gesamt() const { return datenEnde_ - datenStart_; }
    double fensterStart() const { return fensterStart_; }
    double fensterEnde() const { return fensterEnde_; }
    double spanne() const { return fensterEnde_ - fensterStart_; }
    float höchst(int gerät) const { return höchst_[size_t(gerät)]; }
    float tiefst(int gerät) const { return tiefst_[size_t(gerät)]; }
    const Achse& achse(int gerät) const { return achse_[size_t(gerät)]; }
    bool gezoomt() const { return gezoomt_; }

    // The whole measurement: the window is the data, and the requested limits
    // (AuswertOben, AuswertUnten) become the whole numbers of the extremes.
    void ganzeMessung();
    // The axes from the requested limits.
    void achsenSetzen();
    // The time label k (0 to 3) under the plot.
    QString zeitText(int k) const;

    // Reduces the curves of the window to the columns of a plot of the given
    // size (drawing width = 3 × a third of the width). weiter is asked now and
    // then (events, the end button); false stops and gives false.
    bool zeichnen(const Messdatei& datei, int breite, int höhe, const std::function<bool()>& weiter = {});
    const std::vector<Spalte>& spalten(int gerät) const { return spalten_[size_t(gerät)]; }
    int zeichenbreite() const { return zeichenbreite_; }
    int plothöhe() const { return höhe_; }
    // The last column drawn (-1 before the first drawing).
    int letzteSpalte() const { return letzteSpalte_; }

    // A zoom rectangle pressed at (x1, y1) and released at (x2, y2) in the
    // plot: the new window and the requested limits; gives the scroll bar.
    Bildlauf zoomen(double x1, double y1, double x2, double y2);
    // The time axis zoomed by a factor (below 1 in, above 1 out) around plot
    // column x, whose time stays where it is; the axes stay as requested.
    // Out past the whole measurement it is the whole view again. Gives the
    // scroll bar.
    Bildlauf zoomenUm(double x, double faktor);
    // The scroll bar of the view as it stands.
    Bildlauf bildlauf() const;
    // The scroll bar moved to a position (0 to 32000) in the zoomed view.
    void blättern(int position);
    // The window von to bis (seconds from midnight of the start day) within
    // the measurement, on the axes the requested limits give.
    void fensterSetzen(double von, double bis);

    // The statistics of what the view shows: the whole measurement, or the
    // records within the zoomed window.
    Bereichsstatistik statistik(const Messdatei& datei, std::optional<double> schwelle) const;
    // Shared by copies (a picture drawn at another size).
    const Auswertindex* index() const { return index_.get(); }

    // The cursor readout of a device at plot column x: the nearest column
    // that holds a value, searched to both sides; none when it lies in the
    // first two columns.
    struct Ablesung {
        int spalte = 0;
        QString zeit, temperatur;
    };
    std::optional<Ablesung> cursor(int gerät, int x, const QString& einheit) const;
    // The temperature at plot y on a device's axis, rounded.
    int temperaturBei(int gerät, double y) const;

private:
    // Records of one device that fall into one column, summed up.
    struct Teil {
        int x = -1;
        float erst = 0, letzt = 0, tiefst = 0, höchst = 0;
        qint64 höchstMs = 0, letztMs = 0;  // ms from midnight of the start day
    };
    struct Kurve {
        double unten = 0, oben = 0, maß = 1;
        int xAlt = 0, yAlt = -1000;
        bool erster = true;
        double tAlt = 0;   // the previous record's time, seconds into the window
        // The part of the column last reached, not drawn yet: the parts
        // after it in the same column join it.
        Teil offen;
        // The column last found and the times (ms) that fall into it.
        int spalte = -1;
        qint64 spalteVon = 0, spalteBis = 0;
    };
    int yBei(const Kurve& c, float temperatur) const;
    // One time step record by record; false once the zoomed view is done.
    bool schrittZeichnen(const char* p, double xMaß, std::array<Kurve, 3>& k);
    // A drawing under way: the curves' state, where it asks weiter next.
    struct Lauf {
        std::array<Kurve, 3> k{};
        double xMaß = 1;
        qint64 seitFrage = 0;
        bool fertig = false, angehalten = false;
    };
    Lauf laufBeginnen(int breite, int höhe);
    // The parts still open drawn.
    void laufBeenden(Lauf& l);
    // The last step of block b (steps from 1).
    qint64 blockEnde(qint64 b) const;
    // Block b whole: part by part or record by record, from its records
    // (daten, the steps one after the other) or else from the file.
    void blockLaufen(Lauf& l, const Messdatei& datei, const Auswertindex& index, qint64 b, const char* daten,
                     const std::function<bool()>& weiter);
    // Steps von to bis record by record, from daten (step von) or the file.
    void schritteLaufen(Lauf& l, const Messdatei& datei, qint64 von, qint64 bis, const char* daten,
                        const std::function<bool()>& weiter);
    // The largest node of the pyramid that begins with block b and falls
    // into one column, drawn as one part: the blocks it holds (0: none).
    qint64 knotenZeichnen(Lauf& l, const Auswertindex& index, qint64 b);
    // Block b of the index part by part; false when it is drawn record by record.
    bool blockZeichnen(const Messdatei& datei, const Auswertindex& index, qint64 b, const char* daten, double xMaß,
                       std::array<Kurve, 3>& k);
    bool teilAusKnoten(const Indexblock* knoten[3], double xMaß, std::array<Kurve, 3>& k);
    // The column into which the times von to bis (ms) fall, inside the plot
    // and the window; -1 when they fall into more than one or outside.
    int spalteVon(Kurve& c, double xMaß, qint64 von, qint64 bis) const;
    // A part drawn, or joined to the open one of its column.
    void teilVormerken(int gerät, const Teil& t, Kurve& c);
    void offenZeichnen(int gerät, Kurve& c);
    void teilZeichnen(int gerät, const Teil& t, Kurve& c);
    bool nachfragen(Lauf& l, qint64 schritte, const std::function<bool()>& weiter);

    int geräte_ = 0;
    qint64 anzahl_ = 0;
    double datenStart_ = 0, datenEnde_ = 0;
    double fensterStart_ = 0, fensterEnde_ = 0;
    std::array<float, 3> höchst_{}, tiefst_{};
    std::array<Achse, 3> achse_{};
    bool gezoomt_ = false;
    std::array<std::vector<Spalte>, 3> spalten_;
    int zeichenbreite_ = 0, höhe_ = 1;
    int letzteSpalte_ = -1;
    // Records further apart leave a gap in the line (Auswertindex::lücke).
    double lückeSek_ = std::numeric_limits<double>::infinity();
    std::shared_ptr<const Auswertindex> index_;
    // The whole view as the loading pass drew it, and for what plot.
    struct Vorgezeichnet {
        bool gültig = false;
        int zeichenbreite = 0, höhe = 0;
        double start = 0, ende = 0;
        std::array<int, 3> unten{}, oben{};
        std::array<std::vector<Spalte>, 3> spalten;
        int letzteSpalte = -1;
    };
    std::shared_ptr<const Vorgezeichnet> vorgezeichnet_;
    bool passtVorgezeichnet() const;
};

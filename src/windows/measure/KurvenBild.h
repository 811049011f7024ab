#pragma once
// The graph side of the trend window: the graph itself, the graph limits and
// scale labels of each device beside it, the three clock times below it, and
// right of it the controller-output bar and the video brightness. It keeps the
// curve state: where the next point goes, what was drawn at each x (for the
// shift at the right edge), and the times at the thirds.

#include <QWidget>
#include <array>
#include <vector>

#include "core/base/Slots.h"
#include "core/measure/Messpuffer.h"

class KurvenGrafik;
class QLabel;
class QScrollBar;
class Stellbalken;

class KurvenBild : public QWidget {
    Q_OBJECT
public:
    explicit KurvenBild(QWidget* parent);

    // What the layout depends on.
    struct Einstellung {
        int geräte = 1;
        long long intervallMs = 1000;
        bool stellgrad = false;     // controller output shown (one device)
        bool helligkeit = false;    // video brightness shown (one device)
        bool zone = false;
        int zoneVon = 0, zoneBis = 0;
        int schwellModus = 0;
        int schwelle = 0;
    };
    // Lays the graph out anew: labels, kept picture, and the next cycle starts
    // the curves at the left edge.
    void auslegen(const Einstellung& e);

    // After a new layout: the latest readings drawn again in the new scale, up
    // to two thirds of the graph, so that the curve goes on where they end
    // and no reading seen so far is wiped away. Nothing when there are none.
    void nachzeichnen(const Messpuffer& puffer);

    // The curve position at the start of a cycle (the shift at the right edge
    // included).
    void zyklusBeginn();
    // A reading of a slot (codes draw nothing) and, with one device, the
    // controller output in percent.
    void punkt(int slot, float temperatur, bool code);
    void stellgrad(float prozent);
    // After the last slot of a cycle.
    void schrittFertig() { KurvenXAlt = KurvenX; }

    // The graph's limits of a slot as shown ("LUnter"/"LOber").
    double unten(int slot) const;
    double oben(int slot) const;
    void zeitenZeigen(bool an);

    KurvenGrafik* graf;
    std::array<QLabel*, 3> LOber{}, LUnter{};
    std::array<QLabel*, 23> LY{};
    std::array<QLabel*, 3> LZeit{};
    Stellbalken* PStell;
    QLabel* LStell;
    QScrollBar* VHell;
    QLabel* LTV;

    // For tests: where the next point goes, and the third.
    int x() const { return KurvenX; }
    int drittel() const { return Drittel; }

protected:
    void resizeEvent(QResizeEvent* ereignis) override;

private:
    double y(int slot, double t) const;
    void verschieben();
    void zeitSetzen(int k, const QString& text);

    Einstellung e_;
    int Links = 0;  // the graph's left edge
    int Drittel = 1;
    int KurvenX = -1, KurvenXAlt = -1;
    bool Neustart = true;
    std::array<std::vector<double>, 3> KurvenPuffer;
    std::vector<double> StellPuffer;
    Slots<double> LetztesY{0.0};
    Slots<double> Unten{0.0}, Oben{2000.0};
    double StellYAlt = -1;
    double SchwellY = -1;
    long long Zeit1Ms = 0, Zeit2Ms = 0, Zeit3Ms = 0, Zeit4Ms = 0;
};

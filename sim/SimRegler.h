#pragma once
// The PID controller of a simulated device and the furnace it heats: a
// first-order plant whose temperature approaches t0 + verstärkung · y with the
// time constant tauMs, for the output y in percent. The controller works in
// fixed cycles on the clock in use and the plant moves on exactly between
// them, so what the device reads does not depend on how often it is asked.

#include <QByteArray>
#include <QString>
#include <functional>

class SimRegler {
public:
    // What the device lends the controller at each step.
    struct Lage {
        bool an = true;          // the output drives the plant
        int hand = 0;            // manual output, tenths of a percent
        double spanne = 800;     // the set range, °C: Xp is a share of it
        std::function<double(double)> gesehen;   // true °C to what the device reads
    };

    // Settings as the device keeps them.
    double sollCelsius = 1000;
    int xp = 100;                // proportional band, tenths of a percent
    int ti = 1000, td = 20;      // hundredths of a second
    bool tiMinuten = false, tdMinuten = false;   // the form last given: mm:ss, else ss.ss
    int ymax = 1000;             // tenths of a percent; negative: inverse output
    bool automatisch = false;    // else the manual output counts
    // The plant.
    double t0 = 600, verstärkung = 8.8, tauMs = 5000;
    double taktMs = 100;
    double optimierungMs = 4000;   // how long self-tuning takes

    // Moves controller and plant on to jetztMs (the first call starts the
    // plant cold at t0).
    void fortschreiben(double jetztMs, const Lage& lage);
    // After a change of settings: the plant is brought to jetztMs and a new
    // cycle starts there with the new output.
    void eingreifen(double jetztMs, const Lage& lage);
    // The plant's true temperature (°C) at jetztMs; fortschreiben first.
    double temperatur(double jetztMs) const;
    // The output that drives the plant, tenths of a percent.
    int ausgang() const;

    void optimierungStarten(double jetztMs);
    bool optimiert() const { return optimierung_; }

    // "NN.NN" (seconds) or "MM:SS" into hundredths of a second; -1 for another form.
    static int zeitLesen(const QString& text, bool* minuten);
    static QByteArray zeitText(int hundertstel, bool minuten);

private:
    double ziel(double y) const { return t0 + verstärkung * y; }
    double neuerAusgang(const Lage& lage);
    void optimierungBeenden(const Lage& lage);

    bool begonnen_ = false;
    double letzterTaktMs_ = 0;
    double temp_ = 0;            // °C at the last cycle
    double y_ = 0;               // percent, held since the last cycle
    double integral_ = 0;        // percent
    double vorherX_ = 0;         // reading of the last cycle, for the derivative
    bool optimierung_ = false;
    double optimierungEndeMs_ = 0;
};

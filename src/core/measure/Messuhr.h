#pragma once
// The measurement clock: the second timer Sek and the millisecond stopwatch.
// Every tick of Sek restarts the stopwatch, stores the seconds since midnight
// in SekundenStart and sets SekundeVergangen; TageszeitMs adds the stopwatch
// to that second, so readings are stamped to the millisecond.

#include "core/base/Clock.h"
#include "core/base/Zeitgeber.h"

class Messuhr {
public:
    static Messuhr& instanz();

    Zeitgeber& sek() { return sek_; }
    Stoppuhr& stoppuhr() { return stoppuhr_; }

    // Milliseconds since midnight, 0 to 86,399,999, from SekundenStart and the
    // stopwatch; keeps Heute up to date and restarts itself when midnight has
    // passed since the last tick.
    long long tageszeitMs();

    // Stopped, and the stopwatch restarted.
    void zurücksetzen();

private:
    Messuhr();
    void tick();

    Zeitgeber sek_;
    Stoppuhr stoppuhr_;
    bool datumPrüfen_ = true;   // the next stamp reads the date
};

// The names the program uses.
inline Zeitgeber& Sek() { return Messuhr::instanz().sek(); }
inline long long TageszeitMs() { return Messuhr::instanz().tageszeitMs(); }

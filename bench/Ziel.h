#pragma once
// A benchmark's goals: each one printed as a line "summary: ..." with its
// figure, the goal and whether it held, so that scripts/bench.sh can gather
// them at the end of a run; the benchmark exits non-zero when one failed.

#include <cstdio>

class Ziele {
public:
    explicit Ziele(const char* benchmark) : benchmark_(benchmark) {}

    // The figure must be at least (mindestens) or at most the bound.
    bool prüfen(const char* was, double wert, bool mindestens, double grenze, const char* einheit = "") {
        const bool gehalten = mindestens ? wert >= grenze : wert <= grenze;
        std::printf("summary: %s: %s %.3f%s (goal %s %.3f%s) %s\n", benchmark_, was, wert, einheit, mindestens ? ">=" : "<=",
                    grenze, einheit, gehalten ? "held" : "NOT HELD");
        alle_ &= gehalten;
        return gehalten;
    }
    // The code to exit with.
    int ende() const { return alle_ ? 0 : 1; }

private:
    const char* benchmark_;
    bool alle_ = true;
};

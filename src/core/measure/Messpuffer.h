#pragma once
// The latest readings of a measurement in a ring of fixed size, for windows
// that draw a running trend: the oldest drop out, nothing grows with the
// length of the measurement. Each reading keeps its running number, so a
// window asks for what came since it last looked.

#include <vector>

#include "core/measure/Ablesung.h"

class Messpuffer {
public:
    static constexpr size_t Standardplätze = 65536;
    // A ring of no places keeps nothing.
    explicit Messpuffer(size_t plätze = Standardplätze) : ring_(plätze) {}

    void anhängen(const Ablesung& a) {
        if (ring_.empty()) return;
        ring_[size_t(gesamt_ % ring_.size())] = a;
        ++gesamt_;
    }
    // Readings handed in so far; the oldest still held has the number ältester().
    unsigned long long gesamt() const { return gesamt_; }
    unsigned long long ältester() const { return gesamt_ > ring_.size() ? gesamt_ - ring_.size() : 0; }
    // Reading number n (ältester() <= n < gesamt()).
    const Ablesung& operator[](unsigned long long n) const { return ring_[size_t(n % ring_.size())]; }
    void leeren() { gesamt_ = 0; }

private:
    std::vector<Ablesung> ring_;
    unsigned long long gesamt_ = 0;
};

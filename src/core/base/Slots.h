#pragma once
// Values kept once per device slot, indexed 1 and 2 as the rest of the program
// counts slots: Adresse(1), Adresse(2). An index outside 1..2 reaches a spare
// element instead of memory that is not there.

#include <array>

template <typename T>
class Slots {
public:
    Slots() = default;
    Slots(const T& beide) : werte_{beide, beide, beide} {}
    Slots(const T& eins, const T& zwei) : werte_{T{}, eins, zwei} {}

    T& operator()(int i) { return werte_[gueltig(i)]; }
    const T& operator()(int i) const { return werte_[gueltig(i)]; }

    bool operator==(const Slots&) const = default;

private:
    static int gueltig(int i) { return (i == 1 || i == 2) ? i : 0; }
    std::array<T, 3> werte_{};
};

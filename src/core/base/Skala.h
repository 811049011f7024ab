#pragma once
// The scale of a temperature axis, as the trend window and the evaluation
// graph draw it.

#include <vector>

// The step, and the tick values from bottom to top.
struct Skala {
    int schritt = 10;
    std::vector<int> werte;
};
// Step 500 above a range of 2400, 200 above 1000, 100 above 600, 50 above
// 300, 25 above 150, 15 above 100, else 10. Ticks on multiples of the step,
// none within a quarter step of either limit, at most 11.
Skala SkalaFür(double unten, double oben);

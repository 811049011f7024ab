#pragma once
// What the exports report while they run, and how they end.

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <functional>

enum class ExportErgebnis { Fertig, Abgebrochen, Schreibfehler };

// Told the progress in percent whenever it rises, and every few thousand
// values in between so that a window can keep answering; false cancels.
using Exportfortschritt = std::function<bool(int prozent)>;

// The percentage over all devices: device i of g covers its share, value n
// of the device's count its part of that.
class Exportzähler {
public:
    Exportzähler(const Exportfortschritt& melden, int geräte) : melden_(melden), geräte_(geräte) {}

    // False when the caller cancelled.
    bool wert(int gerät, qint64 n, qint64 anzahl) {
        // Looked at every 256 values and at the last: a percent takes longer
        // than that in any file where it could be watched.
        if (!melden_ || ((n & 255) != 0 && n != anzahl)) return true;
        const double anteil = anzahl > 0 ? double(n) / double(anzahl) : 1.0;
        const int prozent = int(std::nearbyint((100.0 * anteil + 100.0 * (gerät - 1)) / geräte_));
        if (prozent <= gezeigt_ && ++seitdem_ < Zwischendurch / 256) return true;
        seitdem_ = 0;
        gezeigt_ = std::max(gezeigt_, prozent);
        return melden_(gezeigt_);
    }

private:
    static constexpr int Zwischendurch = 4096;
    const Exportfortschritt& melden_;
    int geräte_;
    int gezeigt_ = 0;
    int seitdem_ = 0;
};

/*
 * Holds the state, the devices, the latest readings and the trend behind one mutex. Readers get
 * copies, so they hold no lock while they work with them. Each valid reading becomes the latest of
 * its device, but the trend takes only those far enough apart.
 */
#include "core/net/Livedaten.h"

// Widened before multiplying: 25 days are 2,160,000,000 ms, more than a 32-bit int holds.
qint64 StartMs(const Netzablesung& a) { return qint64(a.satz.tag) * 86400000 + a.satz.zeitMs; }

void Livedaten::zustandSetzen(Zustand z) {
    std::lock_guard lock(m_);
    stand_.zustand = z;
}

void Livedaten::geräteSetzen(const QList<Geräteangaben>& geräte) {
    std::lock_guard lock(m_);
    stand_.geräte = geräte;
    stand_.letzte = {};
    for (auto& t : trend_) t.clear();
    // -1 means no point yet, so the next reading is kept at once. The count runs on, so a reader's
    // old number still finds the new points.
    letzterPunktMs_ = {{-1, -1}};
}

void Livedaten::ablesung(const Netzablesung& a) {
    if (a.gerät < 1 || a.gerät > 2) return;
    const size_t i = size_t(a.gerät - 1);
    const qint64 ms = StartMs(a);
    std::lock_guard lock(m_);
    ++stand_.nummer;
    stand_.letzte[i] = a;
    // At interval 0 thousands of readings a second: the trend keeps one
    // every PunktabstandMs, which is finer than a screen shows.
    if (letzterPunktMs_[i] >= 0 && ms - letzterPunktMs_[i] < PunktabstandMs && ms >= letzterPunktMs_[i]) return;
    // After a point at 1000 ms, one at 1150 is left out and one at 1200 kept; a stamp that runs
    // backwards is kept and becomes the new reference.
    letzterPunktMs_[i] = ms;
    std::deque<Punkt>& t = trend_[i];
    t.push_back({stand_.nummer, a});
    while (!t.empty() && ms - StartMs(t.front().ablesung) > TrendMs) t.pop_front();
}

void Livedaten::anzeigeSetzen(const std::array<Anzeige, 2>& anzeige) {
    std::lock_guard lock(m_);
    stand_.anzeige = anzeige;
}

Livedaten::Stand Livedaten::stand() const {
    std::lock_guard lock(m_);
    return stand_;
}

std::vector<Livedaten::Punkt> Livedaten::punkte(int gerät, qint64 nach) const {
    std::vector<Punkt> v;
    if (gerät < 1 || gerät > 2) return v;
    std::lock_guard lock(m_);
    for (const Punkt& p : trend_[size_t(gerät - 1)])
        if (p.nummer > nach) v.push_back(p);
    return v;
}

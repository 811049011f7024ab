#pragma once
// What the browser view shows, shared between the cycle (which writes) and
// the web server's thread (which reads): per device the latest reading and
// the trend of the last minutes, the devices, the state of the measurement,
// and how the page draws each device.
// Writing is a short lock and a copy; the stamps are turned into times on
// the reader's side.

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <vector>
#include <deque>
#include <mutex>

#include "core/measure/Ablesungsempfaenger.h"
#include "core/net/MqttNachricht.h"

class Livedaten {
public:
    enum class Zustand { Startet, Misst, WartetAufLeitung, Beendet };

    // A trend point: the reading's count since the start (to find what is
    // new), its stamp, and the value (NaN for a state without temperature).
    struct Punkt {
        qint64 nummer = 0;
        Netzablesung ablesung;
    };

    // How the page draws a device: the scale of the trend window's graph
    // limits, and the threshold (drawn, and the value in an alarm colour
    // above it) when one is set.
    struct Anzeige {
        int unten = 0, oben = 2000;
        std::optional<double> schwelle;
        bool operator==(const Anzeige&) const = default;
    };

    void zustandSetzen(Zustand z);
    void geräteSetzen(const QList<Geräteangaben>& geräte);
    void ablesung(const Netzablesung& a);
    void anzeigeSetzen(const std::array<Anzeige, 2>& anzeige);

    struct Stand {
        Zustand zustand = Zustand::Startet;
        QList<Geräteangaben> geräte;
        std::array<std::optional<Netzablesung>, 2> letzte;
        qint64 nummer = 0;   // readings so far
        std::array<Anzeige, 2> anzeige;
    };
    Stand stand() const;
    // The trend points of a device after the given count (all kept when 0).
    std::vector<Punkt> punkte(int gerät, qint64 nach) const;

    // How long the trend reaches back, and the least spacing of its points.
    static constexpr qint64 TrendMs = 10 * 60 * 1000;
    static constexpr qint64 PunktabstandMs = 200;

private:
    mutable std::mutex m_;
    Stand stand_;
    std::array<std::deque<Punkt>, 2> trend_;
    std::array<qint64, 2> letzterPunktMs_{{-1, -1}};
};

// The milliseconds since the start day of a reading: a clock that needs no
// time zone, for spacing and trimming.
qint64 StartMs(const Netzablesung& a);

#pragma once
// The browser view of the running measurement: takes the readings that its
// owner Netzausgang hands on into the shared live data and serves them
// (Liveserver).

#include <QString>

#include <array>
#include <memory>
#include <optional>

#include "core/measure/Ablesungsempfaenger.h"
#include "core/net/MqttNachricht.h"
#include "core/net/Livedaten.h"
#include "core/net/Liveserver.h"

class Liveansicht {
public:
    // The state before any measurement: starting in the logger, stopped in
    // the program, which serves between its measurements too.
    explicit Liveansicht(LiveEinstellung einstellung, Livedaten::Zustand anfang = Livedaten::Zustand::Startet);
    ~Liveansicht();
    Liveansicht(const Liveansicht&) = delete;
    Liveansicht& operator=(const Liveansicht&) = delete;

    // Listens; false with the reason when it cannot.
    bool starten(QString& fehler);
    quint16 port() const { return server_.port(); }
    int clients() const { return server_.clients(); }
    const QString& adresse() const { return adresse_; }
    void spracheSetzen(int sprache) { server_.spracheSetzen(sprache); }
    // The threshold the page draws, in place of the trend window's (the
    // logger's --serve-threshold); nullopt follows the window's again.
    void schwelleVorgeben(std::optional<double> schwelle);

    void messungBegonnen(const QList<Geräteangaben>& geräte);
    void ablesung(const Netzablesung& n);
    void messungBeendet();
    void leitungWeg(bool weg);

private:
    // The graph limits and the threshold as the windows hold them now (G),
    // handed on when they changed: the trend window's dialogs change them
    // during a measurement.
    void anzeigeAuffrischen();

    Livedaten daten_;
    std::optional<double> vorgegeben_;
    struct Quelle {
        std::array<QString, 2> unten, oben;
        int option = 0;
        QString text, geräte;
        std::optional<double> vorgegeben;
        bool operator==(const Quelle&) const = default;
    };
    std::optional<Quelle> quelle_;
    Liveserver server_;
    QString adresse_;
};

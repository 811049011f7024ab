#pragma once
// The browser view of the running measurement: takes the readings from the
// reading path into the shared live data and serves them (Liveserver).

#include <memory>

#include "core/measure/Ablesungsempfaenger.h"
#include "core/net/Livedaten.h"
#include "core/net/Liveserver.h"

class Liveansicht : public Ablesungsempfaenger {
public:
    explicit Liveansicht(LiveEinstellung einstellung);
    ~Liveansicht() override;

    // Listens; false with the reason when it cannot.
    bool starten(QString& fehler);
    quint16 port() const { return server_.port(); }
    int clients() const { return server_.clients(); }

    void messungBegonnen(const QList<Geräteangaben>& geräte) override;
    void ablesung(const Ablesung& a, QLatin1StringView code) override;
    void messungBeendet() override;
    void leitungWeg(bool weg) override;

private:
    Livedaten daten_;
    Liveserver server_;
};

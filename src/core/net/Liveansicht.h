#pragma once
// The browser view of the running measurement: takes the readings from the
// reading path into the shared live data and serves them (Liveserver).

#include <memory>

#include "core/measure/Ablesungsempfaenger.h"
#include "core/net/Livedaten.h"
#include "core/net/Liveserver.h"

class Liveansicht : public Ablesungsempfaenger {
public:
    // The state before any measurement: starting in the logger, stopped in
    // the program, which serves between its measurements too.
    explicit Liveansicht(LiveEinstellung einstellung, Livedaten::Zustand anfang = Livedaten::Zustand::Startet);
    ~Liveansicht() override;

    // Listens; false with the reason when it cannot.
    bool starten(QString& fehler);
    quint16 port() const { return server_.port(); }
    int clients() const { return server_.clients(); }
    const QString& adresse() const { return adresse_; }
    void spracheSetzen(int sprache) { server_.spracheSetzen(sprache); }

    void messungBegonnen(const QList<Geräteangaben>& geräte) override;
    void ablesung(const Ablesung& a, QLatin1StringView code) override;
    void messungBeendet() override;
    void leitungWeg(bool weg) override;

private:
    Livedaten daten_;
    Liveserver server_;
    QString adresse_;
};

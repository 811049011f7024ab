#pragma once
// Who may be heard next on the browser view's port. A connection that has not
// sent its whole request yet ("half-open") takes a place of a small budget of
// its own, per address and in all, so that one client that opens many and
// sends nothing cannot shut the others out; one over its address's share
// waits its turn (a few per address, a bounded number in all), and beyond
// that it is turned away. A place is free again when the request is complete
// or the connection gone. No network here: the server hands in who and from
// where.

#include <QHash>
#include <QList>
#include <QString>

struct Einlassgrenzen {
    int jeAdresse = 8;            // half-open at a time from one address
    int gesamt = 32;              // half-open at a time from all
    int wartendJeAdresse = 64;    // waiting for a place, from one address
    int wartendGesamt = 256;      // waiting for a place, from all
};

class Einlass {
public:
    enum class Ergebnis { Zugelassen, Wartet, Abgewiesen };

    explicit Einlass(Einlassgrenzen grenzen = {}) : g_(grenzen) {}

    // A new connection.
    Ergebnis ankommen(const void* wer, const QString& adresse);
    // Its request is complete, or it is gone (called again, nothing happens):
    // its place goes to those waiting that may come in now, in the order
    // they came, and they are returned.
    QList<const void*> gehen(const void* wer);

    int halboffen() const { return int(zugelassen_.size()); }
    int wartend() const { return int(wartend_.size()); }

private:
    struct Platz {
        const void* wer;
        QString adresse;
    };
    bool hatPlatz(const QString& adresse) const;

    Einlassgrenzen g_;
    QHash<const void*, QString> zugelassen_;
    QList<Platz> wartend_;
    QHash<QString, int> zugelassenJe_, wartendJe_;
};

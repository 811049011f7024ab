/*
 * Shares out a limited number of places, in all and per address, and queues what finds none.
 * ankommen admits, queues or refuses; gehen gives back what a connection held and moves up those
 * whose turn has come. The per-address counts change together with the containers, and an entry at
 * zero is removed, so the hashes don't grow with addresses long gone.
 */
#include "core/net/Einlass.h"

bool Einlass::hatPlatz(const QString& adresse) const {
    return zugelassen_.size() < g_.gesamt && zugelassenJe_.value(adresse) < g_.jeAdresse;
}

Einlass::Ergebnis Einlass::ankommen(const void* wer, const QString& adresse) {
    // Those that wait already from the same address come first.
    if (hatPlatz(adresse) && wartendJe_.value(adresse) == 0) {
        zugelassen_.insert(wer, adresse);
        ++zugelassenJe_[adresse];
        return Ergebnis::Zugelassen;
    }
    // With the default limits the first 8 from one address are admitted, the next 64 wait and the
    // 73rd is refused.
    if (wartend_.size() >= g_.wartendGesamt || wartendJe_.value(adresse) >= g_.wartendJeAdresse) return Ergebnis::Abgewiesen;
    wartend_.append({wer, adresse});
    ++wartendJe_[adresse];
    return Ergebnis::Wartet;
}

QList<const void*> Einlass::gehen(const void* wer) {
    if (const auto it = zugelassen_.constFind(wer); it != zugelassen_.cend()) {
        if (--zugelassenJe_[*it] <= 0) zugelassenJe_.remove(*it);
        zugelassen_.erase(it);
    } else {
        for (qsizetype i = 0; i < wartend_.size(); ++i) {
            if (wartend_[i].wer != wer) continue;
            if (--wartendJe_[wartend_[i].adresse] <= 0) wartendJe_.remove(wartend_[i].adresse);
            wartend_.removeAt(i);
            break;
        }
    }
    QList<const void*> herein;
    for (qsizetype i = 0; i < wartend_.size() && zugelassen_.size() < g_.gesamt;) {
        const Platz p = wartend_[i];
        // An address at its share is passed over, so that it doesn't hold up others behind it.
        if (zugelassenJe_.value(p.adresse) >= g_.jeAdresse) {
            ++i;
            continue;
        }
        // i stays, as the next entry moves into this index; p is a copy because the entry itself
        // goes.
        wartend_.removeAt(i);
        if (--wartendJe_[p.adresse] <= 0) wartendJe_.remove(p.adresse);
        zugelassen_.insert(p.wer, p.adresse);
        ++zugelassenJe_[p.adresse];
        herein.append(p.wer);
    }
    return herein;
}

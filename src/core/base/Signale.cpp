#include "core/base/Signale.h"

Signale& Signale::instanz() {
    // Never destroyed: windows may still disconnect from it at the very end.
    static auto* s = new Signale;
    return *s;
}

void Signale::statusPfadSetzen(const QString& pfad) {
    statusPfad_ = pfad;
    emit statusPfadGeaendert(pfad);
    statusMeldungSetzen({});
}

void Signale::statusMeldungSetzen(const QString& text) {
    if (text == statusMeldung_) return;
    statusMeldung_ = text;
    emit statusMeldungGeaendert(text);
}

void Signale::zurücksetzen() {
    statusPfad_ = QStringLiteral("Standard.q12");
    statusMeldung_.clear();
}

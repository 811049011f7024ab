/*
 * Keeps the pointer to the installed dialog layer and falls back to a console version that prints
 * messages and answers questions with no.
 */
#include "core/base/Dialogs.h"

#include <cstdio>

namespace {
Dialogs*& aktuell() {
    static Dialogs* d = nullptr;
    return d;
}
}  // namespace

Dialogs& dialogs() {
    static KonsolenDialogs konsole;
    return aktuell() ? *aktuell() : konsole;
}

void dialogsSetzen(Dialogs* d) { aktuell() = d; }

// Remembers the earlier setting, so an inner object of a nested pair restores true and only the
// outer one ends the state. The layer must not be exchanged in between, as the destructor asks
// dialogs() again.
MeldungenOhneWarten::MeldungenOhneWarten() : vorher_(dialogs().ohneWarten()) { dialogs().ohneWartenSetzen(true); }

MeldungenOhneWarten::~MeldungenOhneWarten() { dialogs().ohneWartenSetzen(vorher_); }

void KonsolenDialogs::meldung(const QString& text, Symbol, const QString&) {
    QString zeile = text;
    // The pair goes first; otherwise one line break would become two blanks.
    zeile.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
    if (!programm_.isEmpty()) zeile.prepend(programm_ + QStringLiteral(": "));
    std::fprintf(stderr, "%s\n", zeile.toLocal8Bit().constData());
}

bool KonsolenDialogs::jaNein(const QString& text, bool) {
    meldung(text, Symbol::Frage);
    return false;
}

bool KonsolenDialogs::frage(const QString& text) {
    meldung(text, Symbol::Frage);
    return false;
}

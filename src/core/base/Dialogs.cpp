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

void KonsolenDialogs::meldung(const QString& text, Symbol) {
    QString zeile = text;
    zeile.replace(u'\r', u' ').replace(u'\n', u' ');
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

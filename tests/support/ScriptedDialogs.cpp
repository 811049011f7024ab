/*
 * Records what would be shown and returns at once. Both kinds of question share one queue, so
 * answers must be queued in the order the questions come.
 */
#include "ScriptedDialogs.h"

void ScriptedDialogs::meldung(const QString& text, Symbol symbol, const QString& titel) {
    meldungen.append({text, symbol, titel});
}

bool ScriptedDialogs::nächsteAntwort() { return antworten.isEmpty() ? false : antworten.takeFirst(); }

bool ScriptedDialogs::jaNein(const QString& text, bool nein) {
    fragen << text;
    // frage adds nothing here, so the indices match those of fragen only while jaNein alone asks.
    neinZuerst << nein;
    return nächsteAntwort();
}

bool ScriptedDialogs::frage(const QString& text) {
    fragen << text;
    return nächsteAntwort();
}

bool ScriptedDialogs::hilfe(const QString& pfad) {
    hilfeGeöffnet << pfad;
    return hilfeGelingt;
}

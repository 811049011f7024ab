/*
 * Records what the program says and asks, and takes answers from the queue; with an Anzeige set,
 * the call is also shown and its result is what the program gets.
 */
#include "ScriptedDialogs.h"

ScriptedDialogs::Anzeige* ScriptedDialogs::anzeige = nullptr;

void ScriptedDialogs::meldung(const QString& text, Symbol symbol, const QString& titel) {
    meldungen.append({text, symbol, titel});
    if (anzeige) anzeige->meldung(text, symbol, titel, ohneWarten());
}

bool ScriptedDialogs::nächsteAntwort() { return antworten.isEmpty() ? false : antworten.takeFirst(); }

bool ScriptedDialogs::jaNein(const QString& text, bool nein) {
    fragen << text;
    neinZuerst << nein;
    // Taken before the box is shown, so a question raised inside the box's event loop gets the
    // following answer.
    const bool antwort = nächsteAntwort();
    return anzeige ? anzeige->jaNein(text, nein, antwort) : antwort;
}

bool ScriptedDialogs::frage(const QString& text) {
    fragen << text;
    const bool antwort = nächsteAntwort();
    return anzeige ? anzeige->frage(text, antwort) : antwort;
}

bool ScriptedDialogs::hilfe(const QString& pfad) {
    hilfeGeöffnet << pfad;
    return hilfeGelingt;
}

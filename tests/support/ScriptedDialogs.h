#pragma once
// The dialog layer of the tests: records every message, beep and question, and
// answers questions from a queue (no when the queue is empty).

#include <QList>
#include <QStringList>

#include "core/base/Dialogs.h"

class ScriptedDialogs : public Dialogs {
public:
    // How the windows' tests show what was recorded: as the program shows
    // it, a real box with its nested event loop, answered by a timer. The
    // core's tests show nothing.
    class Anzeige {
    public:
        virtual ~Anzeige() = default;
        virtual void meldung(const QString& text, Symbol symbol, const QString& titel, bool ohneWarten) = 0;
        // Returns what the box returned: the scripted answer, or no when its
        // window went away under it.
        virtual bool jaNein(const QString& text, bool neinZuerst, bool antwort) = 0;
        virtual bool frage(const QString& text, bool antwort) = 0;
    };
    static Anzeige* anzeige;

    struct Meldung {
        QString text;
        Symbol symbol;
        QString titel;   // empty: the program's name
    };

    void meldung(const QString& text, Symbol symbol, const QString& titel = {}) override;
    void piep() override { ++piepser; }
    bool jaNein(const QString& text, bool neinZuerst) override;
    bool frage(const QString& text) override;
    void beschäftigt(bool an) override { busy = an; }
    bool hilfe(const QString& pfad) override;

    QList<Meldung> meldungen;
    QStringList fragen;            // texts of jaNein and frage, in order
    QList<bool> neinZuerst;        // focus rule of every jaNein
    QList<bool> antworten;         // answers to give, first first
    QStringList hilfeGeöffnet;
    bool hilfeGelingt = true;
    int piepser = 0;
    bool busy = false;

private:
    bool nächsteAntwort();
};

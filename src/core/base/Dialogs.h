#pragma once
// Everything the program shows or asks outside its own windows goes through
// this layer: message boxes with their icon, the beep, the yes/no window, the
// busy pointer and the help request. The desktop program installs the widget
// version, the command-line tool one that writes to stderr, and tests one that
// records what was shown and gives scripted answers.

#include <QString>

enum class Symbol { Keins, Information, Warnung, Fehler, Frage };

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A message box with an icon, under the program's name or the title
    // given; returns when the user has closed it, except while a measurement
    // runs (ohneWarten): then the box appears and the caller goes on, so the
    // cycle keeps its interval.
    virtual void meldung(const QString& text, Symbol symbol, const QString& titel = {}) = 0;
    // A further paragraph for the last message that is still on the screen
    // (what a failed measurement kept, under the failure itself), which comes
    // to the front; a message of its own when none is open.
    virtual void meldungErgänzen(const QString& zusatz, Symbol symbol) { meldung(zusatz, symbol); }
    virtual void piep() = 0;
    // The yes/no window: true for yes. neinZuerst puts the focus on "no".
    virtual bool jaNein(const QString& text, bool neinZuerst) = 0;
    // A Yes/No message box with the question icon and "No" as its default.
    virtual bool frage(const QString& text) = 0;
    virtual void beschäftigt(bool an) = 0;
    // Opens a help file with the desktop's viewer; false when that failed.
    virtual bool hilfe(const QString& pfad) = 0;

    // Set while a measurement runs: messages do not wait for the user.
    void ohneWartenSetzen(bool an) { ohneWarten_ = an; }
    bool ohneWarten() const { return ohneWarten_; }

private:
    bool ohneWarten_ = false;
};

// Messages do not wait for the user while this lives (a running measurement).
class MeldungenOhneWarten {
public:
    MeldungenOhneWarten();
    ~MeldungenOhneWarten();
    MeldungenOhneWarten(const MeldungenOhneWarten&) = delete;
    MeldungenOhneWarten& operator=(const MeldungenOhneWarten&) = delete;

private:
    bool vorher_;
};

// The layer in use. Until one is installed, messages go to stderr and every
// question is answered "no".
Dialogs& dialogs();
void dialogsSetzen(Dialogs* d);

// stderr version, used by the command-line tool and as the fallback. Every
// line starts with the program's name when one is given ("calorvue-cli: ").
class KonsolenDialogs : public Dialogs {
public:
    explicit KonsolenDialogs(const QString& programm = QString()) : programm_(programm) {}
    void meldung(const QString& text, Symbol symbol, const QString& titel = {}) override;
    void piep() override {}
    bool jaNein(const QString& text, bool neinZuerst) override;
    bool frage(const QString& text) override;
    void beschäftigt(bool) override {}
    bool hilfe(const QString&) override { return false; }

private:
    QString programm_;
};

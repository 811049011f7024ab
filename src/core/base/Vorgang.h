#pragma once
// An operation of the user's that talks to a device or waits: a measurement,
// the filling of the parameter window, one change sent from a window, a
// parameter file written or read, a tool window's step. Stopp (set by a failed
// transaction or an end button) and Abbruch (set by an entry) belong to the
// operation that runs: it starts with both clear, and on every way out of the
// outermost operation they are cleared again, so that a time-out in one
// operation never makes the waits and transactions of a later one give way.
//
// Operations nest (a click handled inside another operation's wait, a control
// driven by a parameter file): an inner one belongs to the outer one and
// leaves the flags to it, so a failure inside still ends what runs around it.

class Vorgang {
public:
    Vorgang();
    ~Vorgang();
    Vorgang(const Vorgang&) = delete;
    Vorgang& operator=(const Vorgang&) = delete;

    // Whether an operation runs.
    static bool läuft();
    // For a fresh program: no operation runs.
    static void zurücksetzen();
};

// A transaction outside every operation is an operation of its own: it takes
// the flags as it finds them (an entry may have set Abbruch for it to give
// way to), and the Stopp of its failure ends with it.
class EinzelnerVorgang {
public:
    EinzelnerVorgang();
    ~EinzelnerVorgang();
    EinzelnerVorgang(const EinzelnerVorgang&) = delete;
    EinzelnerVorgang& operator=(const EinzelnerVorgang&) = delete;

private:
    bool eigen_;
};

// Abbruch set for as long as this lives, and clear on every way out: an
// entry confirmed, whose own handlers run while it is set.
class AbbruchSolange {
public:
    AbbruchSolange();
    ~AbbruchSolange();
    AbbruchSolange(const AbbruchSolange&) = delete;
    AbbruchSolange& operator=(const AbbruchSolange&) = delete;
};

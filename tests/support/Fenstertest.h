#pragma once
// What every test of the windows shares, put in place as the test program
// starts: message boxes, yes/no windows and questions are shown as the
// program shows them and answered by a timer from inside their own event
// loop, so that what happens meanwhile (a window deleted under its box, a
// focus that moves) happens as it does for a user; and at the end of each
// test, with its windows gone, nothing is left open, no measurement runs and
// neither Abbruch nor Stopp is set.

#include "support/Eingabe.h"

// The check at the end of a test (also run by TestEnv on its own).
void FensterAufgeraeumt();

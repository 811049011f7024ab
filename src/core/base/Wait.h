#pragma once
// Pauses that keep the user interface alive. Every pause is a wait on the
// clock in use (Clock.h): it sleeps until the next event or its deadline, so a
// program that measures once a second uses next to no processor time, and a
// test's clock can jump over it.

#include <functional>

#include "core/base/Clock.h"

// Runs events until fertig() holds or fristMs milliseconds have passed
// (Clock::Nie: no limit); true when fertig() held. fertig() is asked before
// the first wait and after every batch of events.
bool EreignisseBis(double fristMs, const std::function<bool()>& fertig);

// Whether the program waits inside a handler: a wait or a transaction runs
// the events. A window that may go away waits for this to end, so that
// nothing of it is deleted under the handler that waits.
bool EreignisseLaufen();

// A pause of about `Ticks` milliseconds. Ends early, leaving WartenFertig false,
// as soon as Abbruch or Stopp is set; a full pause sets WartenFertig.
void Warten(long Ticks);

// A pause until the clock (seconds since midnight) has moved on by Sekunden.
void WartenSekunden(float Sekunden);

// Measures Warteschleifen, the idle rounds (one pass of the event loop) per
// millisecond: counts over short spans of the clock until two agree within
// 15 %, at most `versuche` counts after a warm-up; then the last two are
// averaged. The waits themselves go by the clock; the figure keeps its meaning.
void WarteschleifenKalibrieren(int versuche = 4, double spanneMs = 40);

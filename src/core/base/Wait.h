#pragma once
// Pauses that keep the user interface alive. Every pause is a local event loop
// that sleeps until the next event or its deadline, so a program that measures
// once a second uses next to no processor time.

#include <QDeadlineTimer>
#include <functional>

// Runs events until fertig() holds or the deadline passes; true when fertig()
// held. fertig() is asked before the first wait and after every batch of events.
bool EreignisseBis(QDeadlineTimer frist, const std::function<bool()>& fertig);

// A pause of about `Ticks` milliseconds. Ends early, leaving WartenFertig false,
// as soon as Abbruch or Stopp is set; a full pause sets WartenFertig.
void Warten(long Ticks);

// A pause until the clock (seconds since midnight) has moved on by Sekunden.
void WartenSekunden(float Sekunden);

// Counts idle rounds per millisecond at start-up (Warteschleifen): two counts
// of half a second that agree within 15 %, at most `versuche` counts after a
// warm-up; then the last two are averaged.
void WarteschleifenKalibrieren(int versuche = 4);

#pragma once
// Choices of the program's measurements beyond Calorvue.cfg, kept in
// Calorvue.ini beside the network settings.

// Options → Reconnect: a line or device that goes away during a measurement
// of the windows is waited for, as calorvue-cli log --reconnect does, and
// the measurement goes on into the same file; off unless chosen.
bool WiederverbindenGewählt();
void WiederverbindenWählen(bool an);

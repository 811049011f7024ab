#pragma once
// A fresh program in one call: G as at start, the device link (ports closed,
// real serial lines, the time-out stopped), the open measurement files closed,
// the measurement clock stopped, the status path and the configuration's
// failure note forgotten. The seams (dialog layer, clock) stay as installed.
// Tests start every case with it.

void ProgrammZurücksetzen();

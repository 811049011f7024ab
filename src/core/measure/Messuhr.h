#pragma once
// The measurement clock's one-second timer: every tick restarts the
// stopwatch, stores the seconds since midnight in SekundenStart and sets
// SekundeVergangen. TageszeitMs adds the stopwatch to that second.

#include <QTimer>

QTimer& Sek();

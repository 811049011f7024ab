#pragma once
// COMn to device path. COMn is /dev/ttyS<n-1> unless Calorvue.ports in the
// working directory maps it: one "COM3=/dev/ttyUSB0" line per port, "#"
// starts a comment.

#include <QString>

QString Gerätepfad(int portnummer);

#pragma once
// The two port objects of the device link and the slot rule: slot 1 always
// uses Comm(1); slot 2 uses Comm(2) only when its port differs from slot 1's,
// otherwise it shares Comm(1) and is told apart by its address.

#include <functional>
#include <memory>

#include "core/link/Port.h"

Port& Comm(int i);
Port& PortFürSlot(int slot);
// Whether slot 2 has a port of its own.
bool EigenerPort(int slot);

// The port number in a port name: the fourth character of "COM3:"; 0 when it
// is no digit 1..8.
int PortnummerAus(const QString& comPort);

// Where new port objects come from: real serial ports unless a test or the
// in-process simulator installed another source. Setting it replaces Comm(1)
// and Comm(2).
using PortFabrik = std::function<std::unique_ptr<Port>()>;
void PortFabrikSetzen(PortFabrik fabrik);
std::unique_ptr<Port> NeuerPort();

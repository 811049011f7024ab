/*
 * Creates the two port objects on first use, from the installed factory or as real serial ports,
 * and picks the one a slot talks through.
 */
#include "core/link/Ports.h"

#include "core/base/Global.h"
#include "core/link/SerialPortBackend.h"

namespace {

PortFabrik& fabrik() {
    static PortFabrik f;
    return f;
}

std::unique_ptr<Port>& comm(int i) {
    static std::unique_ptr<Port> ports[2];
    return ports[i == 2 ? 1 : 0];
}

}  // namespace

int BaudAusEinstellungen(const QString& einstellungen) {
    QString baud = einstellungen.section(u',', 0, 0).trimmed();
    if (baud.compare(u"19k2", Qt::CaseInsensitive) == 0) baud = QStringLiteral("19200");
    return baud.toInt();
}

std::unique_ptr<Port> NeuerPort() {
    if (fabrik()) return fabrik()();
    return std::make_unique<SerialPortBackend>();
}

void PortFabrikSetzen(PortFabrik neu) {
    for (int i : {1, 2}) {
        if (comm(i)) comm(i)->schließen();
        // The next Comm call builds the port from the new factory; references handed out by Comm
        // before this are no longer valid.
        comm(i).reset();
    }
    fabrik() = std::move(neu);
}

Port& Comm(int i) {
    auto& p = comm(i);
    if (!p) p = NeuerPort();
    return *p;
}

bool EigenerPort(int slot) { return slot == 1 || G.ComPort(1) != G.ComPort(2); }

// With both slots on "COM3:" slot 2 gets Comm(1).
Port& PortFürSlot(int slot) { return Comm(slot == 2 && EigenerPort(2) ? 2 : 1); }

int PortnummerAus(const QString& comPort) {
    if (comPort.size() < 4) return 0;
    const int n = comPort[3].digitValue();
    return (n >= 1 && n <= 8) ? n : 0;
}

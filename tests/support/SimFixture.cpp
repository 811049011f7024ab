/*
 * Puts the ports of a simulated installation in place of the real ones, after the TestEnv
 * constructor has reset the program.
 */
#include "SimFixture.h"

#include "core/Programm.h"
#include "core/base/Global.h"
#include "core/base/Language.h"
#include "core/link/Verbindung.h"

SimFixture::SimFixture() {
    PortFabrikSetzen(anlage.fabrik());
    G.Sprache = 1;
    SpracheSetzen();
}

// The ports reach the installation, so they go before it.
SimFixture::~SimFixture() { PortFabrikSetzen({}); }

void SimFixture::portsÖffnen(bool zweiter) {
    for (int i = 1; i <= (zweiter ? 2 : 1); ++i) {
        Comm(i).setzePortnummer(i);
        // At 19200 this gives "19200,e,8,1": even parity, eight data bits, one stop bit.
        Comm(i).setzeEinstellungen(G.Baudrate + QStringLiteral(",e,8,1"));
        Comm(i).öffnen();
    }
}

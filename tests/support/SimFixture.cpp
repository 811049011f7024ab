#include "SimFixture.h"

#include "core/base/Global.h"
#include "core/base/Language.h"
#include "core/link/Ports.h"
#include "core/link/Transaction.h"

SimFixture::SimFixture() {
    PortFabrikSetzen(anlage.fabrik());
    G.Sprache = 1;
    SpracheSetzen();
}

SimFixture::~SimFixture() {
    Timeout().stop();
    Timeout().setInterval(1000);
    PortFabrikSetzen({});
    EingabesenkeSetzen({});
    ParameterfensterSchließenSetzen({});
}

void SimFixture::portsÖffnen(bool zweiter) {
    for (int i = 1; i <= (zweiter ? 2 : 1); ++i) {
        Comm(i).setzePortnummer(i);
        Comm(i).setzeEinstellungen(G.Baudrate + QStringLiteral(",e,8,1"));
        Comm(i).öffnen();
    }
}

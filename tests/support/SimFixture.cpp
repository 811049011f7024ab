#include "SimFixture.h"

#include "app/Global.h"
#include "app/Language.h"
#include "link/Ports.h"
#include "link/Transaction.h"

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

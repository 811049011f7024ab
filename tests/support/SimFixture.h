#pragma once
// A test with the in-process simulator: TestEnv plus a simulated installation
// whose ports stand in for the real ones.

#include "TestEnv.h"
#include "sim/SimPort.h"

class SimFixture : public TestEnv {
public:
    SimFixture();
    ~SimFixture();

    // Opens Comm(1) on COM1 (and Comm(2) on COM2 when asked) at G.Baudrate.
    void portsÖffnen(bool zweiter = false);

    SimPlant anlage;
};

#pragma once
// The simulator's command-line words: lines "COM1=52@07:9600,06@03:9600" and
// faults "pieces:300".

#include <QList>
#include <QString>
#include <optional>

#include "sim/Device.h"

struct DeviceSpec {
    QString typ;
    QString adresse;
    int baud = 19200;
};

struct LineSpec {
    int portnummer = 1;
    QList<DeviceSpec> geräte;
};

// "COMn=TYPE@ADDRESS:BAUD[,TYPE@ADDRESS:BAUD]"; nothing and a reason when the
// text does not read.
std::optional<LineSpec> LineSpecLesen(const QString& text, QString* fehler);

// One fault: silent, silent-for:CMD[+CMD], refuse, pieces:GAP, cr-only,
// garbage, slow:MS, gone-after:N. gone-after sets wegNach instead of the
// device's faults.
bool StörungLesen(const QString& text, Störung& störung, int& wegNach);

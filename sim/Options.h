#pragma once
// The simulator's command-line words: lines "COM1=52@07:9600,06@03:9600",
// faults "pieces:300", status digits "06=806004" and reading sources.

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

#include "sim/Device.h"

struct DeviceSpec {
    QString typ;
    QString adresse;
    int baud = 19200;
    bool modellC = false;   // "80-C": the RD 8000-C of type 80
};

struct LineSpec {
    int portnummer = 1;
    QList<DeviceSpec> geräte;
};

// "COMn=TYPE@ADDRESS:BAUD[,TYPE@ADDRESS:BAUD]", TYPE two digits or "80-C";
// nothing and a reason when the text does not read.
std::optional<LineSpec> LineSpecLesen(const QString& text, QString* fehler);

// One fault: silent, silent-for:CMD[+CMD], no-status, silent-after:N,
// refuse, pieces:GAP, cr-only, garbage, slow:MS, gone-after:N, or
// reply:CMD=TEXT (the device answers CMD, its letters and any value behind
// them, with TEXT as it stands, into antworten; not read without). gone-after sets wegNach instead of the
// device's faults.
bool StörungLesen(const QString& text, Störung& störung, int& wegNach, QMap<QString, QByteArray>* antworten = nullptr);

// "--status": six hex digits for every device, or "ADDRESS=DIGITS" for the
// devices at that address (adresse empty for every device). False when the
// text does not read.
bool StatusLesen(const QString& text, QString& adresse, QString& status);

// The reading source of one device: "pours[:SECONDS]" becomes a wave that
// rises above the start of the device's set range for two thirds of each
// period (30 s unless given), so the pouring stream sees a pour each period;
// any other text stands as it is.
QString QuelleFür(const QString& text, const SimDevice& gerät);

#pragma once
// What a device type code means for the parameter window: which controls it
// shows, which commands it understands and which limits apply. Every answer
// is a function of the two-digit type code text ("06", "75"); codes are
// compared as texts, so an unknown or empty code simply has no feature.

#include <QString>

// "lk1" is sent when the window is filled and "lk0" when it closes:
// 01, 02, 05, 06, 07, 60, 61, 63.
bool SendetLk(const QString& typ);

// The pilot light is probed with "la0" while filling: 01, 02, 04, 05, 06, 07,
// 11, 12, 13, 14, 16, 17, 51, 52, 54, 60, 61, 63, 64, 70, 71, 72.
bool HatPilotProbe(const QString& typ);

// The PV700 frame (switch contact and hysteresis, "sl"/"hl") and the analog
// outputs 2 to 4 (voltage and thermocouple): 75, 76.
bool HatSchaltkontakt(const QString& typ);

// The limit-switch button: 07.
bool HatGrenzkontakte(const QString& typ);

// The RD8000 frame, the current input and the editable basic range: 80.
bool IstRD8000(const QString& typ);

// Max/min options and ambient compensation: 70, 71, 72, 75, 76.
bool HatMaxMinUndUmgebung(const QString& typ);

// Type 63 has ambient compensation from firmware 01.32 on; its "vs" reply
// tells the version.
bool FragtFirmware(const QString& typ);
// Whether the "vs" reply shows a firmware above "01.31" (characters 10 to 14,
// compared as text; a short reply compares with what is there).
bool HatUmgebungLautFirmware(const QString& typ, const QString& vsAntwort);

// The status query "st": 06, 07, 11, 14, 16, 51, 52, 53, 54, 60, 61, 62, 63,
// 64, 70, 71, 72, 75, 76, 80.
bool HatStatus(const QString& typ);

// Emissivity in tenths of a percent (EmiEingabe): 06, 07, 60, 61, 63, 64,
// 70, 71, 72, 75, 76.
bool EmissivitätInZehnteln(const QString& typ);

// Ratio devices (K, switch-off level, channel options): 05, 06, 54, 57.
bool IstVerhältnisgerät(const QString& typ);
// Metal mode besides one-channel and ratio: 06.
bool HatMetallModus(const QString& typ);
// Type 57 takes a soot factor ("ru", "rr") instead of the ratio ("ev").
bool IstRußfaktorgerät(const QString& typ);

// The second family of response and clear times: 70, 71, 72, 75, 76.
bool ZweiteZeitTabellen(const QString& typ);

// Clear time and analog output cannot be changed: 53.
bool LöschzeitUndAnalogGesperrt(const QString& typ);

// After "as" the device needs half a second: "70" up to, not including, "75".
bool AnalogMitPause(const QString& typ);

// Baud list: with 38400 appended (51, 52, 54, 57), asked from the device with
// "br?" (06, 07, 60, 61, 63, 64), or locked (50, 97, 98).
bool BaudMit38400(const QString& typ);
bool BaudVomGerät(const QString& typ);
bool BaudGesperrt(const QString& typ);
// The baud list and the sensor exchange are locked with two devices and when
// device 1 is of type 01 or 02.
bool BaudUndTauschGesperrt(const QString& typ1, bool zweiGeräte);

// UmschaltWarten in milliseconds: 4000 for type 16, else 1100.
int UmschaltWartenFür(const QString& typ);

// The lower emissivity limit in percent before the device is asked: "10" for
// 02, 05, 07, 12, 60, 61, 63; "05" for 06, 11, 51, 52, 54, 57; else "20".
// The upper limit starts at "100".
QString EmiMinFür(const QString& typ);

// Devices that tell their own emissivity limits with "em?": 64, 70, 71, 72,
// 75, 76.
bool FragtEmiGrenzen(const QString& typ);
struct EmiGrenzwerte {
    QString min;  // characters 2-3 of the reply ("05")
    QString max;  // the number of characters 5-7, as text without blanks ("100")
};
EmiGrenzwerte EmiGrenzenAusAntwort(const QString& emFrageAntwort);

// The low-emissivity flag of the "st" reply read directly from the port: bit
// value 2 of its first hex digit, and only when more than 3 characters came.
// When set, EmiMin is "05" whatever the type said.
bool NiedrigeEmissionLautStatus(const QString& stAntwort);

// The highest address of the address list: 99, except 31 for 01, 04, 11, 14
// with a version date "9500" to "9812" and for 51, 52, 54, 57 with "9500" to
// "9805" (texts compared); 99 becomes 97 with two devices.
int HöchsteAdresse(const QString& typ, const QString& versionsdatum, bool zweiGeräte);

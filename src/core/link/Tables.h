#pragma once
// The fixed tables of the device link: model names by type code and the choice
// tables for baud rate, response time, clear time and analog output.

#include <QString>
#include <optional>

// Fills G.Baudraten, G.Einstellzeiten, G.Löschzeiten and G.Analogausgänge.
void TabellenInit();

// The model name of a type code, when the table has one.
std::optional<QString> Modellname(const QString& typcode);

// Type codes whose devices name themselves (asked with "na").
bool NenntSichSelbst(const QString& typcode);

// Response and clear time family of a type code: 2 for 70, 71, 72, 75, 76.
int Zeitfamilie(const QString& typcode);

// "19k2" is the same rate as "19200".
QString BaudrateText(const QString& baudrate);

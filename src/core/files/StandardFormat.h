#pragma once
// The standard measurement file ("STANDARD.Q12", saved as ".q12"): a 99-byte
// header and 11-byte records, one per device and time step, the devices'
// records alternating.

#include <QString>
#include <QtGlobal>

namespace q12 {

// A record's time counts milliseconds within its day.
inline constexpr qint64 TagMs = 86400000;

inline constexpr int Kopflänge = 99;
// The header counts the time steps in a signed 32-bit field: no file holds more.
inline constexpr qint64 HöchsteAnzahl = 2147483647;
inline constexpr int Satzlänge = 11;

// Header offsets.
inline constexpr int OffGeräte = 0;
inline constexpr int OffAnzahl = 1;
inline constexpr int OffStart = 5;
inline constexpr int OffEnde = 13;
inline constexpr int OffBlock1 = 21;
inline constexpr int OffBlock2 = 51;
// Offsets within a device block.
inline constexpr int BlockHöchst = 0;
inline constexpr int BlockTiefst = 4;
inline constexpr int BlockT90 = 8;
inline constexpr int BlockTcl = 16;
inline constexpr int BlockEinheit = 24;
inline constexpr int BlockAdresse = 25;

inline int Blockanfang(int gerät) { return gerät == 2 ? OffBlock2 : OffBlock1; }

// Offset of the record of a device at time step n (from 1).
inline qint64 Satzoffset(int geräte, int gerät, qint64 n) {
    return geräte == 2 ? Kopflänge + 22 * (n - 1) + Satzlänge * (gerät - 1) : Kopflänge + Satzlänge * (n - 1);
}

}  // namespace q12

// One record as the program hands it around.
struct Datensatz {
    int tag = 0;             // days after the start date
    float temperatur = 0;
    qint32 zeitMs = 0;       // time of day
    int emissivität = 0;     // emissivity × 1000, or ratio K × 1000 + 2000
};

// The header of one device as texts, as the table, graph and export show it.
struct Dateikopf {
    int geräte = 0;
    QString startDatum, startZeit, endDatum, endZeit;
    QString adresse, emissivität, t90, tcl, tiefst, höchst;
    QChar einheit;           // 'C' or 'F' as the file has it
    qint64 anzahl = 0;
};

// "0.950", or "1.050 (K)" for a ratio code above 2000. The table and the text
// export give the locale's decimal separator.
QString EmissivitätText(int code, QChar dezimal = u'.');
// A temperature as "###0.0", padded on the left to 6 characters.
QString TemperaturText(float wert, QChar dezimal = u'.');

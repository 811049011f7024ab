#pragma once
// What the evaluation index needs of a block of plain records, summed up in
// one walk over the bytes for both devices at once: the records of a file
// lie one after the other 11 bytes apart whatever the number of devices, so
// 16 of them (AVX-512) or 8 (AVX2, or the instructions every x86-64 knows)
// go into the processor's vector registers together, with two devices every
// other one device 2's. The widest the processor has is taken.

#include <QtGlobal>
#include <array>
#include <optional>

struct Satzsummen {
    // Every record a temperature (-300 up to below 7000, a number), the
    // times in order within one day: only then the rest holds.
    bool schlicht = false;
    float tiefst = 0, höchst = 0;
    qint64 kTief = 0, kHoch = 0;   // the steps (from 0) where they first occur
    double summe = 0, quadrate = 0;
    // The spacings between the device's records one after the other (the
    // first record's taken as the second's).
    qint64 kleinster = 0, größter = 0;
    // The ms from each record above the threshold to the next one.
    qint64 haltÜber = 0;
};

enum class Befehlssatz { X86_64, Avx2, Avx512 };
// The widest this processor has.
Befehlssatz BesterBefehlssatz();

// The records of the steps from p on (at least 4 steps; 11 bytes a record,
// the devices of a step one after the other, device 1 first). Reads the 5
// bytes after the last record only when dahinterLesbar says they are there.
// A test names the instructions (mit) to hold each walk to the same result.
std::array<Satzsummen, 2> BlockSummieren(const char* p, int geräte, qint64 schritte, bool dahinterLesbar = false,
                                         std::optional<double> schwelle = std::nullopt, std::optional<Befehlssatz> mit = std::nullopt);

// The extremes of a run of one device's records, as a column of the graph
// takes them: the lowest, the highest and where it first occurs (from 0).
// A value that is no number takes no part.
struct Satzextreme {
    float tiefst = 0, höchst = 0;
    qint64 kHoch = 0;
};
// anzahl records (at least 1) schritt bytes apart from p on (p at a
// record's first byte); reads nothing beyond the last record.
Satzextreme ExtremeSuchen(const char* p, qint64 anzahl, qint64 schritt, std::optional<Befehlssatz> mit = std::nullopt);

// A block's steps cut in two for each device at its step schnitt (0 to
// schritte): the extremes of the steps before it and from it on (kHoch
// counted from the side's first step), in one walk. A side without steps
// is left as it is.
struct Zweiteilung {
    std::array<Satzextreme, 2> vorn{}, hinten{};
};
Zweiteilung ZweiteilenSuchen(const char* p, int geräte, qint64 schritte, const std::array<qint64, 2>& schnitt, bool dahinterLesbar = false,
                             std::optional<Befehlssatz> mit = std::nullopt);

#pragma once
// Reading a standard measurement file. The whole file is mapped (or held) at
// once; every header field and record is checked against the real size, so a
// damaged or foreign file gives a clear message and only what is really there,
// and nothing is ever allocated by a count the file merely claims.

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <optional>

#include "core/files/Binary.h"
#include "core/files/StandardFormat.h"

class Messdatei {
public:
    enum class Schaden { Keiner, ZuKurz, FremdeGeräteZahl, AnzahlUngültig, Abgeschnitten };

    Messdatei() = default;
    Messdatei(const Messdatei&) = delete;
    Messdatei& operator=(const Messdatei&) = delete;
    ~Messdatei() { schließen(); }

    // False when the file is missing or cannot be read; fehler() says why.
    bool öffnen(const QString& pfad);
    // The same checks on bytes in memory.
    void ausDaten(const QByteArray& daten, const QString& name = QString());
    void schließen();
    bool offen() const { return daten_ != nullptr; }
    QString fehler() const { return fehler_; }

    qint64 größe() const { return größe_; }
    QByteArrayView roh() const { return daten_ ? QByteArrayView(daten_, größe_) : QByteArrayView(); }
    // 1 or 2; 0 when the first byte names neither.
    int geräte() const;
    // The value count of the header, as it stands.
    qint64 angegeben() const;
    // The time steps the file really holds records for, at most the header's.
    qint64 vorhanden() const;

    Schaden schaden() const;
    // A message for the user about the damage, empty for a sound file.
    QString schadenText() const;

    Dateikopf kopf(int gerät) const;
    // Record n (from 1) of the device; nothing outside what the file holds.
    // Inline, as evaluations call it for every record of large files.
    std::optional<Datensatz> wert(int geräte, int gerät, qint64 n) const {
        if (n < 1 || gerät < 1 || gerät > geräte || geräte > 2) return std::nullopt;
        const qint64 off = q12::Satzoffset(geräte, gerät, n);
        if (off + q12::Satzlänge > größe_) return std::nullopt;
        const char* p = daten_ + off;
        return Datensatz{static_cast<unsigned char>(p[0]), le::F32(p + 1), le::I32(p + 5), le::I16(p + 9)};
    }

private:
    const char* daten_ = nullptr;
    qint64 größe_ = 0;
    QFile datei_;
    void* abbild_ = nullptr;
    QByteArray puffer_;
    QString name_;
    QString fehler_;
};

// The file the evaluation windows read ("file 3").
Messdatei& Datei3();

// The number of devices at offset 0 of STANDARD.Q12; 0 when there is no such
// file or the byte is no digit.
int GeräteAnzahlLesen();

// Header texts of the device in AusgabeGerät from Datei3(); sets DateiEinheit
// and AnzahlWerte (the records really there).
Dateikopf KopfLesen();

// Record n of a device from Datei3(); zeros outside what the file holds.
Datensatz WertLesen(int geräte, int gerät, qint64 n);

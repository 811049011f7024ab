#pragma once
// Reading a standard measurement file. The header is read once; the records
// through a window of a megabyte that follows the reader, so
// memory stays bounded by the window, not by the file. Every header field and
// record is checked against the real size: a damaged or foreign file gives a
// clear message and only what is really there, nothing is ever allocated by a
// count the file merely claims, and a file that shrinks while it is read is
// noticed (verändert), never a crash. Only regular files are read.

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <algorithm>
#include <optional>

#include "core/files/Binary.h"
#include "core/files/StandardFormat.h"

class Messdatei {
public:
    // The one judgement of a file that every reader and the repair share.
    // ZuKurz and FremdeGeräteZahl: no measurement file at all; the readers
    // refuse it and the repair leaves it alone. StartUngültig and
    // KopfUngültig (an end that is no date, a unit other than C or F, an
    // address outside 0 to 99): a header no measurement wrote; the readers
    // show what is there, the repair cannot mend it. AnzahlUngültig,
    // Abgeschnitten, KopfZurück and Teilsatz (a time step cut short at the
    // end, as a write that was cut off leaves it): a measurement whose header
    // or last step is behind; the readers show every whole step, the repair
    // mends it.
    enum class Schaden {
        Keiner,
        ZuKurz,
        FremdeGeräteZahl,
        StartUngültig,
        KopfUngültig,
        AnzahlUngültig,
        Abgeschnitten,
        KopfZurück,
        Teilsatz
    };

    Messdatei() = default;
    Messdatei(const Messdatei&) = delete;
    Messdatei& operator=(const Messdatei&) = delete;
    ~Messdatei() { schließen(); }

    // False when the file is missing, no regular file or cannot be read;
    // fehler() says why.
    bool öffnen(const QString& pfad);
    // The same checks on bytes in memory.
    void ausDaten(const QByteArray& daten, const QString& name = QString());
    void schließen();
    bool offen() const { return offen_; }
    QString fehler() const { return fehler_; }

    qint64 größe() const { return größe_; }
    // The header as the file has it (shorter when the file is).
    const QByteArray& kopfBytes() const { return kopf_; }
    // 1 or 2; 0 when the first byte names neither.
    int geräte() const;
    // The value count of the header, as it stands.
    qint64 angegeben() const;
    // The time steps whose records are whole in the file: all of them, also
    // those past the header's count that a measurement ended without its last
    // header update leaves.
    qint64 vorhanden() const;

    Schaden schaden() const;
    // Whether the repair can bring it up to date (the last four kinds).
    static bool Reparierbar(Schaden s) {
        return s == Schaden::AnzahlUngültig || s == Schaden::Abgeschnitten || s == Schaden::KopfZurück || s == Schaden::Teilsatz;
    }
    // Bytes after the last whole time step, the trend window's end mark "E"
    // not counted.
    qint64 rest() const;
    // What is wrong with a header that no measurement wrote (StartUngültig,
    // KopfUngültig), in a few words; empty otherwise.
    QString kopfFehler() const;
    // A message for the user about the damage, empty for a sound file.
    QString schadenText() const;
    // The file became shorter while it was read; what was read is right, the
    // rest is missing. verändertText() says so.
    bool verändert() const { return verändert_; }
    QString verändertText() const;

    Dateikopf kopf(int gerät) const;
    // Record n (from 1) of the device; nothing outside what the file holds.
    // Inline, as evaluations call it for every record of large files.
    std::optional<Datensatz> wert(int geräte, int gerät, qint64 n) const {
        if (n < 1 || gerät < 1 || gerät > geräte || geräte > 2) return std::nullopt;
        const qint64 off = q12::Satzoffset(geräte, gerät, n);
        if (off + q12::Satzlänge > größe_) return std::nullopt;
        if (off < fensterAnfang_ || off + q12::Satzlänge > fensterEnde_) {
            if (!fensterLaden(off)) return std::nullopt;
        }
        return satzAus(fensterDaten_ + (off - fensterAnfang_));
    }

    // The time steps von..bis (from 1, whole steps only, never past what the
    // file holds) in bulk: f(n, daten) for each, daten pointing at the step's
    // records (11 bytes per device, device 1 first); f gives false to stop.
    // For the evaluations that walk millions of records: one read per window,
    // no check per record. The window reads no further than bis, so that a
    // walk over a few steps here and there costs those steps, not a
    // megabyte each.
    template <typename F>
    void schritteLesen(int geräte, qint64 von, qint64 bis, F&& f) const {
        if (geräte < 1 || geräte > 2) return;
        von = std::max<qint64>(von, 1);
        bis = std::min(bis, vorhanden());
        const qint64 schritt = q12::Satzlänge * geräte;
        qint64 n = von;
        while (n <= bis) {
            const qint64 off = q12::Satzoffset(geräte, 1, n);
            if (off < fensterAnfang_ || off + schritt > fensterEnde_) {
                if (!fensterLaden(off, q12::Satzoffset(geräte, 1, bis) + schritt)) return;
            }
            const char* p = fensterDaten_ + (off - fensterAnfang_);
            const qint64 imFenster = std::min((fensterEnde_ - off) / schritt, bis - n + 1);
            if (imFenster < 1) return;
            for (qint64 k = 0; k < imFenster; ++k, ++n, p += schritt)
                if (!f(n, p)) return;
        }
    }
    // The same in pieces as long as the window allows: f(n, daten, anzahl)
    // for the steps n to n + anzahl - 1 one after the other from daten on.
    template <typename F>
    void stückeLesen(int geräte, qint64 von, qint64 bis, F&& f) const {
        if (geräte < 1 || geräte > 2) return;
        von = std::max<qint64>(von, 1);
        bis = std::min(bis, vorhanden());
        const qint64 schritt = q12::Satzlänge * geräte;
        for (qint64 n = von; n <= bis;) {
            const qint64 off = q12::Satzoffset(geräte, 1, n);
            if (off < fensterAnfang_ || off + schritt > fensterEnde_) {
                if (!fensterLaden(off, q12::Satzoffset(geräte, 1, bis) + schritt)) return;
            }
            const qint64 imFenster = std::min((fensterEnde_ - off) / schritt, bis - n + 1);
            if (imFenster < 1) return;
            if (!f(n, fensterDaten_ + (off - fensterAnfang_), imFenster)) return;
            n += imFenster;
        }
    }
    // One record read on its own, the window left as it is: for searches
    // that jump through the file.
    std::optional<Datensatz> einzeln(int geräte, int gerät, qint64 n) const;
    // A record from the bytes schritteLesen hands over.
    static Datensatz satzAus(const char* p) {
        return Datensatz{static_cast<unsigned char>(p[0]), le::F32(p + 1), le::I32(p + 5), le::I16(p + 9)};
    }

    // Start and end of the measurement as the header has them (invalid when
    // the header is too short or holds no date, IstMessdatum).
    QDateTime beginn() const;
    QDateTime ende() const;

private:
    // Reads the window from off on, up to a megabyte, and not past bisOff
    // (default: the end of the file); false when the file no longer holds it.
    bool fensterLaden(qint64 off, qint64 bisOff = -1) const;
    // länge bytes from off on into ziel: what was read, -1 on an error.
    qint64 lesenAb(qint64 off, char* ziel, qint64 länge) const;

    mutable QFile datei_;
    mutable QByteArray fenster_;
    mutable qint64 fensterAnfang_ = 0;
    mutable qint64 fensterEnde_ = 0;          // fensterAnfang_ + its size
    mutable const char* fensterDaten_ = nullptr;
    mutable bool verändert_ = false;
    QByteArray kopf_;
    bool imSpeicher_ = false;
    bool offen_ = false;
    bool endmarke_ = false;   // the last byte is the end mark "E"
    qint64 größe_ = 0;
    QString name_;
    QString fehler_;
};

// The file the evaluation windows read ("file 3").
Messdatei& Datei3();

// The number of devices at offset 0 of STANDARD.Q12; 0 when there is no such
// file, it is no regular file or the byte is no digit.
int GeräteAnzahlLesen();

// Header texts of the device in AusgabeGerät from Datei3(); sets DateiEinheit
// and AnzahlWerte (the records really there).
Dateikopf KopfLesen();

// Record n of a device from Datei3(); zeros outside what the file holds.
Datensatz WertLesen(int geräte, int gerät, qint64 n);

// Whether a path names a regular file (following links): devices, pipes and
// folders are not read as files.
bool IstNormaleDatei(const QString& pfad);

#pragma once
// Writing the standard file during a measurement ("file 2") and the pouring-
// stream file beside it. The measurement hands each time step over as records
// (Datensatz), already stamped; the writer only lays them out.

#include <QDateTime>
#include <QFile>
#include <QString>
#include <span>

#include "core/files/StandardFormat.h"

class Messschreiber {
public:
    // Starts a new STANDARD.Q12 (and STANDARD.GS when Gießstrahlaufzeichnung
    // is set) with its header; the file stays open at the first record. False
    // when the file could not be created; fehler() says why.
    bool anlegen();
    // One time step: one record per device, device 1 first. A step that
    // cannot be written whole is not in the file and not counted. Once the
    // file holds as many steps as its header can count, no more go in
    // (voll()): the count never wraps.
    bool schritt(std::span<const Datensatz> sätze);
    bool voll() const { return voll_; }
    // End time, extremes and value count into the header, and everything
    // written so far handed to the system.
    bool kopfNachtragen();
    // The end mark "E" behind the last record (trend window).
    bool endmarke();
    // A line of the pouring-stream file for a "tg" reply.
    void gießZeile(const QDateTime& zeitpunkt, const QString& antwort);
    // Closes both files; the pouring-stream file then gets the modification
    // time of the standard file, which is how the save dialog knows that they
    // belong together.
    void schließen();

    // Closed, and no error remembered.
    void zurücksetzen() {
        schließen();
        fehler_.clear();
        voll_ = false;
    }

    bool offen() const { return datei2_.isOpen(); }
    // The last write error, empty when all went well.
    QString fehler() const { return fehler_; }

private:
    bool schreiben(qint64 offset, const QByteArray& daten) { return schreiben(offset, daten.constData(), daten.size()); }
    bool schreiben(qint64 offset, const char* daten, qint64 länge);

    QFile datei2_;
    QFile gieß_;
    QString fehler_;
    bool voll_ = false;
};

// The procedures by their names, on the writer of the open measurement files
// (Messdateien.h); a measurement writes through the writer it is given.
bool StandardDateiAnlegen();
bool WerteSchreiben(std::span<const Datensatz> sätze);
bool DateikopfNachtragen();
bool EndmarkeSchreiben();
void MessdateienSchließen();
bool MessdateiOffen();
QString Messdateifehler();
bool MessdateiVoll();

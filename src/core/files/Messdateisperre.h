#pragma once
// The lock on a folder's measurement file STANDARD.Q12: one measurement at a
// time writes it, whichever process it is (the program, calorvue-cli log,
// repair). An advisory lock on the file STANDARD.Q12.lock beside it, which
// the system drops when the process ends however it ends, so a killed
// measurement leaves no stale lock behind; the lock file names who holds it,
// for the message of whoever finds it taken.

#include <QString>

class Messdateisperre {
public:
    enum class Halter { Programm, Logger, Reparatur };

    // The lock of the working directory's file (the folder as it is when
    // taken), or of the file in the folder given.
    Messdateisperre() = default;
    explicit Messdateisperre(const QString& ordner) : ordner_(ordner) {}
    ~Messdateisperre() { freigeben(); }
    Messdateisperre(const Messdateisperre&) = delete;
    Messdateisperre& operator=(const Messdateisperre&) = delete;

    // Takes the lock for this process as `wer`; true at once when it holds it
    // already. False when another process holds it, or when the lock cannot
    // be taken (a lock file that is a link, a folder or another user's file
    // that cannot be opened): meldung() then says who holds it (with its
    // process id) or what is in the way, and what to do. The lock file is
    // never followed through a link and never truncated unless it is a
    // regular file of one name; in a folder with no room for a lock file the
    // measurement file itself carries the lock.
    bool nehmen(Halter wer);
    void freigeben();
    bool gehalten() const { return fd_ >= 0; }
    QString meldung() const { return meldung_; }

private:
    QString ordner_;
    int fd_ = -1;
    bool beschreibbar_ = false;   // our own lock file, which names the holder
    QString meldung_;
};

// The measurement file of the working directory as the program, the logger
// and the save and open dialogs share it (the lock owned by Messdateien).

// Takes the lock, as the program unless this process holds it already; false
// with the message of who holds it. A measurement takes it at its start
// (Messdateien::messungLäuft for as long as it runs).
bool MessdateiSperren(QString* meldung);
// The lock is kept only while a measurement of the program runs or its last
// one is unsaved.
void MessdateiLoslassen();
// A measurement or an opened file has left the standard file: the program
// remembers it as its own, and keeps the lock only while it is unsaved.
void MessdateiÜbernommen();
// The measurement was saved: nothing to keep the lock for, unless a
// measurement is running.
void MessungGespeichert();
// Whether the standard file holds readings that this program did not record,
// save or open itself since it last looked: another process's measurement,
// or one that no save took before the program last ended (it was killed, the
// session ended, the user left without saving).
bool FremdeMessungVorhanden();
// Remembers the standard file as it is now as known to the program.
void StandardStandMerken();
// The standard file as it is now is saved (a save copied it, an open put a
// saved file there): kept in Calorvue.ini, so that the next start knows it.
void StandardGesichertMerken();
// At the start: the file as the last save or open left it is known, and
// nothing else, so readings put there since are asked about before a new
// measurement replaces them.
void GesichertenStandAnnehmen();

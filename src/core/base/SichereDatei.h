#pragma once
// Every output of the program and the tool, by one rule (Ausgabeziel.h): a
// regular file, or one not there yet, is written beside and put in its place
// only when it is whole, so that it is either the old file or the whole new
// one; a pipe, a character device or one of the process's own descriptors
// (standard output) is written straight through; a folder or a disk is
// refused. Every write is checked, and a full disk, a reader gone or a
// failing write is never reported as done: the first failure is kept, with
// the system's reason, and nothing is written after it.

#include <QByteArray>
#include <QIODevice>
#include <QSaveFile>
#include <QString>

class SichereDatei : public QIODevice {
public:
    explicit SichereDatei(const QString& ziel);
    ~SichereDatei() override;

    // In a folder that only allows changing the existing file, write it in
    // place (the old content may then be lost on a failure; it is reported).
    void direktErlauben() { datei_.setDirectWriteFallback(true); }
    // Made readable by its owner alone (a secret), from the first byte on.
    void nurFürBesitzer() { nurBesitzer_ = true; }

    // Decides where the bytes go and opens it (for writing, unbuffered:
    // every write goes on at once and is checked).
    bool öffnen();
    // False from the first failure on; what follows is not written.
    bool schreiben(const QByteArray& daten);
    // A file: flushed, synced and put in place. False leaves the old file.
    bool abschließen();
    // Drops what was written; an old file stays.
    void verwerfen();

    // Written straight through (a pipe, a device, standard output).
    bool durchgehend() const { return fd_ >= 0; }
    QString fehler() const { return fehler_; }
    // The system's error number of the failure (EPIPE: the reader went
    // away, ENOSPC: the disk is full); 0 when none was seen.
    int fehlernummer() const { return fehlernummer_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* daten, qint64 länge) override;

private:
    bool scheitern(const QString& grund, int nummer = 0);

    const QString ziel_;
    QSaveFile datei_;
    int fd_ = -1;
    bool nurBesitzer_ = false;
    bool gescheitert_ = false;
    QString fehler_;
    int fehlernummer_ = 0;
};

// The whole content at once; false with the reason in fehler.
bool DateiGanzSchreiben(const QString& ziel, const QByteArray& inhalt, QString* fehler, bool direkt = false);

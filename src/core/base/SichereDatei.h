#pragma once
// Writing a file so that it is either the old file or the whole new one: the
// new content goes beside the file, every write is checked, then it is handed
// to the system and synced to the disk, and only then put in the file's place.
// A full disk or a failing write leaves the old file whole and says why; it is
// never reported as done.

#include <QByteArray>
#include <QSaveFile>
#include <QString>

class SichereDatei {
public:
    explicit SichereDatei(const QString& ziel);

    // In a folder that only allows changing the existing file, write it in
    // place (the old content may then be lost on a failure; it is reported).
    void direktErlauben() { datei_.setDirectWriteFallback(true); }

    bool öffnen();
    // False from the first failure on; what follows is not written.
    bool schreiben(const QByteArray& daten);
    // Flush, sync, put in place. False leaves the old file.
    bool abschließen();
    // Drops what was written; the old file stays.
    void verwerfen();

    QString fehler() const { return fehler_; }

private:
    bool scheitern(const QString& grund);

    QSaveFile datei_;
    QString fehler_;
    bool gescheitert_ = false;
};

// The whole content at once; false with the reason in fehler.
bool DateiGanzSchreiben(const QString& ziel, const QByteArray& inhalt, QString* fehler, bool direkt = false);

#pragma once
// A small file system that fills up, for the tests of writes that fail: a
// tmpfs mounted at a temporary folder (as root; the tests that need it are
// skipped otherwise), almost filled by a file of its own.

#include <QString>
#include <QTemporaryDir>

class VollesDateisystem {
public:
    // Room for about `frei` bytes more.
    explicit VollesDateisystem(qint64 frei = 8 * 1024);
    ~VollesDateisystem();

    bool bereit() const { return bereit_; }
    QString pfad() const { return ordner_.path(); }
    QString datei(const QString& name) const;
    // Takes what room is left, so the next write fails.
    void füllen();

private:
    QTemporaryDir ordner_;
    bool bereit_ = false;
};

// Skips the running test when no such file system can be had.
#define VOLLES_DATEISYSTEM(name, frei)                                                              \
    VollesDateisystem name(frei);                                                                   \
    if (!name.bereit()) QSKIP("a file system that fills up needs root (a tmpfs is mounted)");

#pragma once
// An X server for the windows' figures, as a desktop would show them: Xvfb on
// a display number it picks itself (-displayfd), stopped when this goes.
// Without Xvfb installed, anzeige() is empty.

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

class Xserver {
public:
    Xserver() {
        const QString programm = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (programm.isEmpty()) return;
        prozess_.start(programm, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                                  QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        // The number comes once the server takes connections.
        QByteArray zeile;
        while (!zeile.contains('\n') && prozess_.waitForReadyRead(10000)) zeile += prozess_.readAllStandardOutput();
        bool zahl = false;
        const int nummer = zeile.trimmed().toInt(&zahl);
        if (zahl) anzeige_ = QStringLiteral(":%1").arg(nummer);
    }
    ~Xserver() {
        if (prozess_.state() == QProcess::NotRunning) return;
        prozess_.terminate();
        if (!prozess_.waitForFinished(5000)) prozess_.kill();
        prozess_.waitForFinished();
    }
    Xserver(const Xserver&) = delete;
    Xserver& operator=(const Xserver&) = delete;

    // ":93", or empty without a server.
    const QString& anzeige() const { return anzeige_; }

    // The environment of a process that shows its windows there.
    QProcessEnvironment umgebung() const {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        e.insert(QStringLiteral("DISPLAY"), anzeige_);
        return e;
    }

private:
    QProcess prozess_;
    QString anzeige_;
};

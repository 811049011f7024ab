#pragma once
// calorvue-cli log as a process in the test's working directory, and the
// configuration it starts from.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include "core/base/Config.h"
#include "core/base/WorkDir.h"
#include "support/TestEnv.h"

// calorvue-cli log in the test's working directory.
struct Logger {
    explicit Logger(const QStringList& argumente, const QString& ordner = workdir::pfad()) {
        prozess.setWorkingDirectory(ordner);
        prozess.start(QStringLiteral(CALORVUE_CLI), QStringList{QStringLiteral("log")} + argumente);
        prozess.waitForStarted(10000);
    }
    ~Logger() {
        if (prozess.state() != QProcess::NotRunning) {
            prozess.kill();
            prozess.waitForFinished();
        }
    }
    // Waits until n readings were printed.
    bool zeilen(int n, int ms = 60000) {
        QElapsedTimer uhr;
        uhr.start();
        while (aus.count('\n') < n && uhr.elapsed() < ms && prozess.state() == QProcess::Running) {
            prozess.waitForReadyRead(200);
            aus += prozess.readAllStandardOutput();
        }
        return aus.count('\n') >= n;
    }
    // What it wrote to stderr so far.
    const QByteArray& fehlerLesen() {
        fehler += prozess.readAllStandardError();
        return fehler;
    }
    int ende() {
        prozess.waitForFinished(30000);
        aus += prozess.readAllStandardOutput();
        fehler += prozess.readAllStandardError();
        return prozess.exitCode();
    }
    QProcess prozess;
    QByteArray aus, fehler;
};

// A configuration with the interval and what slot 1 is thought to be, in a
// folder (the working directory unless given).
inline void Konfiguration(const QString& ordner, const QString& intervall, const QString& adresse, const QString& baud) {
    QStringList zeilen = StandardKonfigZeilen();
    zeilen[1] = intervall;
    zeilen[7] = adresse;
    zeilen[19] = baud;
    QFile datei(QDir(ordner).filePath(workdir::KonfigDatei));
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write(KonfigText(zeilen));
}
inline void Konfiguration(TestEnv&, const QString& intervall, const QString& adresse, const QString& baud) {
    Konfiguration(workdir::pfad(), intervall, adresse, baud);
}


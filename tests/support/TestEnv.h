#pragma once
// A fresh start for one test: empty shared state, a temporary working
// directory and the scripted dialog layer.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "ScriptedDialogs.h"

class TestEnv {
public:
    TestEnv();
    ~TestEnv();

    QString datei(const QString& name) const;
    void schreiben(const QString& name, const QByteArray& inhalt) const;
    QByteArray lesen(const QString& name) const;

    ScriptedDialogs dialoge;

private:
    QTemporaryDir ordner_;
};

// The 20 lines of a configuration file, CR LF each.
QByteArray KonfigText(const QStringList& zeilen);
QStringList StandardKonfigZeilen();

#pragma once
// A fresh start for one test: the whole program reset, a temporary working
// directory, the scripted dialog layer and the test clock (TestUhr.h), which
// jumps over every wait. End-to-end tests against a real process ask for the
// computer's clock instead.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "ScriptedDialogs.h"
#include "TestUhr.h"

class TestEnv {
public:
    enum class Zeit { Test, Echt };
    explicit TestEnv(Zeit zeit = Zeit::Test);
    ~TestEnv();

    QString datei(const QString& name) const;
    void schreiben(const QString& name, const QByteArray& inhalt) const;
    QByteArray lesen(const QString& name) const;

    ScriptedDialogs dialoge;
    TestUhr uhr;

    // Run at the end of every test, before the program is reset: the
    // windows' tests check there that nothing a user cannot reset is left
    // set (Fenstertest.h).
    static void (*nachTest)();

private:
    QTemporaryDir ordner_;
};

// The 20 lines of a configuration file, CR LF each.
QByteArray KonfigText(const QStringList& zeilen);
QStringList StandardKonfigZeilen();

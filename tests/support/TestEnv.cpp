/*
 * Sets up and takes down the surroundings of one test, and moves files in and out of its temporary
 * folder. The order matters in both directions: clock before reset at the start, check before
 * reset at the end.
 */
#include "TestEnv.h"

#include <QFile>
#include <QStringList>

#include "core/Programm.h"
#include "core/base/Global.h"
#include "core/base/WorkDir.h"
#include "core/link/Tables.h"

TestEnv::TestEnv(Zeit zeit) {
    // The reset below then already runs on the test clock. With Zeit::Echt the clock in use stays
    // as it is.
    if (zeit == Zeit::Test) uhr.einsetzen();
    ProgrammZurücksetzen();
    G.Warteschleifen = 1;
    TabellenInit();
    workdir::setzen(ordner_.path());
    dialogsSetzen(&dialoge);
}

void (*TestEnv::nachTest)() = nullptr;

TestEnv::~TestEnv() {
    if (nachTest) nachTest();
    // What a test left running (ports, timers, files) ends here, on the clock it ran on.
    ProgrammZurücksetzen();
    // The members are destroyed after this body, so the program must let go of the dialogs here.
    dialogsSetzen(nullptr);
}

QString TestEnv::datei(const QString& name) const { return ordner_.filePath(name); }

void TestEnv::schreiben(const QString& name, const QByteArray& inhalt) const {
    QFile f(datei(name));
    if (f.open(QIODevice::WriteOnly)) f.write(inhalt);
}

QByteArray TestEnv::lesen(const QString& name) const {
    QFile f(datei(name));
    // A missing file and an empty one look the same to the caller: both give an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray KonfigText(const QStringList& zeilen) {
    QByteArray text;
    // The last line ends in CR LF too, and an empty entry becomes a bare CR LF.
    for (const QString& z : zeilen) text += z.toUtf8() + "\r\n";
    return text;
}

QStringList StandardKonfigZeilen() {
    return {QStringLiteral(" 1 "),   QStringLiteral("00:01.00"), QStringLiteral("/data/"), QString(),
            QStringLiteral("+"),     QStringLiteral("1"),        QStringLiteral("-1 "),  QStringLiteral("00"),
            QStringLiteral("COM1:"), QStringLiteral("0000"),     QStringLiteral("2000"),  QStringLiteral("0600"),
            QStringLiteral("0900"),  QStringLiteral("00"),       QStringLiteral("COM2:"), QStringLiteral("0000"),
            QStringLiteral("2000"),  QStringLiteral("0600"),     QStringLiteral("0900"),  QStringLiteral("19200")};
}

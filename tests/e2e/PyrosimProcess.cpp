/*
 * Starts the simulator and holds the caller until it has printed one line per COM argument; the
 * destructor ends it, with SIGTERM first.
 */
#include "PyrosimProcess.h"

#include <csignal>
#include <sys/prctl.h>

bool PyrosimProcess::starten(const QString& portsOrdner, const QStringList& argumente) {
    prozess.setProgram(QStringLiteral(PYROSIM));
    prozess.setArguments(QStringList{QStringLiteral("--ports-dir"), portsOrdner} + argumente);
    // A test that dies (a crash, a time-out) takes its simulator along.
    prozess.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    prozess.start();
    if (!prozess.waitForStarted(5000)) return false;
    int anzahlLeitungen = 0;
    // With --temp, constant:1234.5 and COM1=52@00:19200 this counts 1, so one line is awaited.
    for (const QString& a : argumente) anzahlLeitungen += a.startsWith(QStringLiteral("COM"));
    while (zeilen.size() < anzahlLeitungen) {
        // The 5 s limit applies to each wait for output, not to the whole start.
        if (!prozess.canReadLine() && !prozess.waitForReadyRead(5000)) return false;
        while (prozess.canReadLine()) zeilen << QString::fromUtf8(prozess.readLine()).trimmed();
    }
    return true;
}

PyrosimProcess::~PyrosimProcess() {
    if (prozess.state() != QProcess::NotRunning) {
        prozess.terminate();
        if (!prozess.waitForFinished(3000)) prozess.kill();
    }
}

/*
 * Runs a program through fork and execv and returns its exit code with all it wrote to stderr,
 * which comes back over a pipe. The pipe is read to its end before waitpid, so a child that writes
 * a lot cannot block on a full pipe.
 */
#include "MitAusgabe.h"

#include <QFile>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

AusgabeLauf MitAusgabeStarten(const QString& programm, int ausgabe, const QStringList& argumente, const QString& ordner) {
    // Everything the child needs is ready before the fork.
    QList<QByteArray> teile{programm.toLocal8Bit()};
    for (const QString& a : argumente) teile << a.toLocal8Bit();
    std::vector<char*> argv;
    // These pointers lead into the byte arrays of teile, which must stay unchanged until the exec.
    for (QByteArray& t : teile) argv.push_back(t.data());
    argv.push_back(nullptr);
    const QByteArray verzeichnis = ordner.toLocal8Bit();
    int fehler[2];
    if (::pipe(fehler) != 0) return {};
    const pid_t kind = ::fork();
    if (kind == 0) {
        ::signal(SIGPIPE, SIG_IGN);
        ::dup2(fehler[1], STDERR_FILENO);
        if (ausgabe >= 0) ::dup2(ausgabe, STDOUT_FILENO);
        else ::close(STDOUT_FILENO);
        // Failures before the program runs come back as exit codes: 126 for the folder, 127 for
        // the exec.
        if (!verzeichnis.isEmpty() && ::chdir(verzeichnis.constData()) != 0) ::_exit(126);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(fehler[1]);
    if (ausgabe >= 0) ::close(ausgabe);
    QFile lesen;
    lesen.open(fehler[0], QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    // Ends once no process holds the write end any more, hence the parent's own close above.
    const QByteArray meldung = lesen.readAll();
    int status = 0;
    ::waitpid(kind, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, QString::fromUtf8(meldung)};
}

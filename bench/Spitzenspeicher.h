#pragma once
// A program run to its end with its standard output thrown away, and the
// resident memory it reached at most: its VmHWM, read from /proc when it is
// about to exit (stopped there as a debugger stops it). The kernel's account
// after the end would not do: it starts from this benchmark's memory, which
// a started program inherits until it has replaced itself.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <csignal>
#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

struct Lauf {
    int code = -1;
    double spitzeMB = -1;
};

inline double HöchsterRss(pid_t pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& zeile : status.readAll().split('\n'))
        if (zeile.startsWith("VmHWM:")) return zeile.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return -1;
}

inline Lauf Spitzenspeicher(const QByteArray& programm, const QList<QByteArray>& argumente) {
    std::vector<QByteArray> kopien{programm};
    for (const QByteArray& a : argumente) kopien.push_back(a);
    std::vector<char*> argv;
    for (QByteArray& a : kopien) argv.push_back(a.data());
    argv.push_back(nullptr);
    Lauf l;
    const pid_t pid = fork();
    if (pid == 0) {
        const int nichts = open("/dev/null", O_WRONLY);
        dup2(nichts, 1);
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        execve(argv[0], argv.data(), environ);
        _exit(127);
    }
    if (pid < 0) return l;
    int status = 0;
    // Stopped at its start: stop it again at its end.
    if (waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) return l;
    ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT));
    ptrace(PTRACE_CONT, pid, nullptr, nullptr);
    while (waitpid(pid, &status, 0) == pid) {
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            l.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        int signal = WSTOPSIG(status);
        if ((status >> 8) == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
            l.spitzeMB = HöchsterRss(pid);
            signal = 0;
        } else if (signal == SIGTRAP) {
            signal = 0;
        }
        ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(intptr_t(signal)));
    }
    return l;
}

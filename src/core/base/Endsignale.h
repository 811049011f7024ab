#pragma once
// SIGTERM, SIGHUP and SIGINT (a logout, a closed terminal, Ctrl+C, a service
// stopped) ask the desktop program to end as its end button would: the first
// is handed to the event loop as angekommen(), so that a running measurement
// ends whole (header written, file closed, devices unlocked); a second while
// that is under way ends the process at once, as the signal itself would.
// SIGPIPE is ignored: a write to a pipe whose reader went fails and says so.

#include <QObject>

class QSocketNotifier;

class Endsignale : public QObject {
    Q_OBJECT
public:
    explicit Endsignale(QObject* parent = nullptr);
    // The handlers as they were before.
    ~Endsignale() override;

    // The handlers alone, writing the signal's number to fd: what the object
    // installs (no Qt in them; a test runs them in a child of its own).
    static void Einrichten(int fd);
    static void Aufheben();

signals:
    void angekommen(int signal);

private:
    int paar_[2] = {-1, -1};
    QSocketNotifier* melder_ = nullptr;
};

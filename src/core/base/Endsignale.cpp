/*
 * Turns an asynchronous signal into an ordinary Qt signal by way of a socket pair. The handler
 * writes the signal's number as one byte to one end; the notifier on the other end wakes the event
 * loop, which reads it and emits angekommen(). Descriptor and flags are shared by the whole
 * process, so only one receiver can be active at a time.
 */
#include "core/base/Endsignale.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int Endsignal[] = {SIGTERM, SIGHUP, SIGINT};

volatile sig_atomic_t schreibFd = -1;
volatile sig_atomic_t empfangen = 0;
struct sigaction vorher[3];
struct sigaction vorherRohr;
bool eingerichtet = false;

void BeimSignal(int signal) {
    // The second: the end does not wait for the first any more.
    const bool zweites = empfangen != 0;
    empfangen = 1;
    if (zweites || schreibFd < 0) {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        // The raised signal stays blocked while its own handler runs, so the default action takes
        // effect on return.
        return;
    }
    const char nummer = char(signal);
    [[maybe_unused]] const ssize_t n = ::write(schreibFd, &nummer, 1);
}

}  // namespace

void Endsignale::Einrichten(int fd) {
    schreibFd = fd;
    empfangen = 0;
    struct sigaction sa {};
    sa.sa_handler = BeimSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    // Saved on the first call only; a repeated Einrichten would otherwise store BeimSignal itself
    // as the handler to restore.
    for (size_t i = 0; i < std::size(Endsignal); ++i) ::sigaction(Endsignal[i], &sa, eingerichtet ? nullptr : &vorher[i]);
    struct sigaction ignorieren {};
    ignorieren.sa_handler = SIG_IGN;
    sigemptyset(&ignorieren.sa_mask);
    ::sigaction(SIGPIPE, &ignorieren, eingerichtet ? nullptr : &vorherRohr);
    eingerichtet = true;
}

void Endsignale::Aufheben() {
    if (!eingerichtet) return;
    for (size_t i = 0; i < std::size(Endsignal); ++i) ::sigaction(Endsignal[i], &vorher[i], nullptr);
    ::sigaction(SIGPIPE, &vorherRohr, nullptr);
    schreibFd = -1;
    empfangen = 0;
    eingerichtet = false;
}

Endsignale::Endsignale(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, paar_) != 0) return;
    ::fcntl(paar_[1], F_SETFL, O_NONBLOCK);
    melder_ = new QSocketNotifier(paar_[0], QSocketNotifier::Read, this);
    connect(melder_, &QSocketNotifier::activated, this, [this] {
        char nummer = 0;
        if (::read(paar_[0], &nummer, 1) == 1) emit angekommen(int(nummer));
    });
    Einrichten(paar_[1]);
}

Endsignale::~Endsignale() {
    // Handlers go first, so that none writes to a closed descriptor; the notifier goes before the
    // socket it watches.
    Aufheben();
    delete melder_;
    for (int fd : paar_)
        if (fd >= 0) ::close(fd);
}

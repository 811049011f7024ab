/*
 * Turns a host name into numeric addresses without duplicates, and finds which of several
 * addresses accepts a TCP connection first. A replacement resolver, kept in a static behind a
 * mutex, goes before getaddrinfo while one is set. ErstesErreichbares answers with an index into
 * the list it was given, so that list must stay in the same order until the index is used. Both
 * steps block the calling thread: the lookup as long as the resolver takes, the probe for about ms
 * at most.
 */
#include "core/net/Namensaufloesung.h"

#include <chrono>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <unistd.h>
#include <netdb.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {

std::mutex& AuflöserSperre() {
    static std::mutex m;
    return m;
}

Namensauflöser& ErsatzAuflöser() {
    static Namensauflöser a;
    return a;
}

std::vector<Netzziel> SystemAuflöser(const QString& host, QString* fehler) {
    addrinfo hinweis{};
    hinweis.ai_family = AF_UNSPEC;
    // Without a fixed socket type getaddrinfo may list the same address once each for stream,
    // datagram and raw.
    hinweis.ai_socktype = SOCK_STREAM;
    addrinfo* liste = nullptr;
    const int rc = ::getaddrinfo(host.toUtf8().constData(), nullptr, &hinweis, &liste);
    std::vector<Netzziel> ziele;
    if (rc != 0) {
        if (fehler) *fehler = QString::fromLocal8Bit(::gai_strerror(rc));
        return ziele;
    }
    for (const addrinfo* a = liste; a; a = a->ai_next) {
        char text[INET6_ADDRSTRLEN] = {};
        Netzziel z;
        if (a->ai_family == AF_INET) {
            ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr, text, sizeof text);
        } else if (a->ai_family == AF_INET6) {
            ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(a->ai_addr)->sin6_addr, text, sizeof text);
            z.v6 = true;
        } else {
            continue;
        }
        z.adresse = QString::fromLatin1(text);
        bool schon = false;
        for (const Netzziel& v : ziele) schon |= v.adresse == z.adresse;
        if (!schon) ziele.push_back(z);
    }
    ::freeaddrinfo(liste);
    return ziele;
}

}  // namespace

std::vector<Netzziel> NamenAuflösen(const QString& host, QString* fehler) {
    Namensauflöser ersatz;
    {
        // Copied under the lock but called outside it, so a slow lookup holds up no other thread
        // and a resolver may itself call NamensauflöserSetzen without a deadlock.
        std::lock_guard lock(AuflöserSperre());
        ersatz = ErsatzAuflöser();
    }
    return ersatz ? ersatz(host, fehler) : SystemAuflöser(host, fehler);
}

void NamensauflöserSetzen(Namensauflöser auflöser) {
    std::lock_guard lock(AuflöserSperre());
    ErsatzAuflöser() = std::move(auflöser);
}

int ErstesErreichbares(const std::vector<Netzziel>& ziele, int port, int ms) {
    std::vector<pollfd> fds;
    // nummer[k] is the index in ziele of the socket in fds[k]. The two differ once an address is
    // skipped: if ziele[0] does not parse, fds[0] belongs to ziele[1] and nummer[0] is 1.
    std::vector<int> nummer;
    for (size_t i = 0; i < ziele.size(); ++i) {
        sockaddr_storage a{};
        socklen_t länge = 0;
        const QByteArray text = ziele[i].adresse.toLatin1();
        if (ziele[i].v6) {
            auto* v6 = reinterpret_cast<sockaddr_in6*>(&a);
            v6->sin6_family = AF_INET6;
            v6->sin6_port = htons(quint16(port));
            if (::inet_pton(AF_INET6, text.constData(), &v6->sin6_addr) != 1) continue;
            länge = sizeof *v6;
        } else {
            auto* v4 = reinterpret_cast<sockaddr_in*>(&a);
            v4->sin_family = AF_INET;
            v4->sin_port = htons(quint16(port));
            if (::inet_pton(AF_INET, text.constData(), &v4->sin_addr) != 1) continue;
            länge = sizeof *v4;
        }
        const int s = ::socket(a.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (s < 0) continue;
        if (::connect(s, reinterpret_cast<sockaddr*>(&a), länge) == 0 || errno == EINPROGRESS) {
            fds.push_back({s, POLLOUT, 0});
            nummer.push_back(int(i));
        } else {
            ::close(s);
        }
    }
    int gefunden = -1;
    // One deadline for all rounds: with ms = 500 and a refusal after 200, the next poll waits at
    // most 300.
    const auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    size_t offen = fds.size();
    while (gefunden < 0 && offen > 0) {
        const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(ende - std::chrono::steady_clock::now()).count();
        if (rest <= 0 || ::poll(fds.data(), nfds_t(fds.size()), int(rest)) <= 0) break;
        // Of those done at once, the one the name gave first.
        for (size_t k = 0; k < fds.size() && gefunden < 0; ++k) {
            if (fds[k].fd < 0 || fds[k].revents == 0) continue;
            int fehler = 0;
            socklen_t l = sizeof fehler;
            // A failed connect wakes poll as well, so SO_ERROR has to tell whether the connection
            // stands.
            if (::getsockopt(fds[k].fd, SOL_SOCKET, SO_ERROR, &fehler, &l) == 0 && fehler == 0 && !(fds[k].revents & (POLLERR | POLLHUP))) {
                gefunden = nummer[k];
            } else {
                ::close(fds[k].fd);
                // poll skips negative descriptors, so the entry can stay and nummer still fits.
                // When offen reaches 0 all have refused and the wait ends early.
                fds[k].fd = -1;
                --offen;
            }
        }
    }
    for (const pollfd& f : fds)
        if (f.fd >= 0) ::close(f.fd);
    return gefunden;
}

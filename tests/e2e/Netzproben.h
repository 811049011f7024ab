#pragma once
// Loopback sockets for the network tests, without Qt Network (whose define
// would spoil the tests' shared precompiled header): a free port, whether
// something listens, and one HTTP exchange.

#include <QByteArray>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// A loopback port no one listens on now: the system's choice for port 0.
inline int FreierPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t länge = sizeof a;
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &länge);
    ::close(s);
    return ntohs(a.sin_port);
}

// Whether something accepts connections on the loopback port.
inline bool Erreichbar(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(quint16(port));
    const bool ja = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ja;
}

// One HTTP exchange on a raw socket: the whole answer (the server closes).
inline QByteArray Http(int port, const QByteArray& anfrage) {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(quint16(port));
    if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(s);
        return {};
    }
    [[maybe_unused]] const auto n = ::write(s, anfrage.constData(), size_t(anfrage.size()));
    QByteArray antwort;
    char puffer[4096];
    pollfd p{s, POLLIN, 0};
    while (::poll(&p, 1, 5000) > 0) {
        const ssize_t r = ::read(s, puffer, sizeof puffer);
        if (r <= 0) break;
        antwort.append(puffer, r);
    }
    ::close(s);
    return antwort;
}

inline QByteArray Get(int port, const QByteArray& ziel) { return Http(port, "GET " + ziel + " HTTP/1.1\r\nHost: localhost\r\n\r\n"); }

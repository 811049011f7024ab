#include "core/net/Namensaufloesung.h"

#include <mutex>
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
        std::lock_guard lock(AuflöserSperre());
        ersatz = ErsatzAuflöser();
    }
    return ersatz ? ersatz(host, fehler) : SystemAuflöser(host, fehler);
}

void NamensauflöserSetzen(Namensauflöser auflöser) {
    std::lock_guard lock(AuflöserSperre());
    ErsatzAuflöser() = std::move(auflöser);
}

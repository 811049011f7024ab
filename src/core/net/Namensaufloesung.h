#pragma once
// The addresses a host name stands for, in the order the system gives them.
// A broker's name may stand for several (localhost for ::1 and 127.0.0.1 on
// a stock Debian, a host with IPv6 and IPv4): the publisher tries each in
// turn, as a browser does, where the first alone may lead nowhere.

#include <QString>
#include <functional>
#include <vector>

struct Netzziel {
    QString adresse;   // numeric: "127.0.0.1", "::1"
    bool v6 = false;
};

// The system's resolver (getaddrinfo); empty when the name is unknown, with
// the reason in fehler.
std::vector<Netzziel> NamenAuflösen(const QString& host, QString* fehler = nullptr);

// Stands in for the system's resolver (tests); empty: the system's again.
using Namensauflöser = std::function<std::vector<Netzziel>(const QString& host, QString* fehler)>;
void NamensauflöserSetzen(Namensauflöser auflöser);

// Which of the addresses accepts a TCP connection on the port first, all
// tried at once (an address that leads nowhere, such as a ::1 that drops
// what it gets, costs no wait when another answers): its index, or -1 when
// none did within ms. The connection is closed again at once.
int ErstesErreichbares(const std::vector<Netzziel>& ziele, int port, int ms);

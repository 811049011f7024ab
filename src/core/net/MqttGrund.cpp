/*
 * Turns failures of a libmosquitto connection into sentences that tell the user what to check.
 * TlsBeobachten sets a log callback that notes OpenSSL's verdict, the certificate's names and the
 * error text while the handshake's state still exists. MqttGrund then uses up that record together
 * with the return code and errno, and where these explain nothing before a connection stood, it
 * tries a TCP connection of its own. MqttAbweisung words the broker's refusal of a login and needs
 * none of this. The record is found through a thread-local pointer, so TlsBeobachten has to be
 * called on the thread in which the client's callbacks run.
 */
#include "core/net/MqttGrund.h"

#include <QHostAddress>

#include <mosquitto.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/net/Namensaufloesung.h"

namespace {

// The record the log callback writes to, one for each thread; clients watched on the same thread
// share the one set last. It is not owned here and has to outlive the callback's use of it.
thread_local Tlsbefund* befund_ = nullptr;

// strerror gives text in the locale's encoding, in a buffer a later call may overwrite; the
// QString is a copy.
QString System(int nummer) { return QString::fromLocal8Bit(std::strerror(nummer)); }

// The library's texts end in a full stop; ours go on after them.
QString OhnePunkt(QString text) {
    while (text.endsWith(u'.')) text.chop(1);
    return text;
}

// errno of a TCP connection of its own to the address (0: accepted),
// ETIMEDOUT when nothing answered within ms.
int Verbinden(const QString& adresse, int port, int ms) {
    // Large enough and aligned for either address family. The zeros matter: fields not set below,
    // such as the IPv6 scope, stay 0.
    sockaddr_storage a{};
    socklen_t länge = 0;
    const QByteArray text = adresse.toLatin1();
    // inet_pton takes numeric addresses only and so decides the family; names have to be resolved
    // before, as Untersucht does.
    if (auto* v4 = reinterpret_cast<sockaddr_in*>(&a); ::inet_pton(AF_INET, text.constData(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(quint16(port));
        länge = sizeof *v4;
    } else if (auto* v6 = reinterpret_cast<sockaddr_in6*>(&a); ::inet_pton(AF_INET6, text.constData(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(quint16(port));
        länge = sizeof *v6;
    } else {
        return EINVAL;
    }
    // Non-blocking, so that connect returns at once and poll can bound the wait to ms; the
    // system's own connect timeout may be far longer.
    const int s = ::socket(a.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (s < 0) return errno;
    int ergebnis = 0;
    if (::connect(s, reinterpret_cast<sockaddr*>(&a), länge) != 0) {
        ergebnis = errno;
        // The usual case for a non-blocking connect: the attempt is under way. Any other errno is
        // already the final result.
        if (ergebnis == EINPROGRESS) {
            pollfd p{s, POLLOUT, 0};
            if (::poll(&p, 1, ms) <= 0) {
                ergebnis = ETIMEDOUT;
            } else {
                // Writable only means that the attempt has ended. SO_ERROR tells how: 0 when
                // accepted, ECONNREFUSED when the port is closed.
                socklen_t l = sizeof ergebnis;
                if (::getsockopt(s, SOL_SOCKET, SO_ERROR, &ergebnis, &l) != 0) ergebnis = errno;
            }
        }
    }
    ::close(s);
    return ergebnis;
}

QString Ort(const Brokerziel& z) { return QStringLiteral("%1:%2").arg(z.host).arg(z.port); }

// A try that came to nothing, the library not saying why: what a connection
// of its own finds.
QString Untersucht(const Brokerziel& z) {
    // A numeric address is used as it is; an empty one or a name makes the host be resolved again,
    // and the first address found is tried.
    QString adresse = z.adresse;
    if (QHostAddress numerisch; !numerisch.setAddress(adresse)) {
        const std::vector<Netzziel> ziele = NamenAuflösen(z.host);
        adresse = ziele.empty() ? QString() : ziele.front().adresse;
    }
    if (adresse.isEmpty()) return QStringLiteral("no answer from the broker");
    // Blocks the calling thread for up to 3 s, on top of a name lookup. The limit is also written
    // out in the timeout message below and has to change with it.
    const int nummer = Verbinden(adresse, z.port, 3000);
    // TCP works, so the fault lies above it: something listens on the port, but no login came
    // about.
    if (nummer == 0)
        return QStringLiteral("the broker took the connection but did not answer the login: check that port %1 is "
                              "an MQTT broker's%2")
            .arg(z.port)
            .arg(z.tls ? QStringLiteral(" for TLS") : QString());
    if (nummer == ETIMEDOUT)
        return QStringLiteral("no answer from %1 within 3 s: check that the host is on and port %2 open in its firewall")
            .arg(adresse)
            .arg(z.port);
    if (nummer == ECONNREFUSED)
        return QStringLiteral("nothing accepts connections on port %1 (%2): check that the broker runs and listens on "
                              "that port (mqtt:// 1883, mqtts:// 8883 as a rule)")
            .arg(z.port)
            .arg(System(nummer));
    return System(nummer);
}

// Whether the certificate's names hold the host ("*.plant" for a.plant).
bool NameGilt(const QStringList& namen, const QString& host) {
    for (const QString& n : namen) {
        if (n.compare(host, Qt::CaseInsensitive) == 0) return true;
        // The star stands for exactly one label. For *.plant and a.plant the part before .plant is
        // "a", which holds no dot, so it fits; for b.a.plant it is "b.a", which does not.
        if (n.startsWith(QStringLiteral("*.")) && host.endsWith(n.mid(1), Qt::CaseInsensitive) &&
            !host.left(host.size() - n.size() + 1).contains(u'.'))
            return true;
    }
    return false;
}

// Goes from the most telling cause to the least: a wrong name, then the verdict on the
// certificate, then OpenSSL's error text. Empty when none of them says anything, and MqttGrund
// looks further.
QString Tls(const Brokerziel& z, const Tlsbefund& t) {
    const QString ca = z.ca.isEmpty() ? QStringLiteral("the system's CAs") : QStringLiteral("the CA in %1").arg(z.ca);
    // libmosquitto checks the name itself and leaves the verdict unspecified.
    const bool nameFalsch = t.prüfung == X509_V_ERR_HOSTNAME_MISMATCH || t.prüfung == X509_V_ERR_IP_ADDRESS_MISMATCH ||
                            ((t.prüfung == X509_V_ERR_UNSPECIFIED || t.prüfung == X509_V_OK) && !t.namen.isEmpty() &&
                             !NameGilt(t.namen, z.host));
    // The names are compared here only when the verdict is unspecified or OK. A definite verdict
    // such as an expired certificate goes on to the switch, even if the name does not fit either.
    if (nameFalsch)
        return QStringLiteral("the broker's certificate is made out for %1, not for %2: name the broker as its "
                              "certificate does (mqtts://%3/...)")
            .arg(t.namen.join(QStringLiteral(", ")), z.host, t.namen.value(0));
    switch (t.prüfung) {
        // No complaint about the certificate: the error text after the switch may still tell why
        // the handshake failed.
        case X509_V_OK: break;
        case X509_V_ERR_CERT_HAS_EXPIRED:
        case X509_V_ERR_CERT_NOT_YET_VALID:
            return QStringLiteral("the broker's certificate is out of date (%1): check the clocks of the station and "
                                  "the broker, or have the certificate renewed")
                .arg(QString::fromLatin1(X509_verify_cert_error_string(t.prüfung)));
        // In all of these the chain does not lead to a CA the station knows, or a signature in it
        // does not hold, so the advice is about the CA file.
        case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
        case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
        case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
        case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
        case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
        case X509_V_ERR_CERT_SIGNATURE_FAILURE:
            return QStringLiteral("the broker's certificate is not signed by %1 (%2): name the CA that signed it "
                                  "(--mqtt-ca, or the CA file in Options → Network)")
                .arg(ca, QString::fromLatin1(X509_verify_cert_error_string(t.prüfung)));
        default:
            return QStringLiteral("the broker's certificate was refused: %1")
                .arg(QString::fromLatin1(X509_verify_cert_error_string(t.prüfung)));
    }
    // What OpenSSL tends to say when the other side speaks no TLS, as at a plain MQTT port. These
    // are matched as text: an error worded otherwise falls to the general message below.
    if (t.openssl.contains(QStringLiteral("unexpected eof")) || t.openssl.contains(QStringLiteral("wrong version number")) ||
        t.openssl.contains(QStringLiteral("packet length too long")) || t.openssl.contains(QStringLiteral("record layer failure")))
        return QStringLiteral("the broker did not answer in TLS (%1): check that port %2 is its port for mqtts:// "
                              "(8883 as a rule), not the one for mqtt://")
            .arg(t.openssl)
            .arg(z.port);
    if (!t.openssl.isEmpty()) return QStringLiteral("TLS failed: %1").arg(t.openssl);
    return {};
}

// The DNS names and addresses the peer's certificate is made out for, its
// common name when it names none.
QStringList Zertifikatsnamen(SSL* ssl) {
    QStringList namen;
    // The chain the broker sent is there also when the check refused it.
    X509* zertifikat = SSL_get1_peer_certificate(ssl);
    if (!zertifikat) {
        // The chain belongs to the SSL object and is not freed here; its first entry is the
        // broker's own certificate.
        if (STACK_OF(X509)* kette = SSL_get_peer_cert_chain(ssl); kette && sk_X509_num(kette) > 0) {
            zertifikat = sk_X509_value(kette, 0);
            // The chain's entry is only borrowed, while SSL_get1_peer_certificate hands over a
            // reference. Taking one here lets the single X509_free at the end fit both ways.
            X509_up_ref(zertifikat);
        }
    }
    if (!zertifikat) return namen;
    // Returns a decoded copy, which is freed after the loop, or null when the certificate has no
    // alternative names.
    if (auto* liste = static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(zertifikat, NID_subject_alt_name, nullptr, nullptr))) {
        for (int i = 0; i < sk_GENERAL_NAME_num(liste); ++i) {
            const GENERAL_NAME* n = sk_GENERAL_NAME_value(liste, i);
            if (n->type == GEN_DNS) {
                // The length is passed along because an ASN.1 string need not end in a null byte.
                namen << QString::fromLatin1(reinterpret_cast<const char*>(ASN1_STRING_get0_data(n->d.dNSName)),
                                             ASN1_STRING_length(n->d.dNSName));
            } else if (n->type == GEN_IPADD) {
                const int l = ASN1_STRING_length(n->d.iPAddress);
                if (l == 4 || l == 16) {
                    char text[64] = {};
                    ::inet_ntop(l == 4 ? AF_INET : AF_INET6, ASN1_STRING_get0_data(n->d.iPAddress), text, sizeof text);
                    namen << QString::fromLatin1(text);
                }
            }
        }
        GENERAL_NAMES_free(liste);
    }
    // The common name counts only when no DNS name or address was found; a longer one is cut to
    // the 255 characters that fit.
    if (namen.isEmpty()) {
        char cn[256] = {};
        if (X509_NAME_get_text_by_NID(X509_get_subject_name(zertifikat), NID_commonName, cn, sizeof cn) > 0)
            namen << QString::fromLatin1(cn);
    }
    X509_free(zertifikat);
    return namen;
}

}  // namespace

void TlsBeobachten(mosquitto* m, Tlsbefund* befund) {
    // Without a record the client's log callback is taken off; befund_ is left as it is.
    if (!befund) return mosquitto_log_callback_set(m, nullptr);
    befund_ = befund;
    // The library takes a plain function pointer, so the lambda can capture nothing and finds the
    // record through befund_. Setting it replaces a log callback the client had before.
    mosquitto_log_callback_set(m, [](mosquitto* client, void*, int stufe, const char* text) {
        if (!befund_ || stufe != MOSQ_LOG_ERR || !text || !std::strstr(text, "OpenSSL Error")) return;
        // Said while the failed handshake's state is still there.
        if (auto* ssl = static_cast<SSL*>(mosquitto_ssl_get(client))) {
            befund_->prüfung = SSL_get_verify_result(ssl);
            befund_->namen = Zertifikatsnamen(ssl);
        }
        // "OpenSSL Error[0]: error:0A000086:SSL routines::certificate verify failed": its last part.
        QString t = QString::fromUtf8(text);
        // A line without "::" is kept whole.
        if (const qsizetype k = t.lastIndexOf(QStringLiteral("::")); k >= 0) t = t.mid(k + 2);
        // Each further error line overwrites the one before, so the last one stands.
        befund_->openssl = t.trimmed();
    });
}

// The record is emptied at once, whatever the code, so that an old TLS error does not explain a
// later failure. With verbunden false the call can block, since Untersucht may resolve the name
// and wait for a connection.
QString MqttGrund(int rc, int fehlernummer, bool verbunden, const Brokerziel& ziel, Tlsbefund& tls) {
    const Tlsbefund t = std::exchange(tls, {});
    // Host names are compared as written, addresses as the certificate lists them.
    switch (rc) {
        case MOSQ_ERR_TLS:
        case MOSQ_ERR_TLS_HANDSHAKE:
            // The record comes first, as it knows the cause; a probe over plain TCP could not see
            // a refused certificate.
            if (const QString grund = Tls(ziel, t); !grund.isEmpty()) return grund;
            if (!verbunden) return Untersucht(ziel);
            return QStringLiteral("TLS failed");
        case MOSQ_ERR_KEEPALIVE:
            if (!verbunden) return Untersucht(ziel);
            return QStringLiteral("the broker stopped answering: nothing came back within the keep-alive time; it may "
                                  "be stopped or overloaded");
        case MOSQ_ERR_CONN_LOST:
        case MOSQ_ERR_ERRNO:
        case MOSQ_ERR_NO_CONN:
            // The broker ended the connection itself. Before a login that often means TLS met a
            // plain port or the reverse, hence the advice on what the port is for.
            if (fehlernummer == ECONNRESET || fehlernummer == EPIPE)
                return verbunden ? QStringLiteral("the broker closed the connection (%1)").arg(System(fehlernummer))
                                 : QStringLiteral("the broker closed the connection before it answered (%1): check "
                                                  "that port %2 is for %3")
                                       .arg(System(fehlernummer))
                                       .arg(ziel.port)
                                       .arg(ziel.tls ? QStringLiteral("TLS (mqtts://)") : QStringLiteral("MQTT without TLS (mqtt://)"));
            // errno counts as the reason only for the other two codes, and not when it is 0 or
            // EAGAIN, which name no failure. EHOSTUNREACH with MOSQ_ERR_ERRNO, for example, gives
            // the system's text.
            if (fehlernummer != 0 && fehlernummer != EAGAIN && rc != MOSQ_ERR_CONN_LOST) {
                // Sent to the probe for its advice on port and broker, where the system's text
                // would only say that the connection was refused.
                if (!verbunden && fehlernummer == ECONNREFUSED) return Untersucht(ziel);
                return System(fehlernummer);
            }
            if (!verbunden) return Untersucht(ziel);
            return QStringLiteral("the connection was lost");
        case MOSQ_ERR_PROTOCOL:
        case MOSQ_ERR_MALFORMED_PACKET:
            return QStringLiteral("what came from %1 is no MQTT: check that port %2 is an MQTT broker's").arg(Ort(ziel)).arg(ziel.port);
        case MOSQ_ERR_EAI:
        case MOSQ_ERR_LOOKUP:
            return QStringLiteral("the name %1 is not known: check the broker's name in the address").arg(ziel.host);
        case MOSQ_ERR_NOMEM: return QStringLiteral("out of memory");
        default: break;
    }
    // Without its full stop the text can be compared below. A code the library has no words for
    // gives "Unknown error", and then the number is shown instead.
    const QString text = OhnePunkt(QString::fromUtf8(mosquitto_strerror(rc)));
    return text == u"Unknown error" ? QStringLiteral("libmosquitto failed with code %1").arg(rc) : text;
}

// The codes 1 to 5 are the return codes with which an MQTT 3.1.1 broker refuses a connection; any
// other is reported by its number. Codes 4 and 5 are worded by whether a user was given, since a
// missing user and a wrong one need different remedies.
QString MqttAbweisung(int code, const QString& benutzer) {
    const QString wer = benutzer.isEmpty() ? QStringLiteral("a client without a user name") : QStringLiteral("the user %1").arg(benutzer);
    switch (code) {
        case 1: return QStringLiteral("the broker refused the login: it does not speak MQTT 3.1.1 (unacceptable protocol version)");
        case 2: return QStringLiteral("the broker refused the login: it does not take the client id (identifier rejected)");
        case 3: return QStringLiteral("the broker refused the login: it is not available just now (server unavailable)");
        case 4:
            if (benutzer.isEmpty())
                return QStringLiteral("the broker refused the login: it asks for a user name and a password "
                                      "(mqtt://USER@host/... and the password file)");
            return QStringLiteral("the broker refused the login of %1: bad user name or password; check the user in the "
                                  "address and the password (--mqtt-password-file, CALORVUE_MQTT_PASSWORD, or Options → "
                                  "Network)")
                .arg(wer);
        case 5:
            if (benutzer.isEmpty())
                return QStringLiteral("the broker refused the login: it lets in no client without a user (not authorised); "
                                      "give a user, mqtt://USER@host/..., and its password");
            // One arg call fills both places of %1.
            return QStringLiteral("the broker refused the login of %1 (not authorised): check the user and its password, "
                                  "or have the broker's administrator let %1 in")
                .arg(wer);
        default: return QStringLiteral("the broker refused the login (code %1)").arg(code);
    }
}

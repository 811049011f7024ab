#pragma once
// Why a connection to a broker failed or went, in words that say what
// happened and what to do: libmosquitto's own texts ("Unknown error", "A TLS
// error occurred", "Connection Refused: not authorised.") say neither. In
// English, as the logger's stderr and the status line give the reasons.

#include <QString>
#include <QStringList>

struct mosquitto;

// What the library's log told about the last TLS failure of this thread's
// client: the verdict on the broker's certificate and OpenSSL's last words.
struct Tlsbefund {
    long prüfung = 0;     // X509_V_OK (0), or why the certificate was refused
    QString openssl;      // "unexpected eof while reading" and the like
    QStringList namen;    // the names the broker's certificate is made out for
};

// Watches the client's log for TLS failures into befund, which must live as
// long as the client and belong to the thread that drives it; nullptr stops
// watching. Only while a TLS handshake may fail: once a log callback is set
// the library formats a line for every packet it sends and receives.
void TlsBeobachten(mosquitto* m, Tlsbefund* befund);

// Where a try went.
struct Brokerziel {
    QString host;      // as the address names it
    QString adresse;   // the numeric address tried, when known
    int port = 0;
    bool tls = false;
    QString ca;        // the CA file; empty: the system's CAs
};

// A call of the library that failed with rc: a try (verbunden false) or a
// connection that went. fehlernummer: errno right after the call. A try
// whose cause the library does not tell is looked into with a connection of
// its own (refused, no answer). tls: what the log said, cleared here.
QString MqttGrund(int rc, int fehlernummer, bool verbunden, const Brokerziel& ziel, Tlsbefund& tls);

// The broker's refusal in its answer to the login (CONNACK code).
QString MqttAbweisung(int code, const QString& benutzer);

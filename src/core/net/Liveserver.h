#pragma once
// The read-only live view served by the station itself, on a thread of its
// own: the page and its script from the program's resources, the latest
// readings as JSON (/api/latest), and a WebSocket (/ws) that gets the trend
// at once and every quarter second what came since. Only GET and the
// WebSocket upgrade; a Content-Security-Policy that allows nothing outside
// the station; an optional access token; a bounded number of clients and of
// bytes waiting for each, so that a slow or hostile client only loses itself.

#include <QObject>
#include <QSet>
#include <QString>

#include "core/net/Einlass.h"
#include "core/net/Livedaten.h"

class QTcpServer;
class QTcpSocket;
class QThread;
class QTimer;
class QWebSocket;
class QWebSocketServer;

struct LiveEinstellung {
    QString adresse = QStringLiteral("127.0.0.1");
    quint16 port = 8080;
    QString token;              // empty: none asked for
    QString station;
    int sprache = 1;            // the page's language, as Sprache
    int höchstensClients = 64;  // viewers of the WebSocket
    qint64 höchstensWartend = 1 << 20;   // bytes queued for one client
};

class Liveserver : public QObject {
    Q_OBJECT
public:
    Liveserver(Livedaten& daten, LiveEinstellung einstellung);
    ~Liveserver() override;

    // Listens and starts the thread; false with the reason when the address
    // cannot be bound.
    bool starten(QString& fehler);
    quint16 port() const { return port_; }
    // The page's language from now on (the program's language changed).
    void spracheSetzen(int sprache) { sprache_.storeRelaxed(sprache); }
    // Clients connected now (page loads and WebSockets), for the status.
    int clients() const { return clients_.loadRelaxed(); }

    // The parts of an address "ADDR:PORT" or "PORT"; false when it is none.
    static bool AdresseLesen(const QString& text, QString& adresse, quint16& port);

private:
    void zählen();
    int verbunden() const;   // connections of every kind
    void neueVerbindung();
    // A connection may send its request now (Einlass).
    void zulassen(QTcpSocket* s);
    // Its request is complete or it is gone: its place goes to the next.
    void angehört(QTcpSocket* s);
    void anfrage(QTcpSocket* s);
    void antworten(QTcpSocket* s, int code, const QByteArray& typ, const QByteArray& inhalt,
                   const QByteArray& weitere = {});
    void neuerBeobachter();
    void senden(QWebSocket* w, const QByteArray& text);
    void ticken();
    QByteArray neuesteJson() const;
    QByteArray trendJson(qint64 nach, qint64& bis) const;
    bool tokenGut(const QByteArray& ziel, const QByteArray& autorisierung) const;

    Livedaten& daten_;
    const LiveEinstellung e_;
    QThread* const heim_;
    QThread* faden_ = nullptr;
    QTcpServer* server_ = nullptr;
    QWebSocketServer* ws_ = nullptr;
    QTimer* takt_ = nullptr;
    QSet<QWebSocket*> beobachter_;
    QSet<QTcpSocket*> http_;   // connections before an answer or a handshake
    Einlass einlass_;
    // Connections handed to the WebSocket server whose handshake is not
    // through yet: they hold their place, so a burst of viewers cannot pass
    // the limit while their handshakes wait.
    QSet<QTcpSocket*> handschlag_;
    qint64 gesendetBis_ = 0;
    bool endet_ = false;   // the server goes: its connections go without a word
    quint16 port_ = 0;
    QAtomicInt clients_ = 0;
    QAtomicInt sprache_;
};

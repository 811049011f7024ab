#include "core/net/Liveserver.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QWebSocket>
#include <QWebSocketServer>

#include "core/files/Wertart.h"

#include <cmath>
#include <utility>

namespace {

constexpr qsizetype KopfGrenze = 8192;
// A browser sends its request at once; one that takes longer gives its
// place up, and one waiting for a place goes after a while.
constexpr int Anfragefrist = 5000;
constexpr int Wartefrist = 10000;
constexpr int TaktMs = 250;
// A viewer only takes what it is sent: a frame of more than this from it
// ends it (pings and pongs are far smaller).
constexpr quint64 Eingangsgrenze = 1024;

// Goes into each HTTP reply. The text must end with a line break, as antworten() appends further
// header lines directly.
const QByteArray Sicherheitskopf =
    "Content-Security-Policy: default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; "
    "connect-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'\r\n"
    "X-Content-Type-Options: nosniff\r\n"
    "Referrer-Policy: no-referrer\r\n"
    "Cache-Control: no-store\r\n";

QByteArray Status(int code) {
    switch (code) {
        case 200: return "200 OK";
        case 401: return "401 Unauthorized";
        case 403: return "403 Forbidden";
        case 404: return "404 Not Found";
        case 405: return "405 Method Not Allowed";
        case 408: return "408 Request Timeout";
        case 426: return "426 Upgrade Required";
        case 431: return "431 Request Header Fields Too Large";
        case 503: return "503 Service Unavailable";
        default: return "400 Bad Request";
    }
}

// Reads from the resources built into the program; empty when the name is not there.
QByteArray Ressource(const char* name) {
    QFile f(QStringLiteral(":/web/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The position is the language number, which neuesteJson() limits to 0 to 4.
const char* const Sprachen[] = {"de", "en", "fr", "it", "es"};

// Milliseconds since the epoch of a reading's local time.
qint64 Epoche(const Netzablesung& a) {
    // The time may run past midnight: 90000000 ms is one day and 3600000 ms, so 01:00 on the next
    // day.
    const QDate tag = a.start.addDays(a.satz.tag + a.satz.zeitMs / 86400000);
    return QDateTime(tag, QTime::fromMSecsSinceStartOfDay(int(a.satz.zeitMs % 86400000))).toMSecsSinceEpoch();
}

}  // namespace

Liveserver::Liveserver(Livedaten& daten, LiveEinstellung einstellung)
    : daten_(daten), e_(std::move(einstellung)), heim_(QThread::currentThread()), sprache_(e_.sprache) {}

Liveserver::~Liveserver() {
    if (faden_) {
        // Everything of the server lives in its thread and goes with it.
        QMetaObject::invokeMethod(
            this, [this] {
                endet_ = true;
                const QSet<QWebSocket*> alle = std::exchange(beobachter_, {});
                for (QWebSocket* w : alle) {
                    disconnect(w, nullptr, this, nullptr);
                    delete w;
                }
                delete takt_;
                delete ws_;
                delete server_;
                // Back home, so that it ends where it was made.
                moveToThread(heim_);
            },
            Qt::BlockingQueuedConnection);
        faden_->quit();
        faden_->wait();
        delete faden_;
    }
}

bool Liveserver::AdresseLesen(const QString& text, QString& adresse, quint16& port) {
    QString host = QStringLiteral("127.0.0.1"), p = text.trimmed();
    const qsizetype doppelpunkt = p.lastIndexOf(u':');
    if (doppelpunkt >= 0) {
        host = p.left(doppelpunkt);
        p = p.mid(doppelpunkt + 1);
        if (host.startsWith(u'[') && host.endsWith(u']')) host = host.mid(1, host.size() - 2);
    }
    bool ok = false;
    const int n = p.toInt(&ok);
    if (!ok || n < 0 || n > 65535) return false;
    QHostAddress a;
    if (host.isEmpty() || !a.setAddress(host)) return false;
    adresse = a.toString();
    port = quint16(n);
    return true;
}

bool Liveserver::starten(QString& fehler) {
    server_ = new QTcpServer;
    if (!server_->listen(QHostAddress(e_.adresse), e_.port)) {
        fehler = QStringLiteral("%1:%2: %3").arg(e_.adresse).arg(e_.port).arg(server_->errorString());
        delete server_;
        server_ = nullptr;
        return false;
    }
    port_ = server_->serverPort();
    // Taken at once: Einlass decides who waits.
    server_->setMaxPendingConnections(256);
    ws_ = new QWebSocketServer(QStringLiteral("Calorvue"), QWebSocketServer::NonSecureMode);
    ws_->setHandshakeTimeout(Anfragefrist);
    takt_ = new QTimer;
    takt_->setInterval(TaktMs);
    faden_ = new QThread;
    faden_->setObjectName(QStringLiteral("Liveansicht"));
    for (QObject* o : {static_cast<QObject*>(server_), static_cast<QObject*>(ws_), static_cast<QObject*>(takt_),
                       static_cast<QObject*>(this)})
        o->moveToThread(faden_);
    connect(server_, &QTcpServer::newConnection, this, &Liveserver::neueVerbindung);
    connect(ws_, &QWebSocketServer::newConnection, this, &Liveserver::neuerBeobachter);
    connect(takt_, &QTimer::timeout, this, &Liveserver::ticken);
    connect(faden_, &QThread::started, takt_, qOverload<>(&QTimer::start));
    faden_->start();
    return true;
}

// A connection is in one of the three sets at a time: http_, then handschlag_, then beobachter_.
int Liveserver::verbunden() const { return int(http_.size() + handschlag_.size() + beobachter_.size()); }

void Liveserver::zählen() { clients_.storeRelaxed(verbunden()); }

namespace {

// The peer's address as one key, an IPv4 peer on a dual-stack socket as IPv4.
QString Herkunft(const QTcpSocket* s) {
    bool v4 = false;
    const quint32 a = s->peerAddress().toIPv4Address(&v4);
    return v4 ? QHostAddress(a).toString() : s->peerAddress().toString();
}

}  // namespace

void Liveserver::neueVerbindung() {
    while (QTcpSocket* s = server_->nextPendingConnection()) {
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        // What it sends before it is heard waits in the socket, no more than
        // a request's head.
        s->setReadBufferSize(KopfGrenze + 1);
        connect(s, &QObject::destroyed, this, [this, s] {
            if (endet_) return;
            if (http_.remove(s) | handschlag_.remove(s)) zählen();
            angehört(s);
        });
        switch (einlass_.ankommen(s, Herkunft(s))) {
            case Einlass::Ergebnis::Zugelassen: zulassen(s); break;
            case Einlass::Ergebnis::Wartet:
                QTimer::singleShot(Wartefrist, s, [this, s] {
                    if (!s->property("zugelassen").toBool()) antworten(s, 503, "text/plain; charset=utf-8", "too many connections\n");
                });
                break;
            case Einlass::Ergebnis::Abgewiesen:
                antworten(s, 503, "text/plain; charset=utf-8", "too many connections\n");
                break;
        }
    }
}

void Liveserver::zulassen(QTcpSocket* s) {
    s->setProperty("zugelassen", true);
    http_.insert(s);
    zählen();
    connect(s, &QTcpSocket::readyRead, this, [this, s] { anfrage(s); });
    // A request that never ends gives its place up.
    QTimer::singleShot(Anfragefrist, s, [this, s] {
        if (!s->property("beantwortet").toBool() && !s->property("websocket").toBool())
            antworten(s, 408, "text/plain; charset=utf-8", "request timeout\n");
    });
    // What came while it waited.
    if (s->bytesAvailable() > 0) anfrage(s);
}

void Liveserver::angehört(QTcpSocket* s) {
    for (const void* wer : einlass_.gehen(s)) zulassen(static_cast<QTcpSocket*>(const_cast<void*>(wer)));
}

bool Liveserver::tokenGut(const QByteArray& ziel, const QByteArray& autorisierung) const {
    if (e_.token.isEmpty()) return true;
    QByteArray gegeben = QUrlQuery(QUrl(QString::fromLatin1(ziel)).query()).queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded).toUtf8();
    // "Bearer TOKEN", the scheme in any case.
    const qsizetype leer = autorisierung.indexOf(' ');
    if (leer > 0 && autorisierung.left(leer).compare("bearer", Qt::CaseInsensitive) == 0) gegeben = autorisierung.mid(leer + 1).trimmed();
    const QByteArray soll = e_.token.toUtf8();
    // Compared in full whatever differs first.
    unsigned unterschied = unsigned(gegeben.size() ^ soll.size());
    for (qsizetype i = 0; i < soll.size(); ++i) unterschied |= unsigned(char(soll[i] ^ (i < gegeben.size() ? gegeben[i] : 0)));
    return unterschied == 0;
}

void Liveserver::anfrage(QTcpSocket* s) {
    if (s->property("beantwortet").toBool()) {
        s->readAll();
        return;
    }
    // Looked at without taking it: a WebSocket handshake goes on whole.
    const QByteArray kopf = s->peek(KopfGrenze + 1);
    const qsizetype ende = kopf.indexOf("\r\n\r\n");
    if (ende < 0) {
        if (kopf.size() > KopfGrenze) antworten(s, 431, "text/plain; charset=utf-8", "request too large\n");
        return;
    }
    const QList<QByteArray> zeilen = kopf.left(ende).split('\n');
    const QList<QByteArray> teile = zeilen.value(0).trimmed().split(' ');
    if (teile.size() != 3 || !teile[2].startsWith("HTTP/1.")) {
        antworten(s, 400, "text/plain; charset=utf-8", "bad request\n");
        return;
    }
    QByteArray upgrade, autorisierung, herkunft, host, verbindung, schlüssel, version;
    for (qsizetype i = 1; i < zeilen.size(); ++i) {
        const qsizetype d = zeilen[i].indexOf(':');
        if (d < 0) continue;
        const QByteArray name = zeilen[i].left(d).trimmed().toLower();
        const QByteArray wert = zeilen[i].mid(d + 1).trimmed();
        if (name == "upgrade") upgrade = wert.toLower();
        else if (name == "authorization") autorisierung = wert;
        else if (name == "origin") herkunft = wert.toLower();
        else if (name == "host") host = wert.toLower();
        else if (name == "connection") verbindung = wert.toLower();
        else if (name == "sec-websocket-key") schlüssel = wert;
        else if (name == "sec-websocket-version") version = wert;
    }
    const QByteArray& methode = teile[0];
    const QByteArray& ziel = teile[1];
    const QByteArray pfad = ziel.left(ziel.indexOf('?') < 0 ? ziel.size() : ziel.indexOf('?'));
    if (methode != "GET") {
        antworten(s, 405, "text/plain; charset=utf-8", "read-only: GET only\n", "Allow: GET\r\n");
        return;
    }
    const bool geschützt = pfad == "/" || pfad == "/index.html" || pfad == "/api/latest" || pfad == "/ws";
    if (geschützt && !tokenGut(ziel, autorisierung)) {
        antworten(s, 401, "text/plain; charset=utf-8", "a token is needed: ?token=...\n");
        return;
    }
    if (pfad == "/ws" && upgrade == "websocket") {
        // Only the station's own page: a page of another site that a browser
        // on the station shows would otherwise read the readings (a program
        // that is no browser sends no Origin).
        if (!herkunft.isEmpty() && herkunft != "http://" + host && herkunft != "https://" + host) {
            antworten(s, 403, "text/plain; charset=utf-8", "only this station's own page may open its live view\n");
            return;
        }
        // The handshake checked here, so that every answer is this server's
        // own, with its headers.
        bool upgradeGenannt = false;
        for (const QByteArray& teil : verbindung.split(',')) upgradeGenannt |= teil.trimmed() == "upgrade";
        if (version != "13") {
            antworten(s, 426, "text/plain; charset=utf-8", "WebSocket version 13 only\n", "Sec-WebSocket-Version: 13\r\n");
            return;
        }
        if (teile[2] != "HTTP/1.1" || host.isEmpty() || schlüssel.isEmpty() || !upgradeGenannt) {
            antworten(s, 400, "text/plain; charset=utf-8", "bad WebSocket handshake\n");
            return;
        }
        if (handschlag_.size() + beobachter_.size() >= e_.höchstensClients) {
            antworten(s, 503, "text/plain; charset=utf-8", "too many viewers\n");
            return;
        }
        s->setProperty("websocket", true);
        // The WebSocket owns the connection from here on and ends it.
        disconnect(s, &QTcpSocket::readyRead, this, nullptr);
        disconnect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        // What a viewer sends waits in no more than this: its frames may be
        // of 1 KiB at most.
        s->setReadBufferSize(64 * 1024);
        // Counted as a viewer once the handshake is through; a handshake
        // that fails ends the connection.
        http_.remove(s);
        handschlag_.insert(s);
        connect(s, &QTcpSocket::disconnected, this, [this, s] {
            if (handschlag_.remove(s)) zählen();
        });
        angehört(s);
        ws_->handleConnection(s);
        return;
    }
    s->read(ende + 4);
    if (pfad == "/" || pfad == "/index.html")
        antworten(s, 200, "text/html; charset=utf-8", Ressource("index.html"));
    else if (pfad == "/live.js")
        antworten(s, 200, "text/javascript; charset=utf-8", Ressource("live.js"));
    else if (pfad == "/live.css")
        antworten(s, 200, "text/css; charset=utf-8", Ressource("live.css"));
    else if (pfad == "/api/latest")
        antworten(s, 200, "application/json", neuesteJson());
    else
        antworten(s, 404, "text/plain; charset=utf-8", "not found\n");
}

void Liveserver::antworten(QTcpSocket* s, int code, const QByteArray& typ, const QByteArray& inhalt, const QByteArray& weitere) {
    if (s->property("beantwortet").toBool()) return;
    s->setProperty("beantwortet", true);
    s->write("HTTP/1.1 " + Status(code) + "\r\nContent-Type: " + typ + "\r\nContent-Length: " + QByteArray::number(inhalt.size()) +
             "\r\n" + Sicherheitskopf + weitere + "Connection: close\r\n\r\n" + inhalt);
    s->disconnectFromHost();
    angehört(s);
}

QByteArray Liveserver::neuesteJson() const {
    const Livedaten::Stand st = daten_.stand();
    QJsonObject o;
    o.insert(QStringLiteral("station"), e_.station);
    o.insert(QStringLiteral("lang"), QLatin1String(Sprachen[std::clamp(sprache_.loadRelaxed(), 0, 4)]));
    static const char* const zustände[] = {"starting", "measuring", "waiting", "stopped"};
    o.insert(QStringLiteral("state"), QLatin1String(zustände[int(st.zustand)]));
    QJsonArray geräte;
    MqttNutzlast nutzlast;
    QString letzte;
    for (const Geräteangaben& g : st.geräte) {
        QJsonObject d = QJsonDocument::fromJson(MqttNutzlast::info(g)).object();
        // The page's scale and threshold.
        if (g.slot >= 1 && g.slot <= 2) {
            const Livedaten::Anzeige& a = st.anzeige[size_t(g.slot - 1)];
            d.insert(QStringLiteral("low"), a.unten);
            d.insert(QStringLiteral("high"), a.oben);
            d.insert(QStringLiteral("threshold"), a.schwelle ? QJsonValue(*a.schwelle) : QJsonValue());
        }
        if (g.slot >= 1 && g.slot <= 2 && st.letzte[size_t(g.slot - 1)]) {
            const QJsonObject a = QJsonDocument::fromJson(nutzlast.ablesung(*st.letzte[size_t(g.slot - 1)]).toByteArray()).object();
            d.insert(QStringLiteral("reading"), a);
            letzte = std::max(letzte, a.value(QStringLiteral("time")).toString());
        }
        geräte.append(d);
    }
    o.insert(QStringLiteral("devices"), geräte);
    o.insert(QStringLiteral("last"), letzte.isEmpty() ? QJsonValue() : QJsonValue(letzte));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// {"1":[[ms,value],...],"2":[...]}: the trend points after reading count nach.
QByteArray Liveserver::trendJson(qint64 nach, qint64& bis) const {
    QByteArray j = "{";
    bis = nach;
    for (int g = 1; g <= 2; ++g) {
        const std::vector<Livedaten::Punkt> punkte = daten_.punkte(g, nach);
        if (g == 2) j += ',';
        j += "\"" + QByteArray::number(g) + "\":[";
        bool erster = true;
        for (const Livedaten::Punkt& p : punkte) {
            if (!erster) j += ',';
            erster = false;
            const float v = p.ablesung.satz.temperatur;
            const bool zahl = p.ablesung.code[0] == 0 && IstTemperatur(v);
            j += '[' + QByteArray::number(Epoche(p.ablesung)) + ',' + (zahl ? QByteArray::number(double(v), 'f', 1) : "null") + ']';
            bis = std::max(bis, p.nummer);
        }
        j += ']';
    }
    return j + '}';
}

void Liveserver::neuerBeobachter() {
    while (QWebSocket* w = ws_->nextPendingConnection()) {
        // The connection it came of, known by the viewer's address and port.
        for (QTcpSocket* s : QSet(handschlag_))
            if (s->peerPort() == w->peerPort() && s->peerAddress() == w->peerAddress()) handschlag_.remove(s);
        beobachter_.insert(w);
        zählen();
        // Read-only: a viewer sends nothing but pings and pongs. A data frame
        // ends it, and none may be of size, so that no message it begins
        // can grow in memory.
        w->setMaxAllowedIncomingFrameSize(Eingangsgrenze);
        w->setMaxAllowedIncomingMessageSize(Eingangsgrenze);
        const auto beenden = [w] {
            w->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("a read-only view: viewers send nothing"));
            // One that does not answer the close goes all the same.
            QTimer::singleShot(1000, w, &QWebSocket::abort);
        };
        connect(w, &QWebSocket::textFrameReceived, w, beenden);
        connect(w, &QWebSocket::binaryFrameReceived, w, beenden);
        w->setProperty("wartend", qint64(0));
        connect(w, &QWebSocket::bytesWritten, this, [w](qint64 n) { w->setProperty("wartend", w->property("wartend").toLongLong() - n); });
        connect(w, &QWebSocket::disconnected, this, [this, w] {
            beobachter_.remove(w);
            zählen();
            w->deleteLater();
        });
        qint64 bis = 0;
        senden(w, "{\"type\":\"snapshot\",\"latest\":" + neuesteJson() + ",\"trend\":" + trendJson(0, bis) + '}');
    }
}

void Liveserver::senden(QWebSocket* w, const QByteArray& text) {
    const qint64 wartend = w->property("wartend").toLongLong();
    // A viewer that does not take what it is sent loses its place.
    if (wartend > e_.höchstensWartend) {
        // Taken out of the set before the abort, whose disconnect handler then finds nothing left
        // to remove.
        beobachter_.remove(w);
        zählen();
        w->abort();
        w->deleteLater();
        return;
    }
    w->setProperty("wartend", wartend + text.size());
    w->sendTextMessage(QString::fromUtf8(text));
}

void Liveserver::ticken() {
    const qint64 nummer = daten_.stand().nummer;
    if (beobachter_.isEmpty()) {
        // Without viewers the count just moves on; a later viewer gets the older points with its
        // snapshot.
        gesendetBis_ = nummer;
        return;
    }
    qint64 bis = gesendetBis_;
    const QByteArray punkte = trendJson(gesendetBis_, bis);
    // Sent at each tick even without new points, so that a change of state or language reaches the
    // viewers too.
    const QByteArray text = "{\"type\":\"update\",\"latest\":" + neuesteJson() + ",\"trend\":" + punkte + '}';
    gesendetBis_ = std::max(bis, gesendetBis_);
    // Goes over a copy, because senden() may remove a viewer from the set.
    for (QWebSocket* w : QSet(beobachter_)) senden(w, text);
}

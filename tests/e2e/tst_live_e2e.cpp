// calorvue-cli log --serve: the page as headless Chromium draws it shows the
// file's last reading; the token is required where it is set; nothing but
// GET; fifty viewers and one that never reads cost the measurement nothing.

#include <QtTest>
#include <QTemporaryDir>

#include <QImage>
#include <QRegularExpression>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "LoggerProzess.h"
#include "MqttBroker.h"
#include "MqttLauf.h"
#include "PyrosimProcess.h"
#include "core/base/WorkDir.h"
#include "support/TestEnv.h"

namespace {

// A WebSocket viewer on a raw socket: the handshake, then whatever comes.
int Beobachter(int port, const QByteArray& ziel = "/ws") {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(quint16(port));
    if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return -1;
    const QByteArray hand = "GET " + ziel + " HTTP/1.1\r\nHost: localhost\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                            "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
    [[maybe_unused]] const auto n = ::write(s, hand.constData(), size_t(hand.size()));
    ::fcntl(s, F_SETFL, O_NONBLOCK);
    return s;
}

// The handshake's answer, waited for (a loaded machine answers late).
QByteArray Antwort(int s, int ms = 10000) {
    QByteArray alles;
    char puffer[65536];
    QElapsedTimer uhr;
    uhr.start();
    while (!alles.contains("\r\n\r\n") && uhr.elapsed() < ms) {
        pollfd p{s, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        const ssize_t r = ::read(s, puffer, sizeof puffer);
        if (r <= 0) break;
        alles.append(puffer, r);
    }
    return alles;
}

// A connection to the view from a loopback address of the test's choice
// (127.0.0.2 is another client than 127.0.0.1), blocking.
int Verbindung(int port, const char* von = "127.0.0.1") {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in quelle{};
    quelle.sin_family = AF_INET;
    ::inet_pton(AF_INET, von, &quelle.sin_addr);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(quint16(port));
    if (::bind(s, reinterpret_cast<sockaddr*>(&quelle), sizeof quelle) != 0 ||
        ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(s);
        return -1;
    }
    return s;
}

bool Senden(int s, const QByteArray& daten) {
    return ::send(s, daten.constData(), size_t(daten.size()), MSG_NOSIGNAL) == ssize_t(daten.size());
}

// A WebSocket handshake with the headers given after the request line.
QByteArray Handschlag(const QByteArray& ziel, const QByteArray& köpfe) {
    return "GET " + ziel + " HTTP/1.1\r\n" + köpfe + "\r\n";
}
const QByteArray Üblich = "Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                          "Sec-WebSocket-Version: 13\r\n";

// A masked client frame (mask 0: the payload as it stands).
QByteArray Rahmen(bool fertig, int art, qint64 länge) {
    QByteArray r;
    r += char((fertig ? 0x80 : 0) | art);
    if (länge < 126) {
        r += char(0x80 | länge);
    } else {
        r += char(0x80 | 127);
        for (int k = 7; k >= 0; --k) r += char((länge >> (8 * k)) & 0xff);
    }
    r += QByteArray(4, '\0');
    return r + QByteArray(länge, 'x');
}

QByteArray Lesen(int s) {
    QByteArray alles;
    char puffer[65536];
    ssize_t r;
    while ((r = ::read(s, puffer, sizeof puffer)) > 0) alles.append(puffer, r);
    return alles;
}

// The page as Chromium has drawn it after three seconds, or its picture.
// A profile of its own and none of the browser's background services: the
// start costs a fifth less, and nothing but the page is asked for.
QByteArray Chromium(const QStringList& weitere, const QString& url) {
    QTemporaryDir profil;
    QProcess p;
    p.start(QStringLiteral("chromium"),
            QStringList{QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                        QStringLiteral("--hide-scrollbars"), QStringLiteral("--virtual-time-budget=3000"),
                        QStringLiteral("--user-data-dir=") + profil.path(), QStringLiteral("--no-first-run"),
                        QStringLiteral("--disable-extensions"), QStringLiteral("--disable-background-networking"),
                        QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
                        QStringLiteral("--disable-default-apps"),
                        QStringLiteral("--disable-features=Translate,MediaRouter,OptimizationHints")} +
                weitere + QStringList{url});
    p.waitForFinished(60000);
    return p.readAllStandardOutput();
}

long ResidentKiB(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& zeile : status.readAll().split('\n'))
        if (zeile.startsWith("VmRSS:")) return zeile.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

QString Inhalt(const QByteArray& dom, const QString& muster) {
    return QRegularExpression(muster).match(QString::fromUtf8(dom)).captured(1);
}

}  // namespace

class TstLiveE2E : public QObject {
    Q_OBJECT
private slots:
    // The page in a real browser shows what the file holds last, the state
    // and the station, in the program's language; its pictures at phone and
    // desktop size go into the gallery.
    void seiteImBrowser() {
        TestEnv env(TestEnv::Zeit::Echt);
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("--temp"), QStringLiteral("constant:1234.5"),
                                              QStringLiteral("COM1=52@00:19200")}));
        Konfiguration(env, QStringLiteral("00:00.20"), QStringLiteral("00"), QStringLiteral("19200"));
        const int port = FreierPort();
        Logger log({QStringLiteral("--serve"), QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("--mqtt"),
                    QStringLiteral("mqtt://127.0.0.1:%1/werk").arg(FreierPort()), QStringLiteral("--station"),
                    QStringLiteral("ofen7")});
        QVERIFY(log.zeilen(3));
        const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(port);
        // Chromium's virtual time does not wait for the WebSocket: on a busy
        // machine the page may be taken before its first update came, so it
        // is opened again, as a person would reload it.
        QByteArray dom;
        for (int versuch = 0; versuch < 4 && !dom.contains("<canvas width="); ++versuch)
            dom = Chromium({QStringLiteral("--dump-dom")}, url);
        QCOMPARE(Inhalt(dom, QStringLiteral("id=\"station\">([^<]*)<")), QStringLiteral("ofen7"));
        QCOMPARE(Inhalt(dom, QStringLiteral("id=\"state\"[^>]*>([^<]*)<")), QStringLiteral("measuring"));
        QCOMPARE(Inhalt(dom, QStringLiteral("class=\"digits value\"[^>]*>([^<]*)<")), QStringLiteral("1234.5°C"));
        QVERIFY2(dom.contains("Device #1: PY 3"), dom.constData());
        // The trend was drawn from the WebSocket's points.
        QVERIFY(dom.contains("<canvas width="));
        const QString zeit = Inhalt(dom, QStringLiteral("data-time=\"([^\"]*)\""));
        const QDir galerie(QStringLiteral(GALLERY_DIR));
        QDir().mkpath(galerie.path());
        for (const auto& [name, größe] : {std::pair{"live-view-phone", "390,844"}, std::pair{"live-view-desktop", "1280,800"}}) {
            const QString datei = galerie.filePath(QLatin1String(name) + QStringLiteral(".png"));
            QFile::remove(datei);
            Chromium({QStringLiteral("--window-size=%1").arg(QLatin1String(größe)), QStringLiteral("--screenshot=%1").arg(datei)}, url);
            QVERIFY2(QFileInfo(datei).size() > 5000, name);
        }
        log.prozess.terminate();
        QCOMPARE(log.ende(), 0);
        // What the page showed is a reading of the file.
        const QList<QList<QByteArray>> datei = DateiZeilen();
        QVERIFY(!datei.isEmpty());
        bool gefunden = false;
        for (const QList<QByteArray>& z : datei) gefunden |= z[0] == zeit.toLatin1() && z[2] == "1234.5";
        QVERIFY2(gefunden, qPrintable(zeit));
    }

    // For a control room: the trend on the scale of the trend window's graph
    // limits (1000 to 1300 here, though the readings stay at 1234.5), the
    // threshold drawn where it lies on that scale, the value above it in the
    // alarm colour, and the station's clock times under the trend, as
    // Chromium draws the page.
    void kontrollraum() {
        TestEnv env(TestEnv::Zeit::Echt);
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("--temp"), QStringLiteral("constant:1234.5"),
                                              QStringLiteral("COM1=52@00:19200")}));
        QStringList zeilen = StandardKonfigZeilen();
        zeilen[1] = QStringLiteral("00:00.20");
        zeilen[9] = QStringLiteral("1000");
        zeilen[10] = QStringLiteral("1300");
        {
            QFile datei(workdir::datei(workdir::KonfigDatei));
            QVERIFY(datei.open(QIODevice::WriteOnly));
            datei.write(KonfigText(zeilen));
        }
        const int port = FreierPort();
        {
            // A threshold that is no temperature, or without the view: refused.
            Logger falsch({QStringLiteral("--serve"), QString::number(port), QStringLiteral("--serve-threshold"), QStringLiteral("heiß")});
            QCOMPARE(falsch.ende(), 2);
            QVERIFY2(falsch.fehler.contains("--serve-threshold needs a temperature"), falsch.fehler.constData());
            Logger ohne({QStringLiteral("--serve-threshold"), QStringLiteral("1200")});
            QCOMPARE(ohne.ende(), 2);
            QVERIFY2(ohne.fehler.contains("--serve-threshold goes with --serve"), ohne.fehler.constData());
        }
        Logger log({QStringLiteral("--serve"), QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("--serve-threshold"),
                    QStringLiteral("1200")});
        // Three seconds of readings: a line of the trend to find in the picture.
        QVERIFY(log.zeilen(15));
        const QByteArray json = Http(port, "GET /api/latest HTTP/1.1\r\n\r\n");
        QVERIFY2(json.contains("\"low\":1000") && json.contains("\"high\":1300") && json.contains("\"threshold\":1200"),
                 json.constData());
        const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(port);
        QByteArray dom;
        for (int versuch = 0; versuch < 4 && !dom.contains("aria-label=\"Trend"); ++versuch)
            dom = Chromium({QStringLiteral("--dump-dom")}, url);
        QCOMPARE(Inhalt(dom, QStringLiteral("class=\"digits value alarm\"[^>]*>([^<]*)<")), QStringLiteral("1234.5°C"));
        QVERIFY2(Inhalt(dom, QStringLiteral("aria-label=\"([^\"]*)\"")).endsWith(QStringLiteral(", scale 1000 to 1300 °C, threshold 1200 °C")),
                 dom.constData());
        // The clock times under the trend: whole steps, rising, in the
        // station's time of the readings.
        QStringList marken;
        static const QRegularExpression marke(QStringLiteral("<span style=\"left: [0-9.]+%;\">(\\d\\d:\\d\\d(?::\\d\\d)?)</span>"));
        for (auto it = marke.globalMatch(QString::fromUtf8(Inhalt(dom, QStringLiteral("class=\"timeaxis\">(.*?)</div>")).toUtf8()));
             it.hasNext();)
            marken << it.next().captured(1);
        QVERIFY2(marken.size() >= 3, dom.constData());
        QStringList geordnet = marken;
        geordnet.sort();
        QCOMPARE(marken, geordnet);
        // The last lies within the minute before the last reading.
        const QString zeit = Inhalt(dom, QStringLiteral("data-time=\"([^\"]*)\""));
        const QTime letzte = QTime::fromString(marken.last(), marken.last().size() == 8 ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
        const int vorher = (letzte.secsTo(QTime::fromString(zeit.mid(11, 8), QStringLiteral("HH:mm:ss"))) + 86400) % 86400;
        QVERIFY2(letzte.isValid() && vorher <= 61, qPrintable(marken.join(u' ') + u' ' + zeit));

        // The picture: within the graph's frame the threshold line lies a
        // third down (1200 on 1000 to 1300) and the readings' line at 1234.5.
        const QString datei = QDir(QStringLiteral(GALLERY_DIR)).filePath(QStringLiteral("live-view-control-room.png"));
        QDir().mkpath(QStringLiteral(GALLERY_DIR));
        QFile::remove(datei);
        Chromium({QStringLiteral("--window-size=1280,800"), QStringLiteral("--screenshot=%1").arg(datei)}, url);
        const QImage bild(datei);
        QVERIFY(!bild.isNull());
        auto zählen = [&bild](int y, int x0, int x1, auto passt) {
            int n = 0;
            for (int x = x0; x < x1; ++x) n += passt(bild.pixel(x, y));
            return n;
        };
        // The canvas: the rows that are mostly white.
        int weißOben = -1, weißUnten = -1;
        for (int y = 0; y < bild.height(); ++y)
            if (zählen(y, 0, bild.width(), [](QRgb p) { return p == qRgb(255, 255, 255); }) > bild.width() / 2) {
                if (weißOben < 0) weißOben = y;
                weißUnten = y;
            }
        QVERIFY2(weißOben > 0 && weißUnten - weißOben > 100, qPrintable(QStringLiteral("%1 %2").arg(weißOben).arg(weißUnten)));
        // The frame: grey rows across most of it, inside the canvas.
        int rahmenOben = -1, rahmenUnten = -1, schwelle = -1, kurve = -1;
        for (int y = weißOben; y <= weißUnten; ++y) {
            if (zählen(y, 0, bild.width(), [](QRgb p) { return p == qRgb(128, 128, 128); }) > bild.width() * 3 / 4) {
                if (rahmenOben < 0) rahmenOben = y;
                rahmenUnten = y;
            }
            if (schwelle < 0 && zählen(y, 0, bild.width(), [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; }) > bild.width() * 3 / 4)
                schwelle = y + 1;  // the middle of the three rows
            if (kurve < 0 && zählen(y, 0, bild.width(), [](QRgb p) { return qRed(p) < 100 && qGreen(p) < 100 && qBlue(p) < 100; }) > 25)
                kurve = y;
        }
        QVERIFY2(rahmenOben > weißOben && rahmenUnten > rahmenOben + 100 && schwelle > 0 && kurve > 0,
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(rahmenOben).arg(rahmenUnten).arg(schwelle).arg(kurve)));
        const double höhe = rahmenUnten - rahmenOben;
        QVERIFY2(std::abs((schwelle - rahmenOben) / höhe - 100.0 / 300) < 0.02, qPrintable(QString::number((schwelle - rahmenOben) / höhe)));
        QVERIFY2(std::abs((kurve - rahmenOben) / höhe - 65.5 / 300) < 0.02, qPrintable(QString::number((kurve - rahmenOben) / höhe)));
        log.prozess.terminate();
        QCOMPARE(log.ende(), 0);
    }

    // With a token only who has it sees the readings (the page, the JSON and
    // the WebSocket); script and style are no secret. Nothing but GET.
    void tokenUndNurLesen() {
        TestEnv env(TestEnv::Zeit::Echt);
        QTemporaryDir geheim;
        const QString tokendatei = geheim.filePath(QStringLiteral("token"));
        {
            QFile f(tokendatei);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("s3cret-token\n");
        }
        QFile(tokendatei).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        const int port = FreierPort();
        {
            // Readable by the group: refused before anything starts.
            Logger log({QStringLiteral("--serve"), QString::number(port), QStringLiteral("--serve-token-file"), tokendatei});
            QCOMPARE(log.ende(), 2);
            QVERIFY2(log.fehler.contains("may be read by others"), log.fehler.constData());
        }
        QFile(tokendatei).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("COM1=52@00:19200")}));
        Konfiguration(env, QStringLiteral("00:00.20"), QStringLiteral("00"), QStringLiteral("19200"));
        Logger log({QStringLiteral("--serve"), QString::number(port), QStringLiteral("--serve-token-file"), tokendatei});
        QVERIFY(log.zeilen(2));
        QVERIFY(!log.fehler.contains("s3cret"));
        struct Fall {
            QByteArray anfrage;
            QByteArray status;
        };
        const Fall fälle[] = {
            {"GET / HTTP/1.1\r\n\r\n", "401"},
            {"GET /api/latest HTTP/1.1\r\n\r\n", "401"},
            {"GET /api/latest?token=falsch HTTP/1.1\r\n\r\n", "401"},
            {"GET /ws HTTP/1.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
             "Sec-WebSocket-Version: 13\r\n\r\n", "401"},
            {"GET /?token=s3cret-token HTTP/1.1\r\n\r\n", "200"},
            {"GET /api/latest HTTP/1.1\r\nAuthorization: Bearer s3cret-token\r\n\r\n", "200"},
            {"GET /live.js HTTP/1.1\r\n\r\n", "200"},
            {"POST /api/latest?token=s3cret-token HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}", "405"},
            {"PUT / HTTP/1.1\r\n\r\n", "405"},
            {"DELETE /api/latest HTTP/1.1\r\n\r\n", "405"},
            {"GET /../../etc/passwd HTTP/1.1\r\n\r\n", "404"},
            {"GET / HTTP/1.1\r\n" + QByteArray(9000, 'x') + "\r\n\r\n", "431"},
        };
        for (const Fall& f : fälle) {
            const QByteArray antwort = Http(port, f.anfrage);
            QVERIFY2(antwort.startsWith("HTTP/1.1 " + f.status), qPrintable(f.anfrage.left(60) + " -> " + antwort.left(40)));
            QVERIFY2(antwort.contains("Content-Security-Policy: default-src 'none'"), antwort.left(200).constData());
        }
        QVERIFY(Http(port, "PUT / HTTP/1.1\r\n\r\n").contains("Allow: GET"));
        const QByteArray json = Http(port, "GET /api/latest?token=s3cret-token HTTP/1.1\r\n\r\n");
        QVERIFY2(json.contains("\"temperature\":850"), json.constData());
        log.prozess.terminate();
        QCOMPARE(log.ende(), 0);
    }

    // Fifty viewers, and one that takes nothing it is sent: the readings per
    // second stay as they are without them, and every viewer gets updates.
    void fuenfzigBeobachter() {
        TestEnv env(TestEnv::Zeit::Echt);
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("COM1=52@00:19200")}));
        Konfiguration(env, QStringLiteral("00:00.05"), QStringLiteral("00"), QStringLiteral("19200"));
        const int port = FreierPort();
        Logger log({QStringLiteral("--serve"), QString::number(port)});
        QVERIFY(log.zeilen(10));
        const auto rate = [&] {
            log.zeilen(0, 0);
            const qint64 vorher = log.aus.count('\n');
            QElapsedTimer uhr;
            uhr.start();
            QTest::qWait(2000);
            log.zeilen(int(vorher) + 1000, 0);
            return double(log.aus.count('\n') - vorher) / (uhr.elapsed() / 1000.0);
        };
        const double ohne = rate();
        std::vector<int> viele;
        for (int k = 0; k < 50; ++k) viele.push_back(Beobachter(port));
        const int stumm = Beobachter(port);
        QVERIFY(stumm >= 0);
        const double mit = rate();
        QVERIFY2(mit >= 0.9 * ohne, qPrintable(QStringLiteral("%1 against %2 readings/s").arg(mit).arg(ohne)));
        for (int s : viele) {
            QByteArray daten = Antwort(s);
            daten += Lesen(s);
            QVERIFY2(daten.startsWith("HTTP/1.1 101"), daten.left(60).constData());
            QVERIFY(daten.count("\"type\":\"update\"") >= 4);
            ::close(s);
        }
        ::close(stumm);
        log.prozess.terminate();
        QCOMPARE(log.ende(), 0);
    }

    // A viewer sends nothing: one that begins a message without end (frames
    // of 64 KiB that never finish it, up to 64 MiB) is closed at its first
    // frame, and the logger's memory does not follow what it sends.
    void besucherSendetNichts() {
        TestEnv env(TestEnv::Zeit::Echt);
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("COM1=52@00:19200")}));
        Konfiguration(env, QStringLiteral("00:00.05"), QStringLiteral("00"), QStringLiteral("19200"));
        const int port = FreierPort();
        Logger log({QStringLiteral("--serve"), QString::number(port), QStringLiteral("--quiet")});
        QTRY_VERIFY_WITH_TIMEOUT(Get(port, "/api/latest").contains("\"state\":\"measuring\""), 20000);
        const long vorher = ResidentKiB(log.prozess.processId());
        const int s = Verbindung(port);
        QVERIFY(Senden(s, Handschlag("/ws", "Host: 127.0.0.1:" + QByteArray::number(port) + "\r\n" + Üblich)));
        QVERIFY(Antwort(s).startsWith("HTTP/1.1 101"));
        qint64 gesendet = 0;
        // Up to 64 MiB, as long as the view takes them.
        for (int k = 0; k < 1024 && Senden(s, Rahmen(false, k == 0 ? 1 : 0, 65536)); ++k) gesendet += 65536;
        // The server's close frame (0x88), or the end of the connection.
        QElapsedTimer uhr;
        uhr.start();
        bool geschlossen = false;
        char puffer[65536];
        while (!geschlossen && uhr.elapsed() < 5000) {
            pollfd p{s, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            const ssize_t r = ::read(s, puffer, sizeof puffer);
            geschlossen = r <= 0 || QByteArray(puffer, int(r)).contains(char(0x88));
        }
        ::close(s);
        QVERIFY2(geschlossen, qPrintable(QStringLiteral("%1 bytes sent, still open").arg(gesendet)));
        // What the system's buffers took before the view closed, no more.
        QVERIFY2(gesendet < 32 << 20, qPrintable(QStringLiteral("%1 bytes taken").arg(gesendet)));
        const long nachher = ResidentKiB(log.prozess.processId());
        QVERIFY2(nachher - vorher < 16384, qPrintable(QStringLiteral("%1 KiB before, %2 KiB after").arg(vorher).arg(nachher)));
        QVERIFY(Get(port, "/api/latest").contains("\"state\":\"measuring\""));
        log.prozess.terminate();
        QCOMPARE(log.ende(), 0);
    }

    // The WebSocket opens for the station's own page only, and every answer
    // to a handshake is this server's own, with its headers; the token in
    // the header counts whatever the case of its scheme.
    void nurDieEigeneSeite() {
        TestEnv env(TestEnv::Zeit::Echt);
        QTemporaryDir geheim;
        const QString tokendatei = geheim.filePath(QStringLiteral("token"));
        {
            QFile f(tokendatei);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("s3cret\n");
        }
        QFile(tokendatei).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("COM1=52@00:19200")}));
        Konfiguration(env, QStringLiteral("00:00.20"), QStringLiteral("00"), QStringLiteral("19200"));
        const int port = FreierPort();
        Logger log({QStringLiteral("--serve"), QString::number(port), QStringLiteral("--serve-token-file"), tokendatei,
                    QStringLiteral("--quiet")});
        QTRY_VERIFY_WITH_TIMEOUT(Get(port, "/api/latest?token=s3cret").contains("\"state\":\"measuring\""), 20000);
        const QByteArray host = "Host: 127.0.0.1:" + QByteArray::number(port) + "\r\n";
        const QByteArray mitToken = "/ws?token=s3cret";
        struct Fall {
            QByteArray anfrage, status;
        };
        const Fall fälle[] = {
            {Handschlag(mitToken, host + Üblich), "101"},
            {Handschlag(mitToken, host + "Origin: http://127.0.0.1:" + QByteArray::number(port) + "\r\n" + Üblich), "101"},
            {Handschlag(mitToken, "Host: Station.local:8080\r\nOrigin: http://station.local:8080\r\n" + Üblich), "101"},
            {Handschlag(mitToken, host + "Origin: http://evil.example\r\n" + Üblich), "403"},
            {Handschlag(mitToken, host + "Origin: null\r\n" + Üblich), "403"},
            {Handschlag(mitToken, host + "Origin: http://127.0.0.1:1\r\n" + Üblich), "403"},
            // The page's origin is no token.
            {Handschlag("/ws", host + "Origin: http://127.0.0.1:" + QByteArray::number(port) + "\r\n" + Üblich), "401"},
            {Handschlag(mitToken, host + QByteArray(Üblich).replace("Version: 13", "Version: 8")), "426"},
            {Handschlag(mitToken, host + QByteArray(Üblich).replace("Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n", "")), "400"},
            {Handschlag(mitToken, QByteArray(Üblich)), "400"},
            {"GET /api/latest HTTP/1.1\r\n" + host + "Authorization: bearer s3cret\r\n\r\n", "200"},
            {"GET /api/latest HTTP/1.1\r\n" + host + "Authorization: BEARER   s3cret\r\n\r\n", "200"},
            {"GET /api/latest HTTP/1.1\r\n" + host + "Authorization: Basic s3cret\r\n\r\n", "401"},
        };
        for (const Fall& f : fälle) {
            const int s = Verbindung(port);
            QVERIFY(Senden(s, f.anfrage));
            const QByteArray antwort = Antwort(s);
            ::close(s);
            QVERIFY2(antwort.startsWith("HTTP/1.1 " + f.status), qPrintable(f.anfrage.left(120) + " -> " + antwort.left(60)));
            if (f.status == "101") continue;
            for (const char* kopf : {"Content-Security-Policy: default-src 'none'", "X-Content-Type-Options: nosniff",
                                     "Cache-Control: no-store"})
                QVERIFY2(antwort.contains(kopf), qPrintable(f.anfrage.left(120) + " -> " + antwort));
            if (f.status == "426") QVERIFY(antwort.contains("Sec-WebSocket-Version: 13\r\n"));
        }
        log.prozess.terminate();
        QCOMPARE(log.ende(), 0);
    }

    // One client that keeps seventy requests open and unfinished, opening
    // them again as they go, shuts no one out: token holders from another
    // address are let in every time.
    void halboffeneSperrenNiemandenAus() {
        TestEnv env(TestEnv::Zeit::Echt);
        QTemporaryDir geheim;
        const QString tokendatei = geheim.filePath(QStringLiteral("token"));
        {
            QFile f(tokendatei);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("s3cret\n");
        }
        QFile(tokendatei).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("COM1=52@00:19200")}));
        Konfiguration(env, QStringLiteral("00:00.20"), QStringLiteral("00"), QStringLiteral("19200"));
        const int port = FreierPort();
        Logger log({QStringLiteral("--serve"), QString::number(port), QStringLiteral("--serve-token-file"), tokendatei,
                    QStringLiteral("--quiet")});
        QTRY_VERIFY_WITH_TIMEOUT(Get(port, "/api/latest?token=s3cret").contains("\"state\":\"measuring\""), 20000);
        std::vector<int> halbe(70, -1);
        const auto auffüllen = [&] {
            for (int& s : halbe) {
                if (s >= 0) {
                    pollfd p{s, POLLIN, 0};
                    // Answered or closed by the server: opened again.
                    if (::poll(&p, 1, 0) == 0) continue;
                    ::close(s);
                }
                s = Verbindung(port);
                if (s >= 0) Senden(s, "GET /ws HTTP/1.1\r\nHost: 127.0.0.1\r\n");
            }
        };
        auffüllen();
        int eingelassen = 0, versuche = 0;
        QElapsedTimer uhr;
        uhr.start();
        while (uhr.elapsed() < 7000) {
            auffüllen();
            const int s = Verbindung(port, "127.0.0.2");
            QVERIFY(s >= 0);
            QVERIFY(Senden(s, Handschlag("/ws?token=s3cret", "Host: 127.0.0.1:" + QByteArray::number(port) + "\r\n" + Üblich)));
            const QByteArray antwort = Antwort(s, 5000);
            ::close(s);
            ++versuche;
            eingelassen += antwort.startsWith("HTTP/1.1 101");
            QTest::qWait(300);
        }
        for (int s : halbe)
            if (s >= 0) ::close(s);
        QVERIFY(versuche >= 10);
        QCOMPARE(eingelassen, versuche);
        log.prozess.terminate();
        QCOMPARE(log.ende(), 0);
    }

    // No more than 64 viewers at a time, the others told so; viewers that
    // come and go leave nothing behind in the logger.
    void beobachterKommenUndGehen() {
        TestEnv env(TestEnv::Zeit::Echt);
        PyrosimProcess sim;
        QVERIFY(sim.starten(workdir::pfad(), {QStringLiteral("COM1=52@00:19200")}));
        Konfiguration(env, QStringLiteral("00:00.05"), QStringLiteral("00"), QStringLiteral("19200"));
        const int port = FreierPort();
        Logger log({QStringLiteral("--serve"), QString::number(port), QStringLiteral("--quiet")});
        QTRY_VERIFY_WITH_TIMEOUT(Get(port, "/api/latest").contains("\"state\":\"measuring\""), 20000);
        std::vector<int> viele;
        for (int k = 0; k < 70; ++k) viele.push_back(Beobachter(port));
        // All seventy stay while the answers are read: one that left would
        // free its place for another still waiting to be taken.
        int angenommen = 0, abgewiesen = 0;
        for (int s : viele) {
            const QByteArray daten = Antwort(s);
            angenommen += daten.startsWith("HTTP/1.1 101");
            abgewiesen += daten.startsWith("HTTP/1.1 503");
        }
        for (int s : viele) ::close(s);
        QCOMPARE(angenommen, 64);
        QCOMPARE(abgewiesen, 6);
        // The server lets them go before the next fifty come.
        QTest::qWait(1000);
        long nachFünf = 0;
        for (int runde = 1; runde <= 15; ++runde) {
            viele.clear();
            for (int k = 0; k < 50; ++k) viele.push_back(Beobachter(port));
            for (int s : viele) {
                const QByteArray daten = Antwort(s);
                QVERIFY2(daten.startsWith("HTTP/1.1 101"), qPrintable(QStringLiteral("round %1: ").arg(runde) + QString::fromLatin1(daten.left(40))));
                ::close(s);
            }
            // The server lets them go before the next fifty come.
            QTest::qWait(300);
            if (runde == 5) nachFünf = ResidentKiB(log.prozess.processId());
        }
        const long amEnde = ResidentKiB(log.prozess.processId());
#ifndef __SANITIZE_ADDRESS__
        // (AddressSanitizer's quarantine keeps what is freed: there it would
        // measure the quarantine.)
        QVERIFY2(amEnde <= nachFünf * 11 / 10, qPrintable(QStringLiteral("%1 KiB after 5 rounds, %2 KiB after 15").arg(nachFünf).arg(amEnde)));
#else
        Q_UNUSED(amEnde);
        Q_UNUSED(nachFünf);
#endif
        // All of them gone, every place is free again.
        QTRY_VERIFY_WITH_TIMEOUT(Get(port, "/api/latest").startsWith("HTTP/1.1 200"), 5000);
        log.prozess.terminate();
        QCOMPARE(log.ende(), 0);
    }
};

QTEST_GUILESS_MAIN(TstLiveE2E)
#include "tst_live_e2e.moc"

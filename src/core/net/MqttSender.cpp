#include "core/net/MqttSender.h"

#include <QCoreApplication>
#include <QFile>

#include <mosquitto.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <unordered_set>
#include <vector>

#include "core/net/MqttGrund.h"
#include "core/net/Namensaufloesung.h"

namespace {

using Uhr = std::chrono::steady_clock;
using namespace std::chrono_literals;

// How many readings may be with the broker unacknowledged: enough to keep
// the line full, few enough that a reconnect resends little.
constexpr int Fenster = 1000;
// After a batch went out the thread gathers readings this long before the
// next: at interval 0 the cycle, the broker and its subscribers then meet in
// a few large exchanges a second instead of one per reading. A reading that
// comes after a pause still goes at once.
constexpr auto Sammelzeit = 50ms;
constexpr auto ErsteZurückhaltung = 500ms;
constexpr auto LängsteZurückhaltung = 5s;
constexpr auto Verbindungsfrist = 10s;
constexpr int Keepalive = 10;

void Bibliothek() {
    static const int einmal = [] { return mosquitto_lib_init(); }();
    Q_UNUSED(einmal);
}

// Holds back partial segments while a batch is written (true), and sends
// what is held (false). Returns whether the socket took it.
bool Korken(int socket, bool an) {
    const int wert = an ? 1 : 0;
    return socket >= 0 && ::setsockopt(socket, IPPROTO_TCP, TCP_CORK, &wert, sizeof wert) == 0;
}

// What the thread's callbacks tell its loop.
struct Rückmeldung {
    bool verbunden = false;
    bool getrennt = false;
    int connack = -1;
    int offen = 0;   // published at QoS 1, not yet acknowledged
    int bestätigt = 0;
    int statusMid = -1;
    bool statusBestätigt = false;
    std::unordered_set<int> verwaltung;   // status and info: no readings
};

}  // namespace

MqttSender::MqttSender(MqttEinstellung einstellung, QObject* parent)
    : QObject(parent), e_(std::move(einstellung)), statusThema_(MqttStatusThema(e_.adresse.präfix, e_.station)) {
    Bibliothek();
    weckFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    faden_ = std::thread([this] { lauf(); });
}

MqttSender::~MqttSender() {
    {
        std::lock_guard lock(m_);
        stopp_ = true;
    }
    wecken();
    if (faden_.joinable()) faden_.join();
    if (weckFd_ >= 0) ::close(weckFd_);
}

void MqttSender::wecken() {
    const quint64 eins = 1;
    [[maybe_unused]] const auto n = ::write(weckFd_, &eins, sizeof eins);
}

void MqttSender::geräteSetzen(const QList<Geräteangaben>& geräte) {
    {
        std::lock_guard lock(m_);
        geräte_ = geräte;
        geräteNeu_ = true;
    }
    wecken();
}

void MqttSender::ablesung(const Netzablesung& n) {
    qint64 verworfen = 0;
    {
        std::lock_guard lock(m_);
        if (abschluss_) return;
        if (qsizetype(schlange_.size()) >= e_.warteschlange) {
            schlange_.pop_front();
            ++stand_.verworfen;
            if (!verwerfenGemeldet_) {
                verwerfenGemeldet_ = true;
                verworfen = stand_.verworfen;
            }
        }
        schlange_.push_back(n);
    }
    // Only a thread that sleeps for want of readings needs the call.
    if (schläft_.exchange(false)) wecken();
    if (verworfen) emit verworfenGemeldet(verworfen);
}

qint64 MqttSender::abschließen(int ms) {
    std::unique_lock lock(m_);
    abschluss_ = true;
    lock.unlock();
    wecken();
    lock.lock();
    fertig_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return beendet_; });
    if (!beendet_) {
        stopp_ = true;
        lock.unlock();
        wecken();
        if (faden_.joinable()) faden_.join();
        lock.lock();
    }
    return qint64(schlange_.size()) + stand_.wartend;
}

MqttSender::Stand MqttSender::stand() const {
    std::lock_guard lock(m_);
    Stand s = stand_;
    s.wartend += qsizetype(schlange_.size());
    return s;
}

void MqttSender::lauf() {
    // Named, so that top and perf tell it from the measurement.
    pthread_setname_np(pthread_self(), "calorvue-mqtt");
    // The cycle goes first: on a busy machine the readings wait in the queue,
    // not the measurement for the network.
    ::setpriority(PRIO_PROCESS, pid_t(::gettid()), 5);
    const QByteArray kennung =
        QStringLiteral("calorvue-%1-%2").arg(e_.station).arg(QCoreApplication::applicationPid()).left(64).toUtf8();
    mosquitto* m = mosquitto_new(kennung.constData(), true, nullptr);
    Tlsbefund tls;
    Rückmeldung r;
    mosquitto_user_data_set(m, &r);
    // This thread alone drives the client: a publish only queues its packet,
    // and a batch goes out together when the loop below writes.
    mosquitto_threaded_set(m, true);
    // The window below is the limit; the library's own (20) would hold the
    // rest of a batch back until the next round.
    mosquitto_int_option(m, MOSQ_OPT_SEND_MAXIMUM, Fenster + 16);
    mosquitto_int_option(m, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
    mosquitto_will_set(m, statusThema_.constData(), 7, "offline", 1, true);
    const QByteArray benutzer = e_.adresse.benutzer.toUtf8(), passwort = e_.passwort.toUtf8();
    if (!benutzer.isEmpty()) mosquitto_username_pw_set(m, benutzer.constData(), e_.mitPasswort ? passwort.constData() : nullptr);
    mosquitto_connect_callback_set(m, [](mosquitto*, void* obj, int rc) {
        auto* r = static_cast<Rückmeldung*>(obj);
        r->connack = rc;
        r->verbunden = rc == 0;
    });
    mosquitto_disconnect_callback_set(m, [](mosquitto*, void* obj, int) { static_cast<Rückmeldung*>(obj)->getrennt = true; });
    mosquitto_publish_callback_set(m, [](mosquitto*, void* obj, int mid) {
        auto* r = static_cast<Rückmeldung*>(obj);
        if (mid == r->statusMid) r->statusBestätigt = true;
        else if (!r->verwaltung.erase(mid)) ++r->bestätigt;
    });

    QString dauerfehler;
    if (e_.adresse.tls) {
        const QByteArray ca = QFile::encodeName(e_.caDatei);
        const int rc = e_.caDatei.isEmpty() ? mosquitto_tls_set(m, nullptr, "/etc/ssl/certs", nullptr, nullptr, nullptr)
                                            : mosquitto_tls_set(m, ca.constData(), nullptr, nullptr, nullptr, nullptr);
        if (rc != MOSQ_ERR_SUCCESS)
            dauerfehler = QStringLiteral("the CA file %1 cannot be used: %2")
                              .arg(e_.caDatei, QString::fromUtf8(mosquitto_strerror(rc)).chopped(1));
        // The broker's certificate is checked against the CA and its name
        // against the host of the address.
        mosquitto_tls_opts_set(m, 1, nullptr, nullptr);
    }

    // The brokers in turn: one that goes away, or whose every address failed,
    // hands over to the next at once; only a whole round that failed waits.
    const QList<MqttZiel> broker = e_.adresse.ziele();
    qsizetype brokerNr = 0, fehlversuche = 0;
    QByteArray host = broker[0].host.toUtf8();
    std::vector<Netzziel> ziele;
    size_t zielNr = 0;
    QStringList zielGründe;
    bool imVersuch = false;
    Uhr::time_point nächsterVersuch = Uhr::now(), versuchsBeginn;
    auto zurückhaltung = ErsteZurückhaltung;
    QString letzterGrund;
    std::vector<Netzablesung> stapel;
    bool verkorkt = false;
    const QByteArray ablesungsThema[2] = {MqttGerätThema(e_.adresse.präfix, e_.station, 1, "reading"),
                                          MqttGerätThema(e_.adresse.präfix, e_.station, 2, "reading")};
    MqttNutzlast nutzlast;
    Uhr::time_point sammelnBis{};
    bool offlineGesendet = false;
    Uhr::time_point abschlussFrist{};

    const auto lageSetzen = [&](Lage lage, const QString& grund = {}, bool abgewiesen = false) {
        std::lock_guard lock(m_);
        stand_.lage = lage;
        stand_.broker = broker[brokerNr].text();
        stand_.grund = grund;
        stand_.abgewiesen = abgewiesen;
        stand_.wartend = r.offen;
    };
    const auto fehlschlag = [&](const QString& grund, bool abgewiesen = false) {
        r.verbunden = false;
        // The next try starts again with the name's first address.
        zielNr = ziele.size();
        imVersuch = false;
        // What was handed over unacknowledged goes again after the reconnect,
        // to this broker or the next (libmosquitto keeps it); the queue waits
        // meanwhile.
        lageSetzen(Lage::Wartet, grund, abgewiesen);
        brokerNr = (brokerNr + 1) % broker.size();
        host = broker[brokerNr].host.toUtf8();
        if (++fehlversuche % broker.size() == 0) {
            nächsterVersuch = Uhr::now() + zurückhaltung;
            zurückhaltung = std::min<std::chrono::milliseconds>(zurückhaltung * 2, LängsteZurückhaltung);
        } else {
            nächsterVersuch = Uhr::now();
        }
        if (grund != letzterGrund) {
            letzterGrund = grund;
            emit getrennt(grund);
        }
    };
    if (!dauerfehler.isEmpty()) fehlschlag(dauerfehler);
    // What went wrong with the try under way or the connection, said so.
    const auto grund = [&](int rc, int nummer, bool verbunden) {
        Brokerziel z{broker[brokerNr].host, zielNr < ziele.size() ? ziele[zielNr].adresse : QString(), broker[brokerNr].port,
                     e_.adresse.tls, e_.caDatei};
        return MqttGrund(rc, nummer, verbunden, z, tls);
    };
    // A try that failed goes on at once with the name's next address; only
    // when every one failed comes the pause, and the reason names each.
    const auto versuchGescheitert = [&](const QString& grund) {
        const Netzziel& ziel = ziele[std::min(zielNr, ziele.size() - 1)];
        zielGründe << (ziele.size() > 1 ? QStringLiteral("%1: %2").arg(ziel.adresse, grund) : grund);
        if (++zielNr < ziele.size()) {
            imVersuch = false;
            nächsterVersuch = Uhr::now();
            return;
        }
        fehlschlag(QStringLiteral("%1: %2").arg(broker[brokerNr].text(), zielGründe.join(QStringLiteral("; "))));
    };

    // The devices as last handed over, and whether their info still has to
    // go out: on every connect, and when new devices come. Taken and marked
    // in one step, so that devices handed over meanwhile are never missed.
    QList<Geräteangaben> geräte;
    bool infoAusstehend = false;
    while (true) {
        bool abschluss;
        {
            std::lock_guard lock(m_);
            if (stopp_) break;
            abschluss = abschluss_;
            if (geräteNeu_) {
                geräte = geräte_;
                geräteNeu_ = false;
                infoAusstehend = true;
            }
        }
        const auto jetzt = Uhr::now();
        if (abschluss && abschlussFrist == Uhr::time_point{}) abschlussFrist = jetzt;

        // Connect, or try again once the pause is over.
        if (!r.verbunden && !imVersuch && dauerfehler.isEmpty() && !abschluss && jetzt >= nächsterVersuch) {
            r.verbunden = r.getrennt = false;
            r.connack = -1;
            if (zielNr >= ziele.size()) {
                // Each round asks the name anew: its addresses may have changed.
                QString fehler;
                ziele = NamenAuflösen(broker[brokerNr].host, &fehler);
                zielNr = 0;
                zielGründe.clear();
                if (ziele.empty()) fehlschlag(QStringLiteral("%1: %2").arg(broker[brokerNr].text(), fehler));
                // The one that answers first goes first: one that leads
                // nowhere would hold the try up for the whole time-out.
                if (ziele.size() > 1)
                    if (const int erstes = ErstesErreichbares(ziele, broker[brokerNr].port, 3000); erstes > 0)
                        std::rotate(ziele.begin(), ziele.begin() + erstes, ziele.begin() + erstes + 1);
            }
        }
        if (!r.verbunden && !imVersuch && dauerfehler.isEmpty() && !abschluss && zielNr < ziele.size() &&
            jetzt >= nächsterVersuch) {
            const Netzziel& ziel = ziele[zielNr];
            errno = 0;
            // Without TLS the address itself; with TLS the name, as the
            // broker's certificate is checked against it, and the address's
            // family by the local address the socket is bound to.
            const QByteArray zielHost = e_.adresse.tls ? host : ziel.adresse.toLatin1();
            const char* bindung = e_.adresse.tls ? (ziel.v6 ? "::" : "0.0.0.0") : nullptr;
            // The log tells why a handshake failed; watched only then.
            if (e_.adresse.tls) TlsBeobachten(m, &tls);
            const int rc = mosquitto_connect_bind_async(m, zielHost.constData(), broker[brokerNr].port, Keepalive, bindung);
            const int nummer = errno;
            if (rc == MOSQ_ERR_SUCCESS) {
                imVersuch = true;
                versuchsBeginn = jetzt;
                lageSetzen(Lage::Verbindet, letzterGrund, stand().abgewiesen);
            } else {
                versuchGescheitert(grund(rc, nummer, false));
            }
        }
        if (imVersuch && r.connack > 0) {
            fehlschlag(MqttAbweisung(r.connack, e_.adresse.benutzer), true);
            mosquitto_disconnect(m);
        } else if (imVersuch && r.verbunden) {
            imVersuch = false;
            TlsBeobachten(m, nullptr);
            zurückhaltung = ErsteZurückhaltung;
            fehlversuche = 0;
            letzterGrund.clear();
            int mid = 0;
            if (mosquitto_publish(m, &mid, statusThema_.constData(), 6, "online", 1, true) == MOSQ_ERR_SUCCESS)
                r.verwaltung.insert(mid);
            infoAusstehend = true;
            lageSetzen(Lage::Verbunden);
            emit verbunden();
        } else if (imVersuch && jetzt - versuchsBeginn > Verbindungsfrist) {
            versuchGescheitert(QStringLiteral("no answer within %1 s").arg(
                std::chrono::duration_cast<std::chrono::seconds>(Verbindungsfrist).count()));
        }

        if (r.verbunden && infoAusstehend) {
            for (const Geräteangaben& g : geräte) {
                const QByteArray thema = MqttGerätThema(e_.adresse.präfix, e_.station, g.slot, "info");
                const QByteArray info = MqttNutzlast::info(g);
                int mid = 0;
                if (mosquitto_publish(m, &mid, thema.constData(), int(info.size()), info.constData(), 1, true) ==
                    MOSQ_ERR_SUCCESS)
                    r.verwaltung.insert(mid);
            }
            infoAusstehend = false;
        }

        // Hand readings over while the window has room.
        if (r.verbunden && jetzt >= sammelnBis) {
            const int platz = e_.qos > 0 ? Fenster - r.offen : Fenster;
            if (platz > 0) {
                stapel.clear();
                {
                    std::lock_guard lock(m_);
                    const size_t n = std::min(schlange_.size(), size_t(platz));
                    stapel.assign(schlange_.begin(), schlange_.begin() + qsizetype(n));
                    schlange_.erase(schlange_.begin(), schlange_.begin() + qsizetype(n));
                }
                for (const Netzablesung& a : stapel) {
                    const QByteArray& thema = ablesungsThema[a.gerät == 2 ? 1 : 0];
                    const QByteArrayView text = nutzlast.ablesung(a);
                    const int rc = mosquitto_publish(m, nullptr, thema.constData(), int(text.size()), text.constData(),
                                                     e_.qos, false);
                    // Counted once, by the library's word: at QoS 1 when the
                    // broker acknowledges it, at QoS 0 when it is written to
                    // the socket.
                    if (rc == MOSQ_ERR_SUCCESS && e_.qos > 0) ++r.offen;
                }
                if (!stapel.empty()) {
                    sammelnBis = jetzt + Sammelzeit;
                    // The batch leaves in full segments, not one per reading.
                    verkorkt = Korken(mosquitto_socket(m), true);
                }
            }
        }
        if (r.bestätigt) {
            r.offen -= e_.qos > 0 ? r.bestätigt : 0;
            std::lock_guard lock(m_);
            stand_.gesendet += r.bestätigt;
            stand_.wartend = r.offen;
            r.bestätigt = 0;
        }

        // The end: everything delivered (or no broker), then "offline".
        if (abschluss) {
            bool leer;
            {
                std::lock_guard lock(m_);
                leer = schlange_.empty();
            }
            // A try under way is waited for (within the caller's time); no
            // new one is begun for the end.
            if (!r.verbunden && !imVersuch) break;
            if (leer && r.offen <= 0 && !offlineGesendet) {
                mosquitto_publish(m, &r.statusMid, statusThema_.constData(), 7, "offline", 1, true);
                offlineGesendet = true;
            }
            if (offlineGesendet && r.statusBestätigt) break;
        }

        // Sleep until the broker speaks, a reading comes, or a pause ends.
        // While the thread gathers, the broker's acknowledgements wait in the
        // socket too and are read together when the gathering ends: each
        // would otherwise wake the thread on its own.
        const auto nun = Uhr::now();
        const bool sammelt = r.verbunden && nun < sammelnBis && !abschluss;
        pollfd fds[2] = {{weckFd_, POLLIN, 0}, {mosquitto_socket(m), short(sammelt ? 0 : POLLIN), 0}};
        if (mosquitto_want_write(m) || imVersuch) fds[1].events |= POLLOUT;
        int warten = 1000;
        if (!r.verbunden && !imVersuch && !abschluss)
            warten = int(std::clamp<qint64>(std::chrono::duration_cast<std::chrono::milliseconds>(nächsterVersuch - nun).count(), 0, 1000));
        if (sammelt) warten = int(std::chrono::ceil<std::chrono::milliseconds>(sammelnBis - nun).count());
        // Only a thread that could hand a reading over at once is woken by
        // one; while it gathers, waits for acknowledgements or for the broker,
        // the readings wait in the queue. Marked before the queue is looked
        // at: a reading that comes in between wakes the poll.
        const bool kannSenden = r.verbunden && nun >= sammelnBis && (e_.qos == 0 || r.offen < Fenster);
        schläft_ = kannSenden;
        bool leer;
        {
            std::lock_guard lock(m_);
            leer = schlange_.empty();
        }
        if (kannSenden && !leer) warten = 0;
        ::poll(fds, fds[1].fd >= 0 ? 2 : 1, warten);
        schläft_ = false;
        if (fds[0].revents & POLLIN) {
            quint64 zahl;
            [[maybe_unused]] const auto n = ::read(weckFd_, &zahl, sizeof zahl);
        }
        if (fds[1].fd >= 0) {
            errno = 0;
            const int rc = mosquitto_loop(m, 0, 1);
            const int nummer = errno;
            if (verkorkt && !mosquitto_want_write(m)) verkorkt = !Korken(mosquitto_socket(m), false);
            if (rc != MOSQ_ERR_SUCCESS || r.getrennt) {
                if (r.connack > 0) {
                    fehlschlag(MqttAbweisung(r.connack, e_.adresse.benutzer), true);
                } else if (r.verbunden) {
                    const QString ziel = broker[brokerNr].text();
                    fehlschlag(QStringLiteral("the connection to %1 went: %2").arg(ziel, grund(rc, nummer, true)));
                } else if (imVersuch) {
                    versuchGescheitert(grund(rc, nummer, false));
                }
                r.getrennt = false;
            }
        }
        if (abschluss && Uhr::now() - abschlussFrist > 60s) break;
    }
    if (r.verbunden) {
        mosquitto_disconnect(m);
        mosquitto_loop(m, 0, 1);
    }
    mosquitto_destroy(m);
    std::lock_guard lock(m_);
    stand_.lage = Lage::Beendet;
    stand_.wartend = r.offen;
    beendet_ = true;
    fertig_.notify_all();
}

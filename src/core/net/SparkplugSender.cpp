/*
 * Publishes readings to an MQTT broker as a Sparkplug edge node, from a thread of its own that
 * runs lauf. Callers append events to schlange_ under m_ and wake the thread through an eventfd;
 * the session itself lives in lauf's local variables, which need no lock. Events move in batches
 * from the queue to unbestätigt, are published at QoS 0, and leave it once the broker answers an
 * UNSUBSCRIBE sent behind them. When a session ends, the unanswered ones return to the front of
 * the queue and the next broker is tried. abschließen lets the thread send what is left, within a
 * time limit, and the destructor stops it at once.
 */
#include "core/net/SparkplugSender.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <mosquitto.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <vector>

#include "core/base/Global.h"
#include "core/net/MqttGrund.h"
#include "core/net/SparkplugNutzlast.h"

namespace {

using Uhr = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Readings of one batch; after it the thread gathers for a while, so that
// at interval 0 a batch, not a reading, costs a wake-up and an acknowledgement.
constexpr size_t Stapel = 500;
// With this many UNSUBSCRIBEs unanswered no further batch is sent; with full batches that is 4 ×
// 500 = 2000 events under way.
constexpr size_t Schranken = 4;
constexpr auto Sammelzeit = 20ms;
constexpr auto ErsteZurückhaltung = 500ms;
constexpr auto LängsteZurückhaltung = 5s;
constexpr auto Verbindungsfrist = 10s;
constexpr int Keepalive = 10;

// The static local runs the library's initialisation once per process, even if several senders are
// constructed at the same time.
void Bibliothek() {
    static const int einmal = [] { return mosquitto_lib_init(); }();
    Q_UNUSED(einmal);
}

qint64 Jetzt() { return QDateTime::currentMSecsSinceEpoch(); }

// What the callbacks of one session tell the loop.
struct Rückmeldung {
    // The callbacks fill this while the sender thread is inside the library, so it needs no lock.
    // They only take notes; the loop acts on them afterwards, because a session must not be
    // destroyed from within its own callback.
    bool verbunden = false;
    bool getrennt = false;
    // Stays -1 until the broker answers; 0 is accepted, anything above is a refusal.
    int connack = -1;
    std::vector<int> schranken;   // the mids of acknowledged UNSUBSCRIBEs, in order
    int deathMid = -1;
    bool deathBestätigt = false;
    std::vector<std::pair<QByteArray, QByteArray>> eingang;   // topic, payload
};

}  // namespace

SparkplugSender::SparkplugSender(SparkplugEinstellung einstellung, QObject* parent)
    : QObject(parent), e_(std::move(einstellung)) {
    Bibliothek();
    weckFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // Started last, since lauf polls weckFd_ from its first round.
    faden_ = std::thread([this] { lauf(); });
}

SparkplugSender::~SparkplugSender() {
    {
        std::lock_guard lock(m_);
        stopp_ = true;
    }
    wecken();
    if (faden_.joinable()) faden_.join();
    // Closed only after the join, because the thread polls and reads this descriptor until it
    // ends.
    if (weckFd_ >= 0) ::close(weckFd_);
}

// Wake-ups add up in the eventfd's counter, so several before the thread looks cost it a single
// read.
void SparkplugSender::wecken() {
    const quint64 eins = 1;
    [[maybe_unused]] const auto n = ::write(weckFd_, &eins, sizeof eins);
}

void SparkplugSender::geräteSetzen(const QList<Geräteangaben>& geräte) {
    {
        std::lock_guard lock(m_);
        geräte_ = geräte;
        // The thread copies the list at the start of its next round and, if the node is born,
        // gives birth again with it.
        geräteNeu_ = true;
    }
    wecken();
}

void SparkplugSender::einreihen(Ereignis e) {
    qint64 verworfen = 0;
    {
        std::lock_guard lock(m_);
        // Once abschließen has begun, new events are dropped, so that the queue can run empty.
        if (abschluss_) return;
        if (qsizetype(schlange_.size()) >= e_.warteschlange) {
            // The oldest reading goes; a change of the line stays, so that
            // deaths and births keep their order.
            for (auto it = schlange_.begin(); it != schlange_.end(); ++it)
                if (it->art == Ereignis::Art::Ablesung) {
                    schlange_.erase(it);
                    ++stand_.verworfen;
                    break;
                }
            // Only the first loss is signalled; later ones are counted in stand_ alone.
            if (!verwerfenGemeldet_) {
                verwerfenGemeldet_ = true;
                verworfen = stand_.verworfen;
            }
        }
        // Numbered under the same lock as the append, so queue order and number order agree; the
        // comparison with ersteLive depends on it.
        e.nummer = nächsteNummer_++;
        schlange_.push_back(e);
    }
    // A reading wakes the thread only if it sleeps while able to send, and the exchange lets just
    // the first of a burst do so. Otherwise the reading waits for the pause to end. A change of
    // the line wakes it in any case.
    if (schläft_.exchange(false) || e.art != Ereignis::Art::Ablesung) wecken();
    // Emitted without the lock held, so that a directly connected slot may call stand() without a
    // deadlock.
    if (verworfen) emit verworfenGemeldet(verworfen);
}

void SparkplugSender::ablesung(const Netzablesung& n) {
    Ereignis e;
    e.a = n;
    einreihen(e);
}

void SparkplugSender::leitungWeg(bool weg) {
    Ereignis e;
    e.art = weg ? Ereignis::Art::Weg : Ereignis::Art::Zurück;
    einreihen(e);
}

// Waits up to ms for the thread to send the rest, then stops it. Returns the number of readings
// not confirmed, both queued and sent without an answer; 0 means the broker acknowledged them all.
// Must not be called on the sender thread, which it waits for and may join.
qint64 SparkplugSender::abschließen(int ms) {
    std::unique_lock lock(m_);
    abschluss_ = true;
    lock.unlock();
    wecken();
    lock.lock();
    fertig_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return beendet_; });
    if (!beendet_) {
        stopp_ = true;
        // Released for the join, because the thread takes m_ on its way out.
        lock.unlock();
        wecken();
        if (faden_.joinable()) faden_.join();
        lock.lock();
    }
    qint64 offen = unbestätigt_;
    for (const Ereignis& e : schlange_) offen += e.art == Ereignis::Art::Ablesung;
    return offen;
}

SparkplugSender::Stand SparkplugSender::stand() const {
    std::lock_guard lock(m_);
    Stand s = stand_;
    s.wartend = unbestätigt_;
    // Only readings count; queued changes of the line do not.
    for (const Ereignis& e : schlange_) s.wartend += e.art == Ereignis::Art::Ablesung;
    return s;
}

void SparkplugSender::lauf() {
    pthread_setname_np(pthread_self(), "calorvue-spb");
    namespace sp = sparkplug;
    const QString& g = e_.gruppe;
    const QString& n = e_.knoten;
    const QByteArray kennung = QStringLiteral("calorvue-spb-%1-%2").arg(n).arg(QCoreApplication::applicationPid()).left(64).toUtf8();
    const QByteArray themaNcmd = sp::Thema(g, "NCMD", n), themaDcmd = sp::Thema(g, "DCMD", n) + "/+";
    const QByteArray themaNbirth = sp::Thema(g, "NBIRTH", n), themaNdeath = sp::Thema(g, "NDEATH", n);
    const QByteArray themaNdata = sp::Thema(g, "NDATA", n);
    // Unsubscribed after each batch: a filter the node never subscribed.
    const QByteArray themaSchranke = themaNcmd + "/sync";
    const QByteArray themaState = ("spBv1.0/STATE/" + e_.primärHost).toUtf8();
    const QByteArray benutzer = e_.adresse.benutzer.toUtf8(), passwort = e_.passwort.toUtf8();
    const QList<MqttZiel> ziele = e_.adresse.ziele();

    sp::Nutzlast nutzlast(G.Version);
    Rückmeldung r;
    mosquitto* m = nullptr;
    qsizetype zielIndex = 0, fehlversuche = 0;
    bool imVersuch = false, geboren = false;
    Uhr::time_point nächsterVersuch = Uhr::now(), versuchsBeginn, sammelnBis{};
    auto zurückhaltung = ErsteZurückhaltung;
    QString letzterGrund, dauerfehler;
    // Starts at -1 so that the first connect uses 0.
    qint64 bdSeq = -1;
    int seq = 0;
    // Stays 0 until a birth follows a failed session, so nothing from the very start is marked
    // historical.
    quint64 ersteLive = 0;   // events from this number on were queued while the node was born
    // Sent in this session and not yet passed on for certain; the batches
    // behind each UNSUBSCRIBE still unanswered.
    std::deque<Ereignis> unbestätigt;
    // Each entry pairs the message id of an UNSUBSCRIBE with the number of events sent since the
    // one before it.
    std::deque<std::pair<int, size_t>> schranken;
    // Events already sent with no UNSUBSCRIBE behind them yet.
    size_t ohneSchranke = 0;
    bool deathGesendet = false;
    bool jeGetrennt = false;

    // The devices as last handed over; whether the line is there; which are
    // born in this session; what the host last learnt of each.
    QList<Geräteangaben> geräte;
    bool leitungDa = true;
    // Indexed by slot, so entry 0 stays unused with slots 1 and 2. gerätestand outlives a session,
    // which lets a later birth report the last known values.
    bool gerätGeboren[3] = {false, false, false};
    sp::Gerätestand gerätestand[3];

    const auto lageSetzen = [&](Lage lage, const QString& grund = {}, bool abgewiesen = false) {
        std::lock_guard lock(m_);
        stand_.lage = lage;
        stand_.grund = grund;
        stand_.abgewiesen = abgewiesen;
        stand_.broker = ziele[zielIndex].text();
        // unbestätigt belongs to the thread; this count is its copy for stand() and abschließen,
        // hence written under the lock.
        unbestätigt_ = 0;
        for (const Ereignis& e : unbestätigt) unbestätigt_ += e.art == Ereignis::Art::Ablesung;
    };
    // Runs 0 to 255 and starts over. Each call uses up a number, so it has to be called once per
    // message and in sending order.
    const auto nächsteSeq = [&] { return seq = (seq + 1) % 256; };
    // Readings go at QoS 0 without a message id of interest; their confirmation comes from the
    // UNSUBSCRIBE behind the batch.
    const auto senden = [&](const QByteArray& thema, const QByteArray& text, int qos = 0, int* mid = nullptr) {
        mosquitto_publish(m, mid, thema.constData(), int(text.size()), text.constData(), qos, false);
    };
    const auto gerätGebären = [&](const Geräteangaben& d) {
        senden(sp::Thema(g, "DBIRTH", n, sp::GerätKennung(d.slot, d.adresse)),
               nutzlast.dbirth(nächsteSeq(), d, gerätestand[d.slot], Jetzt()));
        gerätGeboren[d.slot] = true;
    };
    // NBIRTH takes number 0 and the device births follow it, before any DDATA. Clearing
    // gerätGeboren first makes übertragen give birth later to devices left out here because the
    // line is away. neueSitzung is false for a rebirth within a running session, which leaves
    // ersteLive as it is.
    const auto gebären = [&](bool neueSitzung) {
        seq = 0;
        senden(themaNbirth, nutzlast.nbirth(bdSeq, leitungDa ? sp::Messzustand::Misst : sp::Messzustand::LeitungWeg, Jetzt()));
        for (bool& b : gerätGeboren) b = false;
        if (leitungDa)
            for (const Geräteangaben& d : geräte) gerätGebären(d);
        // What waited for this birth was taken while the node had no session:
        // historical, unless no session had failed yet (the very start).
        if (neueSitzung && jeGetrennt) {
            std::lock_guard lock(m_);
            // If event 41 was the last one queued, this becomes 42: 41 and older go out as
            // historical, 42 and later as live.
            ersteLive = nächsteNummer_;
        }
        geboren = true;
        TlsBeobachten(m, nullptr);
        zurückhaltung = ErsteZurückhaltung;
        fehlversuche = 0;
        // Cleared so that the same reason is signalled again if this session fails too.
        letzterGrund.clear();
        lageSetzen(Lage::Verbunden);
        if (neueSitzung) emit verbunden();
        else emit wiedergeboren();
    };
    // The session ends: what was not passed on for certain goes again.
    const auto sitzungEnde = [&](const QString& grund, bool abgewiesen = false) {
        // Every later use of m tests for null, so after this call the rest of the round skips the
        // session.
        if (m) mosquitto_destroy(m);
        m = nullptr;
        jeGetrennt = true;
        imVersuch = geboren = deathGesendet = false;
        {
            std::lock_guard lock(m_);
            // Put in front, the events keep their order and numbers. This may take the queue past
            // its limit for a while; the limit is applied when a new event is added.
            schlange_.insert(schlange_.begin(), unbestätigt.begin(), unbestätigt.end());
        }
        unbestätigt.clear();
        schranken.clear();
        ohneSchranke = 0;
        r = Rückmeldung{};
        lageSetzen(Lage::Wartet, grund, abgewiesen);
        zielIndex = (zielIndex + 1) % ziele.size();
        // A pause comes only after each broker has been tried once. With two brokers the first
        // failure moves on at once, the second waits 500 ms, the fourth 1 s, then 2 s, 4 s and at
        // most 5 s. A birth resets the pause.
        if (++fehlversuche % ziele.size() == 0) {
            nächsterVersuch = Uhr::now() + zurückhaltung;
            zurückhaltung = std::min<std::chrono::milliseconds>(zurückhaltung * 2, LängsteZurückhaltung);
        } else {
            nächsterVersuch = Uhr::now();
        }
        // Repeated failures for the same reason are signalled once.
        if (grund != letzterGrund) {
            letzterGrund = grund;
            emit getrennt(grund);
        }
    };
    // What went wrong with the try under way or the session, said so.
    Tlsbefund tls;
    const auto grund = [&](int rc, int nummer, bool verbunden) {
        const MqttZiel& z = ziele[zielIndex];
        return MqttGrund(rc, nummer, verbunden, Brokerziel{z.host, z.host, z.port, e_.adresse.tls, e_.caDatei}, tls);
    };
    const auto verbinden = [&] {
        // A clean session: the broker keeps nothing from an earlier connection, so the
        // subscriptions are made anew after each connect.
        m = mosquitto_new(kennung.constData(), true, &r);
        // The log tells why a handshake failed; watched only until the birth.
        if (e_.adresse.tls) TlsBeobachten(m, &tls);
        r = Rückmeldung{};
        mosquitto_threaded_set(m, true);
        mosquitto_int_option(m, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
        mosquitto_connect_callback_set(m, [](mosquitto*, void* obj, int rc) {
            auto* r = static_cast<Rückmeldung*>(obj);
            r->connack = rc;
            r->verbunden = rc == 0;
        });
        // Only sets a flag; the loop sees it after mosquitto_loop returns and ends the session
        // there.
        mosquitto_disconnect_callback_set(m, [](mosquitto*, void* obj, int) { static_cast<Rückmeldung*>(obj)->getrennt = true; });
        mosquitto_unsubscribe_callback_set(m, [](mosquitto*, void* obj, int mid) { static_cast<Rückmeldung*>(obj)->schranken.push_back(mid); });
        mosquitto_publish_callback_set(m, [](mosquitto*, void* obj, int mid) {
            auto* r = static_cast<Rückmeldung*>(obj);
            // Other published messages report here too; only the id of the closing NDEATH matters.
            if (mid == r->deathMid) r->deathBestätigt = true;
        });
        mosquitto_message_callback_set(m, [](mosquitto*, void* obj, const mosquitto_message* msg) {
            // Topic and payload are copied, since the library frees the message after the callback
            // returns.
            static_cast<Rückmeldung*>(obj)->eingang.emplace_back(
                QByteArray(msg->topic), QByteArray(static_cast<const char*>(msg->payload), msg->payloadlen));
        });
        if (!benutzer.isEmpty()) mosquitto_username_pw_set(m, benutzer.constData(), e_.mitPasswort ? passwort.constData() : nullptr);
        if (e_.adresse.tls) {
            const QByteArray ca = QFile::encodeName(e_.caDatei);
            const int rc = e_.caDatei.isEmpty() ? mosquitto_tls_set(m, nullptr, "/etc/ssl/certs", nullptr, nullptr, nullptr)
                                                : mosquitto_tls_set(m, ca.constData(), nullptr, nullptr, nullptr, nullptr);
            if (rc != MOSQ_ERR_SUCCESS)
                dauerfehler = QStringLiteral("the CA file %1 cannot be used: %2").arg(e_.caDatei, QString::fromUtf8(mosquitto_strerror(rc)).chopped(1));
            // The 1 demands a certificate from the broker that verifies against the CA.
            mosquitto_tls_opts_set(m, 1, nullptr, nullptr);
        }
        // Each connect has a will of its own: the NDEATH of the birth to come.
        bdSeq = (bdSeq + 1) % 256;
        const QByteArray tod = sp::Nutzlast::ndeath(bdSeq, Jetzt());
        mosquitto_will_set(m, themaNdeath.constData(), int(tod.size()), tod.constData(), 1, false);
        const MqttZiel& ziel = ziele[zielIndex];
        // Reset and read right around the call, so that nummer holds this call's error and not an
        // older one.
        errno = 0;
        const int rc = dauerfehler.isEmpty() ? mosquitto_connect_async(m, ziel.host.toUtf8().constData(), ziel.port, Keepalive)
                                             : MOSQ_ERR_INVAL;
        const int nummer = errno;
        if (!dauerfehler.isEmpty()) {
            sitzungEnde(dauerfehler);
        } else if (rc != MOSQ_ERR_SUCCESS) {
            sitzungEnde(QStringLiteral("%1: %2").arg(ziel.text(), grund(rc, nummer, false)));
        } else {
            imVersuch = true;
            versuchsBeginn = Uhr::now();
            lageSetzen(Lage::Verbindet, letzterGrund);
        }
    };
    // One event of the queue as its message.
    const auto übertragen = [&](const Ereignis& e) {
        if (e.art == Ereignis::Art::Ablesung) {
            const int slot = std::clamp(e.a.gerät, 1, 2);
            const Geräteangaben* d = nullptr;
            for (const Geräteangaben& x : geräte)
                if (x.slot == slot) d = &x;
            // A reading for a slot without a device sends nothing, yet still counts as handled in
            // its batch.
            if (!d) return;
            // Births a device that was skipped or declared dead, and does so before nächsteSeq
            // below, so that DBIRTH gets the lower number.
            if (!gerätGeboren[slot]) gerätGebären(*d);
            senden(sp::Thema(g, "DDATA", n, sp::GerätKennung(slot, d->adresse)),
                   nutzlast.ddata(nächsteSeq(), e.a, e.nummer < ersteLive, gerätestand[slot]));
            return;
        }
        const bool weg = e.art == Ereignis::Art::Weg;
        // A change that tells what is already known sends nothing, so repeated events cause no
        // second death or birth.
        if (weg == !leitungDa) return;
        leitungDa = !weg;
        for (const Geräteangaben& d : geräte) {
            if (weg && gerätGeboren[d.slot]) {
                senden(sp::Thema(g, "DDEATH", n, sp::GerätKennung(d.slot, d.adresse)), sp::Nutzlast::ddeath(nächsteSeq(), Jetzt()));
                gerätGeboren[d.slot] = false;
            } else if (!weg) {
                gerätGebären(d);
            }
        }
        senden(themaNdata, sp::Nutzlast::ndata(nächsteSeq(), weg ? sp::Messzustand::LeitungWeg : sp::Messzustand::Misst, Jetzt()));
    };
    const auto befehl = [&](const QByteArray& thema, const QByteArray& text) {
        if (thema == themaState) {
            // Sparkplug 3: {"online":true,"timestamp":...}; the older hosts say ONLINE.
            const QJsonObject o = QJsonDocument::fromJson(text).object();
            const bool online = o.contains(QStringLiteral("online")) ? o.value(QStringLiteral("online")).toBool()
                                                                       : text.trimmed() == "ONLINE";
            // With a primary host set, this is where a new session's birth happens; until then the
            // queue waits.
            if (online && !geboren) {
                gebären(true);
            } else if (!online && geboren) {
                // The primary host is gone: the session ends, and the readings
                // wait for it, here or at the next broker.
                senden(themaNdeath, sp::Nutzlast::ndeath(bdSeq, Jetzt()));
                // An orderly disconnect makes the broker discard the will, which is why NDEATH was
                // published by hand just before. The single loop call gives both a chance to be
                // written out before the session is destroyed.
                mosquitto_disconnect(m);
                mosquitto_loop(m, 0, 1);
                sitzungEnde(QStringLiteral("the primary host %1 went offline").arg(e_.primärHost));
            }
            return;
        }
        const sp::Befehl b = sp::BefehlLesen(text);
        // Cuts the topic down to its command and target: spBv1.0/g/NCMD/n gives NCMD/n.
        const QString was = QString::fromUtf8(thema.mid(thema.lastIndexOf("CMD/") - 1));
        // A rebirth is carried out even if the same command also names metrics that are reported
        // as rejected below.
        if (thema == themaNcmd && b.rebirth && geboren) gebären(false);
        if (!b.lesbar) emit befehlAbgewiesen(QStringLiteral("%1 that is no Sparkplug B payload").arg(was));
        else if (thema != themaNcmd) emit befehlAbgewiesen(QStringLiteral("%1 (%2)").arg(was, b.andere.join(QStringLiteral(", "))));
        else if (!b.andere.isEmpty()) emit befehlAbgewiesen(QStringLiteral("%1 (%2)").arg(was, b.andere.join(QStringLiteral(", "))));
    };

    std::vector<Ereignis> stapel;
    while (true) {
        bool abschluss;
        {
            std::lock_guard lock(m_);
            // stopp_ leaves at once with events unsent, whereas abschluss_ keeps the loop going
            // until they are confirmed.
            if (stopp_) break;
            abschluss = abschluss_;
        }
        bool geräteGeändert = false;
        {
            std::lock_guard lock(m_);
            if (geräteNeu_) {
                geräte = geräte_;
                geräteNeu_ = false;
                geräteGeändert = true;
            }
        }
        // New devices: the node is born again with them.
        if (geräteGeändert && geboren) gebären(false);

        // No new connection is opened during the closing phase.
        if (!m && !abschluss && Uhr::now() >= nächsterVersuch) verbinden();
        if (m && imVersuch && r.connack > 0) {
            sitzungEnde(MqttAbweisung(r.connack, e_.adresse.benutzer), true);
        } else if (m && imVersuch && r.verbunden) {
            imVersuch = false;
            const char* filter[2] = {themaNcmd.constData(), themaDcmd.constData()};
            // Subscribed before the birth, so that a host which answers the birth with a rebirth
            // request is heard.
            mosquitto_subscribe_multiple(m, nullptr, 2, const_cast<char* const*>(filter), 1, 0, nullptr);
            if (e_.primärHost.isEmpty()) gebären(true);
            else {
                mosquitto_subscribe(m, nullptr, themaState.constData(), 1);
                lageSetzen(Lage::Verbindet, QStringLiteral("waiting for the primary host %1").arg(e_.primärHost));
            }
        } else if (m && imVersuch && Uhr::now() - versuchsBeginn > Verbindungsfrist) {
            sitzungEnde(QStringLiteral("%1: no answer within %2 s").arg(ziele[zielIndex].text()).arg(
                std::chrono::duration_cast<std::chrono::seconds>(Verbindungsfrist).count()));
        }

        // Taken out first: a host gone offline ends the session, and its
        // messages with it.
        const auto eingang = std::move(r.eingang);
        r.eingang.clear();
        for (const auto& [thema, text] : eingang)
            if (m) befehl(thema, text);

        // A batch of the queue, and the broker asked to acknowledge it; a few
        // batches at most wait for their answer, so that what would go again
        // after a break stays small.
        const auto jetzt = Uhr::now();
        if (m && geboren && jetzt >= sammelnBis && schranken.size() < Schranken) {
            stapel.clear();
            {
                // The lock covers only the move out of the queue; sending happens without it, so
                // callers are not held up by the network.
                std::lock_guard lock(m_);
                const size_t k = std::min(schlange_.size(), Stapel);
                stapel.assign(std::make_move_iterator(schlange_.begin()), std::make_move_iterator(schlange_.begin() + qsizetype(k)));
                schlange_.erase(schlange_.begin(), schlange_.begin() + qsizetype(k));
            }
            for (Ereignis& e : stapel) {
                übertragen(e);
                unbestätigt.push_back(std::move(e));
            }
            ohneSchranke += stapel.size();
            if (!stapel.empty()) sammelnBis = jetzt + Sammelzeit;
            // Outside the test for an empty batch on purpose: if the UNSUBSCRIBE fails, the count
            // stays and a later round tries again, even with nothing new to send.
            if (ohneSchranke > 0) {
                int mid = 0;
                if (mosquitto_unsubscribe(m, &mid, themaSchranke.constData()) == MOSQ_ERR_SUCCESS) {
                    schranken.emplace_back(mid, ohneSchranke);
                    ohneSchranke = 0;
                }
            }
        }
        if (!r.schranken.empty()) {
            qint64 bestätigt = 0;
            for (int mid : r.schranken)
                while (!schranken.empty()) {
                    const auto [smid, anzahl] = schranken.front();
                    schranken.pop_front();
                    for (size_t i = 0; i < anzahl && !unbestätigt.empty(); ++i) {
                        bestätigt += unbestätigt.front().art == Ereignis::Art::Ablesung;
                        unbestätigt.pop_front();
                    }
                    if (smid == mid) break;
                }
            r.schranken.clear();
            std::lock_guard lock(m_);
            stand_.gesendet += bestätigt;
            unbestätigt_ = 0;
            for (const Ereignis& e : unbestätigt) unbestätigt_ += e.art == Ereignis::Art::Ablesung;
        }

        // The end: everything passed on (or no broker), then NDEATH.
        if (abschluss) {
            // Without a broker the rest stays in the queue, where abschließen counts it.
            if (!m) break;
            bool leer;
            {
                std::lock_guard lock(m_);
                leer = schlange_.empty();
            }
            // Sent once and at QoS 1, because the loop leaves on its acknowledgement. A session
            // not yet born does not get here; it goes on until it ends or abschließen runs out of
            // time and sets stopp_.
            if (geboren && leer && unbestätigt.empty() && !deathGesendet) {
                senden(themaNdeath, sp::Nutzlast::ndeath(bdSeq, Jetzt()), 1, &r.deathMid);
                deathGesendet = true;
            }
            if (deathGesendet && r.deathBestätigt) break;
        }

        // Sleep until the broker speaks, an event comes, or a pause ends.
        const auto nun = Uhr::now();
        const bool sammelt = m && geboren && nun < sammelnBis && !abschluss;
        const int sock = m ? mosquitto_socket(m) : -1;
        pollfd fds[2] = {{weckFd_, POLLIN, 0}, {sock, POLLIN, 0}};
        // A connect under way shows its completion as writability, so POLLOUT is needed during a
        // try even with nothing queued.
        if (m && (mosquitto_want_write(m) || imVersuch)) fds[1].events |= POLLOUT;
        // The upper bound has mosquitto_loop run about once a second, often enough for the
        // keepalive of 10 s.
        int warten = 1000;
        if (!m && !abschluss)
            warten = int(std::clamp<qint64>(std::chrono::duration_cast<std::chrono::milliseconds>(nächsterVersuch - nun).count(), 0, 1000));
        // Rounded up, since 0.4 ms cut down to 0 would make the loop spin until the pause is over.
        if (sammelt) warten = int(std::chrono::ceil<std::chrono::milliseconds>(sammelnBis - nun).count());
        const bool kannSenden = m && geboren && nun >= sammelnBis && schranken.size() < Schranken;
        // Has to be set before the queue is checked. An event queued before the check shows up in
        // leer; one queued after it finds schläft_ true and wakes the poll. In the opposite order
        // one could slip between and wait for the timeout.
        schläft_ = kannSenden;
        bool leer;
        {
            std::lock_guard lock(m_);
            leer = schlange_.empty();
        }
        if (kannSenden && !leer) warten = 0;
        ::poll(fds, sock >= 0 ? 2 : 1, warten);
        schläft_ = false;
        if (fds[0].revents & POLLIN) {
            quint64 zahl;
            // Empties the counter; otherwise each following poll would return at once.
            [[maybe_unused]] const auto k = ::read(weckFd_, &zahl, sizeof zahl);
        }
        if (m) {
            errno = 0;
            // Timeout 0, because the poll above did the waiting. Reading, writing, keepalive and
            // most callbacks happen in here.
            const int rc = mosquitto_loop(m, 0, 1);
            const int nummer = errno;
            if (rc != MOSQ_ERR_SUCCESS || r.getrennt) {
                // A refusal also ends the connection, so it is checked first: its code says more
                // than the plain connection error.
                if (r.connack > 0) {
                    sitzungEnde(MqttAbweisung(r.connack, e_.adresse.benutzer), true);
                } else {
                    const QString ziel = ziele[zielIndex].text();
                    sitzungEnde(!imVersuch ? QStringLiteral("the connection to %1 went: %2").arg(ziel, grund(rc, nummer, true))
                                           : QStringLiteral("%1: %2").arg(ziel, grund(rc, nummer, false)));
                }
            }
        }
    }
    if (m) {
        mosquitto_disconnect(m);
        mosquitto_loop(m, 0, 1);
        mosquitto_destroy(m);
    }
    std::lock_guard lock(m_);
    stand_.lage = Lage::Beendet;
    unbestätigt_ = 0;
    for (const Ereignis& e : unbestätigt) unbestätigt_ += e.art == Ereignis::Art::Ablesung;
    // Set under the lock before the notification, so that abschließen cannot miss it between its
    // test and its wait.
    beendet_ = true;
    fertig_.notify_all();
}

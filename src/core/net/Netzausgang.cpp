/*
 * Carries a measurement from its start to its end through up to three outputs: the JSON publisher,
 * the Sparkplug publisher and the browser view. teilnehmen has to come first, because it reads the
 * settings from which messungBegonnen builds the publishers; ablesung then feeds whichever exist,
 * and messungBeendet drains and destroys them. The browser view is not bound to a measurement: it
 * outlives them and is replaced only by liveAnwenden or liveSetzen.
 */
#include "core/net/Netzausgang.h"

#include <QCoreApplication>

#include <array>

#include "core/base/Global.h"
#include "core/base/Signale.h"
#include "core/net/Netzeinstellungen.h"

namespace {

Netzausgang* ProgrammAusgang = nullptr;

// Ends a publisher: what is queued goes while the broker takes it (at most
// frist ms). Handed over, dropped from a full queue, left undelivered.
template <typename Sender>
std::array<qint64, 3> Abschließen(std::unique_ptr<Sender>& sender, int frist) {
    const qint64 unzugestellt = sender->abschließen(frist);
    // Read after abschließen, so the counts include what went out during the wait, and before the
    // reset that destroys the sender.
    const auto stand = sender->stand();
    // What its thread said last reaches the listeners that live with it.
    QCoreApplication::sendPostedEvents(sender.get(), QEvent::MetaCall);
    sender.reset();
    return {stand.gesendet, stand.verworfen, unzugestellt};
}

}  // namespace

Netzausgang::Netzausgang(Quelle quelle, int fristMs, QObject* parent)
    : QObject(parent), quelle_(std::move(quelle)), frist_(fristMs) {
    // live_ is looked up at each language change, not captured, because the view may have been
    // replaced or be off by then.
    connect(&signale(), &Signale::spracheGesetzt, this, [this] {
        if (live_) live_->spracheSetzen(G.Sprache);
    });
}

bool Netzausgang::liveAnwenden(QString& fehler) {
    // The port is given back before it is asked for again.
    live_.reset();
    live_ = ProgrammLiveansicht(fehler);
    emit liveGeaendert();
    // A view that is switched off leaves live_ null and fehler empty, which counts as success.
    return fehler.isEmpty();
}

void Netzausgang::liveSetzen(std::unique_ptr<Liveansicht> live) {
    live_ = std::move(live);
    emit liveGeaendert();
}

Netzausgang::~Netzausgang() {
    // Another instance registered in the meantime stays registered.
    if (ProgrammAusgang == this) ProgrammAusgang = nullptr;
}

Netzausgang* Netzausgang::programm() { return ProgrammAusgang; }
void Netzausgang::programmSetzen(Netzausgang* ausgang) { ProgrammAusgang = ausgang; }

bool Netzausgang::teilnehmen() {
    QString fehler;
    einstellung_ = quelle_(fehler);
    // No settings and no reason means publishing is off, which is no error and sends no signal.
    if (!einstellung_ && !fehler.isEmpty()) emit ungueltig(fehler);
    sparkplugEinstellung_.reset();
    if (sparkplugQuelle_) {
        fehler.clear();
        sparkplugEinstellung_ = sparkplugQuelle_(fehler);
        if (!sparkplugEinstellung_ && !fehler.isEmpty()) emit ungueltig(fehler);
    }
    return einstellung_.has_value() || sparkplugEinstellung_.has_value() || live_;
}

void Netzausgang::messungBegonnen(const QList<Geräteangaben>& geräte) {
    sender_.reset();
    sparkplug_.reset();
    if (sparkplugEinstellung_) {
        sparkplug_ = std::make_unique<SparkplugSender>(*sparkplugEinstellung_);
        emit sparkplugGestartet(sparkplug_.get());
        sparkplug_->geräteSetzen(geräte);
    }
    if (einstellung_) {
        sender_ = std::make_unique<MqttSender>(*einstellung_);
        // Sent before the devices are handed over, so a directly connected listener has its
        // connections in place by then.
        emit gestartet(sender_.get());
        sender_->geräteSetzen(geräte);
    }
    if (live_) live_->messungBegonnen(geräte);
}

void Netzausgang::ablesung(const Ablesung& a, QLatin1StringView code) {
    if (!sender_ && !sparkplug_ && !live_) return;
    // One copy for all: what they need of it, taken now on the cycle's thread.
    const Netzablesung n = NetzablesungAus(G.StartTag, a, G.Fahrenheit(a.slot) != 0, code);
    if (sender_) sender_->ablesung(n);
    if (sparkplug_) sparkplug_->ablesung(n);
    if (live_) live_->ablesung(n);
}

void Netzausgang::leitungWeg(bool weg) {
    // MqttSender has no such call; only these two outputs learn that the line is gone.
    if (sparkplug_) sparkplug_->leitungWeg(weg);
    if (live_) live_->leitungWeg(weg);
}

void Netzausgang::messungBeendet() {
    if (sparkplug_) {
        // The publishers end one after the other, each with its own frist_: at 3000 ms the two may
        // together take about 6 seconds before the view hears of the end.
        const auto [gesendet, verworfen, unzugestellt] = Abschließen(sparkplug_, frist_);
        emit sparkplugBeendet(gesendet, verworfen, unzugestellt);
    }
    if (sender_) {
        const auto [gesendet, verworfen, unzugestellt] = Abschließen(sender_, frist_);
        emit beendet(gesendet, verworfen, unzugestellt);
    }
    if (live_) live_->messungBeendet();
}

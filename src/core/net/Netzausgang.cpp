/*
 * A measurement's settings are fetched in teilnehmen and kept until messungBegonnen builds a
 * sender from them, so teilnehmen has to run first or an earlier answer is used again. Readings
 * pass straight through while a sender exists and are dropped silently otherwise. messungBeendet
 * closes the sender, takes its last counts and reports them once it is gone. The browser view
 * lives beside this and is touched by neither start nor end of a measurement.
 */
#include "core/net/Netzausgang.h"

#include <QCoreApplication>

#include "core/base/Global.h"
#include "core/base/Signale.h"
#include "core/net/Netzeinstellungen.h"

namespace {
Netzausgang* ProgrammAusgang = nullptr;
}

Netzausgang::Netzausgang(Quelle quelle, int fristMs, QObject* parent)
    : QObject(parent), quelle_(std::move(quelle)), frist_(fristMs) {
    connect(&signale(), &Signale::spracheGesetzt, this, [this] {
        if (live_) live_->spracheSetzen(G.Sprache);
    });
}

bool Netzausgang::liveAnwenden(QString& fehler) {
    // The port is given back before it is asked for again.
    live_.reset();
    live_ = ProgrammLiveansicht(fehler);
    emit liveGeaendert();
    return fehler.isEmpty();
}

Netzausgang::~Netzausgang() {
    // A later object may have been registered meanwhile; its pointer stays.
    if (ProgrammAusgang == this) ProgrammAusgang = nullptr;
}

Netzausgang* Netzausgang::programm() { return ProgrammAusgang; }
void Netzausgang::programmSetzen(Netzausgang* ausgang) { ProgrammAusgang = ausgang; }

bool Netzausgang::teilnehmen() {
    QString fehler;
    einstellung_ = quelle_(fehler);
    if (!einstellung_ && !fehler.isEmpty()) emit ungueltig(fehler);
    return einstellung_.has_value();
}

void Netzausgang::messungBegonnen(const QList<Geräteangaben>& geräte) {
    sender_.reset();
    if (!einstellung_) return;
    sender_ = std::make_unique<MqttSender>(*einstellung_);
    // Listeners connect here, before the sender is given its devices.
    emit gestartet(sender_.get());
    sender_->geräteSetzen(geräte);
}

void Netzausgang::ablesung(const Ablesung& a, QLatin1StringView code) {
    if (sender_) sender_->ablesung(a, code);
}

void Netzausgang::messungBeendet() {
    if (!sender_) return;
    const qint64 unzugestellt = sender_->abschließen(frist_);
    // Taken after abschließen, so that the counts include the final delivery, and before the
    // sender is destroyed.
    const MqttSender::Stand stand = sender_->stand();
    // What its thread said last reaches the listeners that live with it.
    QCoreApplication::sendPostedEvents(sender_.get(), QEvent::MetaCall);
    sender_.reset();
    emit beendet(stand.gesendet, stand.verworfen, unzugestellt);
}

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
    if (ProgrammAusgang == this) ProgrammAusgang = nullptr;
}

Netzausgang* Netzausgang::programm() { return ProgrammAusgang; }
void Netzausgang::programmSetzen(Netzausgang* ausgang) { ProgrammAusgang = ausgang; }

bool Netzausgang::teilnehmen() {
    QString fehler;
    einstellung_ = quelle_(fehler);
    if (!einstellung_ && !fehler.isEmpty()) emit ungueltig(fehler);
    sparkplugEinstellung_.reset();
    if (sparkplugQuelle_) {
        fehler.clear();
        sparkplugEinstellung_ = sparkplugQuelle_(fehler);
        if (!sparkplugEinstellung_ && !fehler.isEmpty()) emit ungueltig(fehler);
    }
    return einstellung_.has_value() || sparkplugEinstellung_.has_value();
}

void Netzausgang::messungBegonnen(const QList<Geräteangaben>& geräte) {
    sender_.reset();
    sparkplug_.reset();
    if (sparkplugEinstellung_) {
        sparkplug_ = std::make_unique<SparkplugSender>(*sparkplugEinstellung_);
        emit sparkplugGestartet(sparkplug_.get());
        sparkplug_->geräteSetzen(geräte);
    }
    if (!einstellung_) return;
    sender_ = std::make_unique<MqttSender>(*einstellung_);
    emit gestartet(sender_.get());
    sender_->geräteSetzen(geräte);
}

void Netzausgang::ablesung(const Ablesung& a, QLatin1StringView code) {
    if (sender_) sender_->ablesung(a, code);
    if (sparkplug_) sparkplug_->ablesung(a, code);
}

void Netzausgang::leitungWeg(bool weg) {
    if (sparkplug_) sparkplug_->leitungWeg(weg);
}

void Netzausgang::messungBeendet() {
    if (sparkplug_) {
        const qint64 unzugestellt = sparkplug_->abschließen(frist_);
        const SparkplugSender::Stand stand = sparkplug_->stand();
        QCoreApplication::sendPostedEvents(sparkplug_.get(), QEvent::MetaCall);
        sparkplug_.reset();
        emit sparkplugBeendet(stand.gesendet, stand.verworfen, unzugestellt);
    }
    if (!sender_) return;
    const qint64 unzugestellt = sender_->abschließen(frist_);
    const MqttSender::Stand stand = sender_->stand();
    // What its thread said last reaches the listeners that live with it.
    QCoreApplication::sendPostedEvents(sender_.get(), QEvent::MetaCall);
    sender_.reset();
    emit beendet(stand.gesendet, stand.verworfen, unzugestellt);
}

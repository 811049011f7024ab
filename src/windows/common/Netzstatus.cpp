/*
 * Shows the state of the program's network output in a label that is hidden while there is nothing
 * to tell. Signals from Netzausgang set or clear sender_ and sparkplug_ and store a closing text
 * in ende_; auffrischen then builds the display from these. It runs on each such change of state,
 * on a change of language and, while a sender exists, on every tick of uhr_.
 */
#include "windows/common/Netzstatus.h"

#include "core/base/Catalogue.h"
#include "core/base/Signale.h"
#include "core/net/Netzausgang.h"

Netzstatus::Netzstatus(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("Netzstatus"));
    hide();
    Netzausgang* ausgang = Netzausgang::programm();
    // Without a network output nothing is connected, and the label stays hidden.
    if (!ausgang) return;
    sender_ = ausgang->sender();
    // The queue's length changes with every reading: a look once a second.
    uhr_.setInterval(1000);
    connect(&uhr_, &QTimer::timeout, this, &Netzstatus::auffrischen);
    connect(ausgang, &Netzausgang::gestartet, this, [this](MqttSender* s) {
        sender_ = s;
        // The closing text of an earlier run must not reappear once a new sender has started.
        ende_.clear();
        connect(s, &MqttSender::verbunden, this, &Netzstatus::auffrischen);
        connect(s, &MqttSender::getrennt, this, &Netzstatus::auffrischen);
        connect(s, &MqttSender::verworfenGemeldet, this, &Netzstatus::auffrischen);
        auffrischen();
    });
    connect(ausgang, &Netzausgang::sparkplugGestartet, this, [this](SparkplugSender* s) {
        sparkplug_ = s;
        ende_.clear();
        connect(s, &SparkplugSender::verbunden, this, &Netzstatus::auffrischen);
        connect(s, &SparkplugSender::getrennt, this, &Netzstatus::auffrischen);
        connect(s, &SparkplugSender::verworfenGemeldet, this, &Netzstatus::auffrischen);
        auffrischen();
    });
    connect(ausgang, &Netzausgang::sparkplugBeendet, this, [this](qint64 gesendet, qint64 verworfen, qint64 offen) {
        sparkplug_.clear();
        // While the MQTT sender is still there the label goes on showing its state, so no closing
        // text is made.
        if (sender_) return;
        ende_ = T(Tx::NetzEnde).arg(gesendet).arg(verworfen).arg(offen);
        // With no sender left auffrischen does not touch the tooltip, so the last reason is
        // removed here; for an invalid setting the tooltip carries the new reason instead.
        setToolTip({});
        auffrischen();
    });
    connect(ausgang, &Netzausgang::beendet, this, [this](qint64 gesendet, qint64 verworfen, qint64 offen) {
        sender_.clear();
        ende_ = T(Tx::NetzEnde).arg(gesendet).arg(verworfen).arg(offen);
        setToolTip({});
        auffrischen();
    });
    connect(ausgang, &Netzausgang::ungueltig, this, [this](const QString& grund) {
        sender_.clear();
        ende_ = T(Tx::NetzUngueltig);
        setToolTip(grund);
        auffrischen();
    });
    connect(&signale(), &Signale::spracheGesetzt, this, &Netzstatus::auffrischen);
    auffrischen();
}

void Netzstatus::auffrischen() {
    if (!sender_ && !sparkplug_) {
        uhr_.stop();
        setStyleSheet({});
        setText(ende_);
        setVisible(!ende_.isEmpty());
        return;
    }
    // Started only when idle: starting a running timer again would put off its next tick with
    // every signal.
    if (!uhr_.isActive()) uhr_.start();
    // If both senders exist, the MQTT sender's state is the one shown.
    const MqttSender::Stand s = sender_ ? sender_->stand() : sparkplug_->stand();
    const MqttAdresse& adresse = sender_ ? sender_->einstellung().adresse : sparkplug_->einstellung().adresse;
    // As long as the state names no broker, the first configured target stands in for it.
    const QString ziel = s.broker.isEmpty() ? adresse.ziele().first().text() : s.broker;
    QString text;
    switch (s.lage) {
        case MqttSender::Lage::Verbindet: text = T(Tx::NetzVerbindet).arg(ziel); break;
        case MqttSender::Lage::Verbunden: text = T(Tx::NetzVerbunden).arg(ziel); break;
        default: text = T(s.abgewiesen ? Tx::NetzAbgewiesen : Tx::NetzNichtErreicht); break;
    }
    // The queue is mentioned only without a connection, losses in every state: 12 waiting and 3
    // discarded add both parts while connecting, but only the second once connected.
    if (s.wartend > 0 && s.lage != MqttSender::Lage::Verbunden) text += QStringLiteral(", ") + T(Tx::NetzWartend).arg(s.wartend);
    if (s.verworfen > 0) text += QStringLiteral(", ") + T(Tx::NetzVerworfen).arg(s.verworfen);
    // The library's own words say why, for the one who looks closer.
    setToolTip(s.grund);
    setStyleSheet(s.lage == MqttSender::Lage::Wartet ? QStringLiteral("color: #b00000;") : QString());
    setText(text);
    show();
}

#pragma once
// The readings of every measurement to the plant network, the one owner of
// every network output: named as its network by each measurement, it starts
// the publishers when a measurement begins (with the settings of that
// moment) and ends them with the measurement, and hands every reading on to
// them and to the browser view. The program reads its settings from
// Calorvue.ini; the logger gives its options.

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

#include "core/measure/Ablesungsempfaenger.h"
#include "core/net/Liveansicht.h"
#include "core/net/MqttSender.h"
#include "core/net/SparkplugSender.h"

class Netzausgang : public QObject, public Ablesungsempfaenger {
    Q_OBJECT
public:
    // The settings of a measurement that starts; nothing when it publishes
    // nothing, with the reason in fehler when its settings cannot work.
    using Quelle = std::function<std::optional<MqttEinstellung>(QString& fehler)>;
    // frist: how long the end may wait for the broker to take what is queued.
    Netzausgang(Quelle quelle, int fristMs, QObject* parent = nullptr);
    ~Netzausgang() override;
    // The Sparkplug B edge node beside the JSON publishing, from its own settings.
    using SparkplugQuelle = std::function<std::optional<SparkplugEinstellung>(QString& fehler)>;
    void sparkplugQuelleSetzen(SparkplugQuelle quelle) { sparkplugQuelle_ = std::move(quelle); }

    bool teilnehmen() override;
    void messungBegonnen(const QList<Geräteangaben>& geräte) override;
    void ablesung(const Ablesung& a, QLatin1StringView code) override;
    void messungBeendet() override;
    void leitungWeg(bool weg) override;

    // The publisher of the running measurement, null when none.
    MqttSender* sender() const { return sender_.get(); }
    SparkplugSender* sparkplug() const { return sparkplug_.get(); }

    // The program's browser view, served while the program runs: (re)started
    // as the settings say now; false with the reason when it cannot be.
    bool liveAnwenden(QString& fehler);
    // A browser view started already (the logger's), from now on this one's.
    void liveSetzen(std::unique_ptr<Liveansicht> live);
    Liveansicht* live() const { return live_.get(); }

    // The program's own, for the controls that show the link's state; null
    // in the logger and before the main window made it.
    static Netzausgang* programm();
    static void programmSetzen(Netzausgang* ausgang);

signals:
    // The settings cannot work; the measurement goes on without publishing.
    void ungueltig(const QString& grund);
    // The browser view was started, stopped or moved.
    void liveGeaendert();
    // A publisher starts: connect to its signals here.
    void gestartet(MqttSender* sender);
    // It has ended: handed over (acknowledged at QoS 1), dropped from a full
    // queue, and left undelivered.
    void beendet(qint64 gesendet, qint64 verworfen, qint64 unzugestellt);
    // The same for the Sparkplug edge node.
    void sparkplugGestartet(SparkplugSender* sender);
    void sparkplugBeendet(qint64 gesendet, qint64 verworfen, qint64 unzugestellt);

private:
    Quelle quelle_;
    std::optional<MqttEinstellung> einstellung_;
    int frist_;
    std::unique_ptr<MqttSender> sender_;
    SparkplugQuelle sparkplugQuelle_;
    std::optional<SparkplugEinstellung> sparkplugEinstellung_;
    std::unique_ptr<SparkplugSender> sparkplug_;
    std::unique_ptr<Liveansicht> live_;
};

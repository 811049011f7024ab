#pragma once
// The state of the publishing to the plant network, for the status lines of
// the main window and the measurement windows: connecting, connected, or
// waiting for the broker, with the readings queued and dropped; after the
// measurement what was published. Hidden while nothing is published.

#include <QLabel>
#include <QPointer>
#include <QTimer>

class MqttSender;
class SparkplugSender;

class Netzstatus : public QLabel {
    Q_OBJECT
public:
    explicit Netzstatus(QWidget* parent);
    void auffrischen();

private:
    QPointer<MqttSender> sender_;
    // Shown when it publishes alone, without the JSON topics.
    QPointer<SparkplugSender> sparkplug_;
    QTimer uhr_;
    QString ende_;
};

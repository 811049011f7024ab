#pragma once
// A mosquitto broker of the test's own on a free loopback port, started from
// a configuration file in a folder of its own and stopped with SIGTERM (it
// keeps its persistence then, as a broker restarted by its service does);
// and mosquitto_sub as a subscriber that collects "topic payload" lines.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

#include "Netzproben.h"

class MqttBroker {
public:
    // zeilen: further lines of the listener's configuration (TLS files,
    // password file, allow_anonymous false).
    explicit MqttBroker(const QStringList& zeilen = {}) : port(FreierPort()) {
        QFile conf(ordner.filePath(QStringLiteral("mosquitto.conf")));
        conf.open(QIODevice::WriteOnly);
        QStringList text{QStringLiteral("listener %1 127.0.0.1").arg(port),
                         QStringLiteral("persistence true"),
                         QStringLiteral("persistence_location %1/").arg(ordner.path()),
                         QStringLiteral("max_queued_messages 100000"),
                         QStringLiteral("log_dest file %1/broker.log").arg(ordner.path())};
        if (!zeilen.join(u'\n').contains(QStringLiteral("allow_anonymous"))) text << QStringLiteral("allow_anonymous true");
        // Started as root it would change to the user mosquitto, who may not
        // read the test's folder.
        if (::geteuid() == 0) text << QStringLiteral("user root");
        text << zeilen;
        conf.write(text.join(u'\n').toUtf8() + '\n');
        conf.close();
        starten();
    }
    ~MqttBroker() { anhalten(); }

    bool starten() {
        prozess.start(QStringLiteral("/usr/sbin/mosquitto"), {QStringLiteral("-c"), ordner.filePath(QStringLiteral("mosquitto.conf"))});
        if (!prozess.waitForStarted(5000)) return false;
        // Ready once it accepts a connection.
        QElapsedTimer uhr;
        uhr.start();
        while (uhr.elapsed() < 10000) {
            if (Erreichbar(port)) return true;
            QTest::qWait(50);
        }
        return false;
    }
    void anhalten() {
        if (prozess.state() == QProcess::NotRunning) return;
        prozess.terminate();
        if (!prozess.waitForFinished(10000)) prozess.kill();
        prozess.waitForFinished();
    }
    QString datei(const QString& name) const { return ordner.filePath(name); }

    QTemporaryDir ordner;
    int port;
    QProcess prozess;
};

// mosquitto_sub -v on a topic filter; with a client id it keeps its session
// (QoS 1) over a broker restart, as a historian does.
class MqttAbonnent {
public:
    MqttAbonnent(const MqttBroker& b, const QString& filter, const QStringList& weitere = {}) {
        prozess.start(QStringLiteral("mosquitto_sub"),
                      QStringList{QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
                                  QString::number(b.port), QStringLiteral("-v"), QStringLiteral("-q"), QStringLiteral("1"),
                                  QStringLiteral("-t"), filter} + weitere);
        prozess.waitForStarted(5000);
    }
    ~MqttAbonnent() {
        prozess.terminate();
        prozess.waitForFinished(5000);
    }
    // Waits until a line holds the text (or ms passed); every line so far.
    bool warten(const QByteArray& text, int ms = 20000) {
        QElapsedTimer uhr;
        uhr.start();
        while (!aus.contains(text) && uhr.elapsed() < ms) {
            prozess.waitForReadyRead(100);
            aus += prozess.readAllStandardOutput();
        }
        return aus.contains(text);
    }
    // Lines of one topic, their payloads.
    QList<QByteArray> nutzlasten(const QByteArray& thema) {
        aus += prozess.readAllStandardOutput();
        QList<QByteArray> liste;
        for (const QByteArray& z : aus.split('\n'))
            if (z.startsWith(thema + ' ')) liste << z.mid(thema.size() + 1);
        return liste;
    }
    QProcess prozess;
    QByteArray aus;
};

// The retained message of a topic as a new subscriber gets it at once.
inline QByteArray Behalten(const MqttBroker& b, const QString& thema, const QStringList& weitere = {}) {
    QProcess p;
    p.start(QStringLiteral("mosquitto_sub"), QStringList{QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
                                                         QString::number(b.port), QStringLiteral("-t"), thema,
                                                         QStringLiteral("-C"), QStringLiteral("1"), QStringLiteral("-W"),
                                                         QStringLiteral("5")} + weitere);
    p.waitForFinished(10000);
    return p.readAllStandardOutput().trimmed();
}

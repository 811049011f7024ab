#pragma once
// The Sparkplug host application of tests/sparkplug/host.js (Node.js with
// npm's mqtt and sparkplug-payload, which scripts/test.sh installs) as a
// process: one JSON object per message it decoded, and what it is asked to
// send.

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

class SparkplugHost {
public:
    SparkplugHost(int port, const QString& gruppe, const QString& hostId) {
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("NODE_PATH"), QStringLiteral(SPARKPLUG_MODULE));
        prozess.setProcessEnvironment(umgebung);
        prozess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        prozess.start(QStringLiteral("node"), {QStringLiteral(SPARKPLUG_HOST), QString::number(port), gruppe, hostId});
        prozess.waitForStarted(10000);
    }
    ~SparkplugHost() {
        if (prozess.state() == QProcess::NotRunning) return;
        prozess.kill();
        prozess.waitForFinished();
    }
    static bool vorhanden() { return QFileInfo::exists(QStringLiteral(SPARKPLUG_MODULE "/sparkplug-payload")); }

    void sagen(const QByteArray& zeile) {
        prozess.write(zeile + '\n');
        prozess.waitForBytesWritten(1000);
    }
    // Waits for a message of the type (and from index ab on) that passes the
    // test; its index, or -1 after ms.
    qsizetype warten(const QString& typ, int ms = 20000, const std::function<bool(const QJsonObject&)>& passt = {},
                     qsizetype ab = 0) {
        QElapsedTimer uhr;
        uhr.start();
        while (true) {
            lesen();
            for (qsizetype i = ab; i < zeilen.size(); ++i)
                if (zeilen[i].value(QStringLiteral("type")).toString() == typ && (!passt || passt(zeilen[i]))) return i;
            if (uhr.elapsed() > ms || prozess.state() != QProcess::Running) return -1;
            prozess.waitForReadyRead(100);
        }
    }
    QList<QJsonObject> alle(const QString& typ) {
        lesen();
        QList<QJsonObject> liste;
        for (const QJsonObject& z : zeilen)
            if (z.value(QStringLiteral("type")).toString() == typ) liste << z;
        return liste;
    }
    // Every reading the host took and every fault it found.
    QJsonObject bericht() {
        sagen("report");
        QElapsedTimer uhr;
        uhr.start();
        while (uhr.elapsed() < 20000) {
            lesen();
            for (const QJsonObject& z : zeilen)
                if (z.contains(QStringLiteral("report"))) return z.value(QStringLiteral("report")).toObject();
            prozess.waitForReadyRead(100);
        }
        return {};
    }

    QProcess prozess;
    QList<QJsonObject> zeilen;

private:
    void lesen() {
        puffer += prozess.readAllStandardOutput();
        qsizetype ende;
        while ((ende = puffer.indexOf('\n')) >= 0) {
            zeilen << QJsonDocument::fromJson(puffer.left(ende)).object();
            puffer.remove(0, ende + 1);
        }
    }
    QByteArray puffer;
};

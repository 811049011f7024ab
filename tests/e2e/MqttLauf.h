#pragma once
// What the publishing tests share: a logger measuring pyrosim's device with
// --mqtt, and the file's readings as the CSV export gives them.

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "LoggerProzess.h"

// The rows of calorvue-cli export --csv of the working directory's file.
inline QList<QList<QByteArray>> DateiZeilen() {
    QProcess p;
    p.setWorkingDirectory(workdir::pfad());
    p.start(QStringLiteral(CALORVUE_CLI), {QStringLiteral("export"), QStringLiteral("--csv"), workdir::StandardDatei,
                                           QStringLiteral("-")});
    p.waitForFinished(30000);
    QList<QList<QByteArray>> zeilen;
    const QList<QByteArray> text = p.readAllStandardOutput().split('\n');
    for (qsizetype i = 1; i < text.size(); ++i)
        if (!text[i].isEmpty()) zeilen << text[i].split(',');
    return zeilen;
}

inline QJsonObject Json(const QByteArray& text) { return QJsonDocument::fromJson(text).object(); }

// The logger's arguments for a broker on the port.
inline QStringList MqttArgumente(int port, const QStringList& weitere = {}) {
    return QStringList{QStringLiteral("--mqtt"), QStringLiteral("mqtt://127.0.0.1:%1/werk").arg(port),
                       QStringLiteral("--station"), QStringLiteral("ofen1")} +
           weitere;
}

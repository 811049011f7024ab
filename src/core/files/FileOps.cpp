/*
 * Replaces files by way of SichereDatei or DateiGanzSchreiben, with content from memory or from
 * another file, and holds the name rules for saving.
 */
#include "core/files/FileOps.h"

#include <QFile>
#include <QFileInfo>

#include "core/base/SichereDatei.h"

bool DateiErsetzenMit(const QString& ziel, const QByteArray& inhalt, QString* fehler) {
    return DateiGanzSchreiben(ziel, inhalt, fehler);
}

bool DateiErsetzenDurch(const QString& ziel, const QString& quelle, QString* fehler) {
    auto scheitern = [&](const QString& grund) {
        if (fehler) *fehler = grund;
        return false;
    };
    if (!QFileInfo(quelle).isFile()) return scheitern(QStringLiteral("not a regular file"));
    // Canonical paths resolve links and relative parts, so the same file reached by two spellings
    // is caught too.
    if (QFileInfo(ziel).exists() && QFileInfo(ziel).canonicalFilePath() == QFileInfo(quelle).canonicalFilePath())
        return scheitern(QStringLiteral("source and target are the same file"));
    QFile ein(quelle);
    if (!ein.open(QIODevice::ReadOnly)) return scheitern(ein.errorString());
    SichereDatei aus(ziel);
    if (!aus.öffnen()) return scheitern(aus.fehler());
    // In pieces, so that a large file needs no large buffer.
    QByteArray stück;
    // An empty piece means the end or a read error; only the check after the loop tells them
    // apart, and it must come before abschließen, or a partial copy would replace the target.
    while (!(stück = ein.read(1 << 20)).isEmpty()) {
        if (!aus.schreiben(stück)) return scheitern(aus.fehler());
    }
    if (ein.error() != QFile::NoError) {
        aus.verwerfen();
        return scheitern(ein.errorString());
    }
    if (!aus.abschließen()) return scheitern(aus.fehler());
    return true;
}
QString SpeicherName(const QString& eingabe) {
    if (eingabe.size() >= 5 && eingabe.endsWith(QStringLiteral(".q12"), Qt::CaseInsensitive)) return eingabe;
    // The first dot counts, not the last: "run.1.bak" gives "run.q12".
    const int punkt = eingabe.indexOf(u'.');
    return (punkt >= 0 ? eingabe.left(punkt) : eingabe) + QStringLiteral(".q12");
}

bool IstStandardName(const QString& name) { return name.compare(QStringLiteral("STANDARD.Q12"), Qt::CaseInsensitive) == 0; }

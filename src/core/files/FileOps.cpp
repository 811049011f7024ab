#include "core/files/FileOps.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool DateiErsetzenMit(const QString& ziel, const QByteArray& inhalt, QString* fehler) {
    QSaveFile datei(ziel);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size() || !datei.commit()) {
        if (fehler) *fehler = datei.errorString();
        return false;
    }
    return true;
}

bool DateiErsetzenDurch(const QString& ziel, const QString& quelle, QString* fehler) {
    QFile ein(quelle);
    if (!ein.open(QIODevice::ReadOnly)) {
        if (fehler) *fehler = ein.errorString();
        return false;
    }
    QSaveFile aus(ziel);
    if (!aus.open(QIODevice::WriteOnly)) {
        if (fehler) *fehler = aus.errorString();
        return false;
    }
    // In pieces, so that a large file needs no large buffer.
    QByteArray stück;
    while (!(stück = ein.read(1 << 20)).isEmpty()) {
        if (aus.write(stück) != stück.size()) {
            if (fehler) *fehler = aus.errorString();
            aus.cancelWriting();
            return false;
        }
    }
    if (ein.error() != QFile::NoError) {
        if (fehler) *fehler = ein.errorString();
        aus.cancelWriting();
        return false;
    }
    if (!aus.commit()) {
        if (fehler) *fehler = aus.errorString();
        return false;
    }
    return true;
}

QString SpeicherName(const QString& eingabe) {
    if (eingabe.size() >= 5 && eingabe.endsWith(QStringLiteral(".q12"), Qt::CaseInsensitive)) return eingabe;
    const int punkt = eingabe.indexOf(u'.');
    return (punkt >= 0 ? eingabe.left(punkt) : eingabe) + QStringLiteral(".q12");
}

bool IstStandardName(const QString& name) { return name.compare(QStringLiteral("STANDARD.Q12"), Qt::CaseInsensitive) == 0; }

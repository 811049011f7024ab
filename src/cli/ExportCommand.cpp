#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <optional>


#include "cli/Commands.h"
#include "core/base/Global.h"
#include "core/base/SichereDatei.h"
#include "core/files/CsvExport.h"
#include "core/files/Messdatei.h"
#include "core/files/Textexport.h"

namespace {

const QString Aufruf = QStringLiteral("usage: calorvue-cli export FILE OUT.txt [--language N] | export FILE OUT.csv --csv"
                                      " (OUT - writes to standard output)");

struct Auftrag {
    QString datei, ziel;
    bool csv = false;
    int sprache = 1;
};

std::optional<Auftrag> Lesen(const QStringList& argumente) {
    Auftrag a;
    QStringList namen;
    for (qsizetype i = 0; i < argumente.size(); ++i) {
        const QString& arg = argumente[i];
        if (arg == u"--csv") {
            a.csv = true;
        } else if (arg == u"--language") {
            bool ok = false;
            a.sprache = argumente.value(++i).toInt(&ok);
            if (!ok || a.sprache < 0 || a.sprache > 4) {
                Fehlerausgabe(QStringLiteral("--language takes 0 (German), 1 (English), 2 (French), 3 (Italian) or 4 (Spanish)"));
                return std::nullopt;
            }
        } else if (arg.startsWith(u"--")) {
            Fehlerausgabe(QStringLiteral("unknown option %1").arg(arg));
            return std::nullopt;
        } else {
            namen << arg;
        }
    }
    if (namen.size() != 2 || namen[0].isEmpty() || namen[1].isEmpty()) {
        Fehlerausgabe(Aufruf);
        return std::nullopt;
    }
    a.datei = namen[0];
    a.ziel = namen[1];
    return a;
}

ExportErgebnis Schreiben(const Auftrag& a, const Messdatei& datei, QIODevice& ziel, QString* fehler) {
    return a.csv ? CsvExportSchreiben(datei, ziel, {}, fehler) : TextExportSchreiben(datei, ziel, QLocale::system(), {}, fehler);
}

}  // namespace

int ExportBefehl(const QStringList& argumente) {
    const std::optional<Auftrag> a = Lesen(argumente);
    if (!a) return 2;
    G.Sprache = a->sprache;
    Messdatei datei;
    if (!MessdateiLesbar(datei, a->datei)) return 2;
    const Messdatei::Schaden schaden = datei.schaden();
    const QString zielname = a->ziel == u"-" ? QStringLiteral("standard output") : a->ziel;
    // Typed twice by mistake, the target would replace the measurement.
    const QFileInfo quelle(a->datei), zielInfo(a->ziel);
    if (a->ziel != u"-" && zielInfo.isFile() && quelle.canonicalFilePath() == zielInfo.canonicalFilePath()) {
        Fehlerausgabe(QStringLiteral("%1 is the measurement file itself").arg(a->ziel));
        return 2;
    }
    // A file appears whole or not at all; a pipe or standard output gets the
    // stream, every write checked.
    SichereDatei aus(a->ziel);
    if (!aus.öffnen()) {
        Fehlerausgabe(QStringLiteral("%1: %2").arg(zielname, aus.fehler()));
        return 2;
    }
    QString fehler;
    if (Schreiben(*a, datei, aus, &fehler) != ExportErgebnis::Fertig || !aus.abschließen()) {
        Fehlerausgabe(QStringLiteral("%1: %2").arg(zielname, aus.fehler().isEmpty() ? fehler : aus.fehler()));
        return 2;
    }
    if (datei.verändert()) {
        Fehlerausgabe(datei.verändertText());
        return 1;
    }
    if (schaden != Messdatei::Schaden::Keiner) {
        Fehlerausgabe(datei.schadenText());
        return 1;
    }
    return 0;
}

/*
 * Turns a measurement file into text or CSV, from the command's words to the exit code. Lesen
 * fills an Auftrag or gives nothing, which ends the command with 2 before a file is touched.
 * ExportBefehl then opens the measurement, refuses it as its own target, and lets Schreiben stream
 * into a SichereDatei that abschließen completes. Damage found on opening does not stop the
 * export; it is told at the end through Leseergebnis.
 */
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <optional>

#include "cli/Argumente.h"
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
    Argumente optionen;
    optionen.schalter(QStringLiteral("--csv"), [&a] { a.csv = true; });
    optionen.wert(QStringLiteral("--language"), [&a](const std::optional<QString>& wert) {
        bool ok = false;
        // A missing value becomes an empty string, which toInt refuses, so it gets the same
        // message as 7 or abc.
        a.sprache = wert.value_or(QString()).toInt(&ok);
        if (ok && a.sprache >= 0 && a.sprache <= 4) return true;
        Fehlerausgabe(QStringLiteral("--language takes 0 (German), 1 (English), 2 (French), 3 (Italian) or 4 (Spanish)"));
        return false;
    });
    if (!optionen.lesen(argumente, {&a.datei, &a.ziel}, Aufruf)) return std::nullopt;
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
    // Canonical paths see through links and ./, so ./a.q12 and a.q12 count as one file; a target
    // not there yet fails isFile and passes.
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
    // abschließen runs only after a finished export, so one that broke off is never completed.
    if (Schreiben(*a, datei, aus, &fehler) != ExportErgebnis::Fertig || !aus.abschließen()) {
        // The target's own error goes first; fehler speaks when the target has none.
        Fehlerausgabe(QStringLiteral("%1: %2").arg(zielname, aus.fehler().isEmpty() ? fehler : aus.fehler()));
        return 2;
    }
    return Leseergebnis(datei, schaden != Messdatei::Schaden::Keiner);
}

/*
 * Turns the command line into a Startoptionen and finds the language to use before the
 * configuration is loaded. Errors in the arguments are only recorded as text in fehler; showing
 * them is left to the caller. SpracheDerKonfiguration falls back on SpracheDesSystems when the
 * file gives no usable number.
 */
#include "windows/main/Startoptionen.h"

#include <QFile>
#include <QLocale>

#include "core/base/Config.h"
#include "core/base/WorkDir.h"

Startoptionen StartoptionenLesen(const QStringList& argumente) {
    Startoptionen o;
    bool ordnerGenannt = false;
    // The loop ends as soon as fehler is set, so arguments after the faulty one are not read.
    for (int i = 0; i < argumente.size() && o.fehler.isEmpty(); ++i) {
        const QString& a = argumente[i];
        if (a == u"--manual") {
            o.handbuch = true;
        } else if (a == u"--workdir" || a == u"--own-folder") {
            if (ordnerGenannt) o.fehler = QStringLiteral("--workdir and --own-folder name the working directory once");
            ordnerGenannt = true;
            if (a == u"--own-folder") {
                o.ordner = Startoptionen::Ordner::Eigener;
            } else if (i + 1 < argumente.size()) {
                o.ordner = Startoptionen::Ordner::Angegeben;
                // Takes the next argument as it stands and skips it in the loop: "--workdir
                // --manual" names a folder called --manual.
                o.pfad = argumente[++i];
            } else {
                o.fehler = QStringLiteral("--workdir needs a folder");
            }
        } else {
            o.fehler = QStringLiteral("unknown option: ") + a;
        }
    }
    return o;
}

int SpracheDesSystems() {
    switch (QLocale::system().language()) {
    case QLocale::German: return 0;
    case QLocale::French: return 2;
    case QLocale::Italian: return 3;
    case QLocale::Spanish: return 4;
    default: return 1;
    }
}

int SpracheDerKonfiguration() {
    QFile datei(workdir::datei(workdir::KonfigDatei));
    if (datei.open(QIODevice::ReadOnly)) {
        bool ok = false;
        // Reads at most 64 bytes, and only from the first line.
        const int sprache = KonfigFeld(QString::fromLatin1(datei.readLine(64))).trimmed().toInt(&ok);
        if (ok && sprache >= 0 && sprache <= 4) return sprache;
    }
    return SpracheDesSystems();
}

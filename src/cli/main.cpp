// calorvue-cli: the command-line companion of the desktop program.

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <memory>

#include "HilfeText.h"
#include "core/base/Catalogue.h"
#include "core/base/Dialogs.h"
#include "core/base/Global.h"
#include "core/files/Messdatei.h"
#include "cli/Commands.h"
#include "cli/Standardausgabe.h"
#include "core/base/WorkDir.h"
#include "core/link/Tables.h"

bool Ausgabe(const QString& zeile) { return StandardausgabeSchreiben(zeile.toLocal8Bit() + '\n'); }

void Fehlerausgabe(const QString& zeile) { std::fprintf(stderr, "calorvue-cli: %s\n", zeile.toLocal8Bit().constData()); }

bool MessdateiLesbar(Messdatei& datei, const QString& pfad) {
    if (!datei.öffnen(pfad)) {
        Fehlerausgabe(datei.fehler());
        return false;
    }
    const Messdatei::Schaden schaden = datei.schaden();
    if (schaden == Messdatei::Schaden::ZuKurz || schaden == Messdatei::Schaden::FremdeGeräteZahl) {
        Fehlerausgabe(datei.schadenText());
        return false;
    }
    return true;
}

int Leseergebnis(const Messdatei& datei, bool beschädigt) {
    if (datei.verändert()) {
        Fehlerausgabe(datei.verändertText());
        return 1;
    }
    if (beschädigt) {
        Fehlerausgabe(datei.schadenText());
        return 1;
    }
    return 0;
}

// The command of the line: its first word after the global options.
const char* Befehlswort(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--workdir") == 0) ++i;
        else return argv[i];
    }
    return "";
}

// A command's part of the help: from its line under "commands:" to the
// next command's (log's and export's forms each come with theirs).
QString Befehlshilfe(const QString& befehl) {
    const QStringList zeilen = QString::fromUtf8(HilfeText).split(u'\n');
    QStringList teil;
    bool drin = false;
    for (const QString& z : zeilen) {
        const bool befehlszeile = z.startsWith(QStringLiteral("  ")) && z.size() > 2 && z[2].isLetter();
        if (befehlszeile) drin = z.mid(2).section(u' ', 0, 0) == befehl;
        else if (!z.startsWith(u' ') && !z.isEmpty()) drin = false;
        if (drin) teil << z;
    }
    return teil.isEmpty() ? QString() : QStringLiteral("usage: calorvue-cli [--workdir DIR] ") + teil.join(u'\n').trimmed();
}

// The command's exit code; -1 for no command of this tool.
int Befehl(const QString& befehl, const QStringList& rest) {
    // Every command answers --help with its part of the help.
    if ((rest.contains(QStringLiteral("--help")) || rest.contains(QStringLiteral("-h"))) && !Befehlshilfe(befehl).isEmpty()) {
        Ausgabe(Befehlshilfe(befehl));
        return 0;
    }
    if (befehl == u"info") return InfoBefehl(rest);
    if (befehl == u"convert") return ConvertBefehl(rest);
    if (befehl == u"log") return LogBefehl(rest);
    if (befehl == u"ports") return PortsBefehl(rest);
    if (befehl == u"repair") return RepairBefehl(rest);
    if (befehl == u"export") return ExportBefehl(rest);
    if (befehl == u"stats") return StatsBefehl(rest);
    if (befehl == u"plot") return PlotBefehl(rest);
    if (befehl == u"help" || befehl == u"--help" || befehl == u"-h") {
        StandardausgabeSchreiben(QByteArray(HilfeText));
        return 0;
    }
    if (befehl == u"--version") {
        Ausgabe(QStringLiteral("calorvue-cli ") + G.Version);
        return 0;
    }
    return -1;
}

int main(int argc, char** argv) {
    StandardkanäleSichern();
    // plot paints with fonts, which need a QGuiApplication; it needs no screen.
    const bool malen = std::strcmp(Befehlswort(argc, argv), "plot") == 0;
    if (malen) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's own event loop: the tool has no desktop to share GLib's with, and
    // each wake (one per reading at interval 0) costs less there.
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
    const std::unique_ptr<QCoreApplication> app =
        malen ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    G.Sprache = 1;  // messages in English
    KonsolenDialogs meldungen(QStringLiteral("calorvue-cli"));
    dialogsSetzen(&meldungen);
    TabellenInit();
    QStringList argumente = app->arguments().mid(1);
    // The working directory may be named anywhere on the line; file
    // arguments stay relative to the current directory.
    if (const qsizetype w = argumente.indexOf(QStringLiteral("--workdir")); w >= 0) {
        QString grund;
        if (w + 1 >= argumente.size()) {
            Fehlerausgabe(QStringLiteral("--workdir needs a folder"));
            return 2;
        }
        if (!workdir::einrichten(argumente[w + 1], false, &grund)) {
            Fehlerausgabe(T(Tx::ArbeitsordnerUnbrauchbar).arg(argumente[w + 1], grund));
            return 2;
        }
        argumente.remove(w, 2);
    }
    const QString befehl = argumente.value(0);
    const QStringList rest = argumente.mid(1);
    const int code = Befehl(befehl, rest);
    if (code < 0) {
        std::fputs(HilfeText, stderr);
        return 2;
    }
    // Output that did not arrive (a full disk, a closed output, a reader
    // gone) is a failure, whatever the command did: said here unless the
    // command has said it and failed already.
    if (StandardausgabeFehlernummer() != 0 && code != 2) {
        Fehlerausgabe(QStringLiteral("standard output: %1").arg(StandardausgabeFehler()));
        return 2;
    }
    return code;
}

// calorvue-cli: the command-line companion of the desktop program.

#include <QCoreApplication>
#include <cstdio>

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

int main(int argc, char** argv) {
    StandardkanäleSichern();
    QCoreApplication app(argc, argv);
    G.Sprache = 1;  // messages in English
    KonsolenDialogs meldungen(QStringLiteral("calorvue-cli"));
    dialogsSetzen(&meldungen);
    TabellenInit();
    QStringList argumente = app.arguments().mid(1);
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
    if (befehl == u"info") return InfoBefehl(rest);
    if (befehl == u"convert") return ConvertBefehl(rest);
    if (befehl == u"log") return LogBefehl(rest);
    if (befehl == u"ports") return PortsBefehl(rest);
    if (befehl == u"repair") return RepairBefehl(rest);
    if (befehl == u"export") return ExportBefehl(rest);
    if (befehl == u"help" || befehl == u"--help" || befehl == u"-h") {
        std::fputs(HilfeText, stdout);
        return 0;
    }
    if (befehl == u"--version") {
        Ausgabe(QStringLiteral("calorvue-cli ") + G.Version);
        return 0;
    }
    std::fputs(HilfeText, stderr);
    return 2;
}

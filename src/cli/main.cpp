// calorvue-cli: the command-line companion of the desktop program.

#include <QCoreApplication>
#include <cstdio>

#include "core/base/Dialogs.h"
#include "core/base/Global.h"
#include "core/files/Messdatei.h"
#include "cli/Commands.h"
#include "cli/Standardausgabe.h"
#include "core/link/Tables.h"

namespace {

const char* const Hilfe =
    "usage: calorvue-cli COMMAND [ARGUMENTS]\n"
    "\n"
    "commands:\n"
    "  info FILE                  the header of a measurement file (.q12): devices,\n"
    "                             value count, start, end, and per device address,\n"
    "                             t90, tCL, unit, lowest and highest value\n"
    "  convert OLD.q10 NEW.q12    converts a file of the old format; NEW is written\n"
    "                             only when the whole file converted\n"
    "  log [--seconds N] [--quiet] [--reconnect] [--format csv|lines] [--overwrite]\n"
    "                             a colour-bar measurement without windows in the\n"
    "                             working directory: Calorvue.cfg, the same start-up\n"
    "                             and search (what it finds is stored), STANDARD.Q12;\n"
    "                             one line per reading (time, device, value) unless\n"
    "                             --quiet; ends after N seconds or on SIGINT/SIGTERM.\n"
    "                             It holds the folder's STANDARD.Q12 from its start\n"
    "                             to its end (a lock on STANDARD.Q12.lock, dropped\n"
    "                             when the process ends, also when killed): a second\n"
    "                             log, or the program measuring in the same folder,\n"
    "                             is refused with the holder's process id, and log\n"
    "                             refuses while the program has a measurement there\n"
    "                             that is running or not saved yet.\n"
    "                             --overwrite: record over a STANDARD.Q12 that holds\n"
    "                             readings of an earlier measurement; without it log\n"
    "                             refuses to start, so that none is lost unasked\n"
    "                             --reconnect: a line that goes away (adapter\n"
    "                             pulled, device off) is waited for, the port opened\n"
    "                             again every second, and recording goes on into\n"
    "                             the same file once the device answers again\n"
    "                             --format csv: each reading as a row of the CSV\n"
    "                             export, handed on at once for other programs; a\n"
    "                             reply that carries a state (over range, pilot\n"
    "                             light, device error) leaves the temperature empty\n"
    "                             and names it in the code column, as the lines do\n"
    "  ports                      the serial ports present: device path, stable\n"
    "                             /dev/serial/by-id name, description, serial\n"
    "                             number, and whether low latency is on\n"
    "  repair FILE                a measurement that ended without its last header\n"
    "                             update (killed, power lost): count, end, lowest\n"
    "                             and highest value brought up to date in place\n"
    "                             from the records in the file; a sound file is\n"
    "                             left untouched, and so is any file that is not a\n"
    "                             measurement file (exit 2). A folder's STANDARD.Q12\n"
    "                             is repaired only under its lock: not while log or\n"
    "                             the program measures into it\n"
    "  export FILE OUT.txt [--language N]\n"
    "                             the text export of the desktop program: tab-\n"
    "                             separated, Windows-1252, CR LF; labels in language\n"
    "                             N (0 German, 1 English, 2 French, 3 Italian,\n"
    "                             4 Spanish; default 1), dates and numbers in the\n"
    "                             system locale\n"
    "  export FILE OUT.csv --csv  UTF-8 comma-separated values for spreadsheets and\n"
    "                             scripts: time (ISO 8601), device, temperature,\n"
    "                             unit, emissivity, k_factor, code (OVER, WAIT,\n"
    "                             PILT, ERR1, ERR2)\n"
    "                             OUT - writes to standard output; so does a name of\n"
    "                             it (/dev/stdout, also appending with >>). A pipe or\n"
    "                             a device is written through; only a regular file\n"
    "                             is replaced (written beside, then put in place)\n"
    "  help                       this text\n"
    "\n"
    "Exit status: 0 done; 1 done, but the file is damaged or its header behind\n"
    "(info, export) or the measurement ended by a failure (log); 2 failed, also\n"
    "when standard output could not take everything (a full disk, a closed output,\n"
    "a reader gone while SIGPIPE is ignored; log's file is then closed whole).\n"
    "Messages go to stderr.\n";

}  // namespace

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
    const QStringList argumente = app.arguments().mid(1);
    const QString befehl = argumente.value(0);
    const QStringList rest = argumente.mid(1);
    if (befehl == u"info") return InfoBefehl(rest);
    if (befehl == u"convert") return ConvertBefehl(rest);
    if (befehl == u"log") return LogBefehl(rest);
    if (befehl == u"ports") return PortsBefehl(rest);
    if (befehl == u"repair") return RepairBefehl(rest);
    if (befehl == u"export") return ExportBefehl(rest);
    if (befehl == u"help" || befehl == u"--help" || befehl == u"-h") {
        std::fputs(Hilfe, stdout);
        return 0;
    }
    std::fputs(Hilfe, stderr);
    return 2;
}

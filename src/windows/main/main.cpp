// The desktop program.

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "HilfeText.h"
#include "core/base/Catalogue.h"
#include "core/base/Dialogs.h"
#include "core/base/Global.h"
#include "core/base/WorkDir.h"
#include "windows/common/Hilfefenster.h"
#include "windows/common/WidgetDialogs.h"
#include "windows/main/Programmstart.h"
#include "windows/main/Startoptionen.h"

// Returns 0 after help or version, 2 when the options or the working folder cannot be used, and
// otherwise the result of the event loop.
int main(int argc, char** argv) {
    // Help and version answer without a screen.
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::fputs(HilfeText, stdout);
            return 0;
        }
        if (!std::strcmp(argv[i], "--version")) {
            std::printf("calorvue %s\n", qPrintable(G.Version));
            return 0;
        }
    }
    QApplication app(argc, argv);
    // Ties the windows to the desktop entry (its icon and name on Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.calorvue.Calorvue"));
    // QApplication has already removed the options meant for Qt from arguments(); mid(1) drops the
    // program name.
    const Startoptionen optionen = StartoptionenLesen(app.arguments().mid(1));
    if (!optionen.fehler.isEmpty()) {
        std::fprintf(stderr, "calorvue: %s (see calorvue --help)\n", qPrintable(optionen.fehler));
        return 2;
    }
    if (optionen.ordner != Startoptionen::Ordner::Aktuell) {
        const bool eigener = optionen.ordner == Startoptionen::Ordner::Eigener;
        // Only Eigener takes its path from workdir; the remaining choice uses the path from the
        // command line.
        const QString ordner = eigener ? workdir::eigenerOrdner() : optionen.pfad;
        QString grund;
        // The configuration that names the language is in that folder.
        const int sprache = G.Sprache;
        // The system's language serves only for a message about a failed folder. After success the
        // old value is put back; after a failure the program ends, so nothing needs restoring.
        G.Sprache = SpracheDesSystems();
        const bool eingerichtet = workdir::einrichten(ordner, eigener, &grund);
        if (!eingerichtet) {
            const QString text = T(Tx::ArbeitsordnerUnbrauchbar).arg(QDir::toNativeSeparators(ordner), grund);
            std::fprintf(stderr, "calorvue: %s\n", qPrintable(text));
            // Started from the menu nobody reads stderr: a message box there.
            if (!::isatty(STDERR_FILENO)) {
                WidgetDialogs meldungen;
                meldungen.meldung(text, Symbol::Fehler);
            }
            return 2;
        }
        G.Sprache = sprache;
        // From here on relative paths lead into the working folder. With Ordner::Aktuell the whole
        // block is skipped and the directory stays as it was.
        QDir::setCurrent(workdir::pfad());
    }
    if (optionen.handbuch) {
        // Runs after the change of folder, because the configuration naming the language lies
        // there. Only the help window is opened on this path; no Programmstart is created.
        G.Sprache = SpracheDerKonfiguration();
        Hilfefenster::zeigen(QString());
        return app.exec();
    }
    // A local of main, so it lives until the event loop has returned.
    Programmstart start;
    return app.exec();
}

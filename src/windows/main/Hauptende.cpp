// How the main window ends the program: its end with the question about an
// unsaved measurement, the close box, and a signal (a logout) that ends a
// running measurement first.

#include <QCloseEvent>

#include "core/base/Catalogue.h"
#include "core/base/Dialogs.h"
#include "core/base/Global.h"
#include "core/measure/Messungsende.h"
#include "windows/main/Haupt.h"

bool Haupt::beenden() {
    if (!G.Gespeichert && G.Erinnerung == Wahr) {
        G.JaNeinText = T(Tx::BeendenOhneSpeichern);
        G.JaNeinAntwort = dialogs().jaNein(G.JaNeinText, true);
        if (!*G.JaNeinAntwort) return false;
    }
    G.Gespeichert = true;
    ProgrammEnde();
    return true;
}

void Haupt::aufSignalEnden() {
    if (ohneFrage_) return;
    ohneFrage_ = true;
    MessungenBeenden(this, [this] { ProgrammEnde(); });
}

void Haupt::closeEvent(QCloseEvent* ereignis) {
    if (ohneFrage_) {
        ereignis->accept();
        return;
    }
    if (!G.Gespeichert && G.Erinnerung == Wahr && !dialogs().frage(T(Tx::BeendenOhneSpeichern))) {
        ereignis->ignore();
        return;
    }
    ereignis->accept();
    ProgrammEnde();
}

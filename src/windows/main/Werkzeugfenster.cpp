/*
 * Makes a new dialog of the class that belongs to the tool asked for, as a child of the given
 * parent, and leaves showing it to the caller.
 */
#include "windows/main/Werkzeugfenster.h"

#include "windows/link/Schnitttest.h"
#include "windows/tools/Giessstrahl.h"
#include "windows/tools/Regler.h"
#include "windows/tools/Video.h"

QDialog* Werkzeugfenster(Pyro::Werkzeug art, QWidget* eltern) {
    switch (art) {
        case Pyro::Werkzeug::Schnitttest: return new Schnitttest(eltern);
        case Pyro::Werkzeug::Giessstrahl: return new Giessstrahl(eltern);
        case Pyro::Werkzeug::Video: return new Video(eltern);
        case Pyro::Werkzeug::Regler: return new Regler(eltern);
    }
    return nullptr;
}

// The parameter window's buttons that open the tool windows.

#include <QPushButton>

#include "core/base/Global.h"
#include "windows/link/Schnitttest.h"
#include "windows/params/Pyro.h"
#include "windows/params/PyroRahmen.h"
#include "windows/tools/Giessstrahl.h"
#include "windows/tools/Regler.h"
#include "windows/tools/Video.h"

// Each click builds its tool window on the stack, so the window is gone once it closes and starts
// afresh next time.
void Pyro::werkzeugeVerbinden() {
    connect(BTest, &QPushButton::clicked, this, [this] {
        Schnitttest fenster(this);
        werkzeugÖffnen(1, fenster);
    });
    connect(BGiess, &QPushButton::clicked, this, [this] {
        Giessstrahl fenster(this);
        werkzeugÖffnen(1, fenster);
    });
    for (int k = 1; k <= 2; ++k) {
        PyroRahmen* r = rahmen_[size_t(k)];
        // k is captured by value, because the loop variable no longer exists when the signal
        // arrives.
        connect(r, &PyroRahmen::videoGewuenscht, this, [this, k] {
            Video fenster(this);
            werkzeugÖffnen(k, fenster);
        });
        connect(r, &PyroRahmen::reglerGewuenscht, this, [this, k] {
            Regler fenster(this);
            werkzeugÖffnen(k, fenster);
        });
    }
}

void Pyro::werkzeugÖffnen(int slot, QDialog& fenster) {
    // The slot must be set before exec, which does not return until the window is closed.
    G.AktGerät = slot;
    fenster.exec();
}

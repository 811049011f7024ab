// The parameter window's buttons that open the tool windows.

#include <QPointer>
#include <QPushButton>

#include "core/base/Global.h"
#include "windows/params/Pyro.h"
#include "windows/params/PyroRahmen.h"

void Pyro::werkzeugeVerbinden() {
    connect(BTest, &QPushButton::clicked, this, [this] { werkzeugÖffnen(1, Werkzeug::Schnitttest); });
    connect(BGiess, &QPushButton::clicked, this, [this] { werkzeugÖffnen(1, Werkzeug::Giessstrahl); });
    for (int k = 1; k <= 2; ++k) {
        PyroRahmen* r = rahmen_[size_t(k)];
        connect(r, &PyroRahmen::videoGewuenscht, this, [this, k] { werkzeugÖffnen(k, Werkzeug::Video); });
        connect(r, &PyroRahmen::reglerGewuenscht, this, [this, k] { werkzeugÖffnen(k, Werkzeug::Regler); });
    }
}

void Pyro::werkzeugÖffnen(int slot, Werkzeug art) {
    if (!Werkzeuge) return;
    QDialog* fenster = Werkzeuge(art, this);
    G.AktGerät = slot;
    // On the heap, a child of this window, gone when it closes: nothing of it
    // lives on this handler's stack. A time-out while it is open waits for it
    // (schließenNachWerkzeug_): the tool window stays open, as its time-outs
    // only report, and this window closes when the user has closed it.
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<Pyro> selbst(this);
    ++werkzeugeOffen_;
    fenster->exec();
    if (!selbst) return;
    --werkzeugeOffen_;
    if (werkzeugeOffen_ == 0 && schließenNachWerkzeug_) entladen();
}

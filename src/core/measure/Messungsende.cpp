/*
 * Raises the stop flags, then checks every 20 ms until no measurement is marked as running, so the
 * caller returns at once and danach is called later from the event loop.
 */
#include "core/measure/Messungsende.h"

#include <QTimer>

#include "core/base/Global.h"
#include "core/files/Messdateien.h"

void MessungenBeenden(QObject* eltern, std::function<void()> danach) {
    G.Stopp = true;
    G.SucheLäuft = G.SucheLäuftKurve = false;
    // The measurement ends within its cycle; what follows waits for it.
    auto* wache = new QTimer(eltern);
    wache->setInterval(20);
    QObject::connect(wache, &QTimer::timeout, wache, [wache, danach = std::move(danach)] {
        if (Messdateien::instanz().messungLäuft || G.BalkenErkannt || G.KurveErkannt) return;
        wache->stop();
        wache->deleteLater();
        danach();
    });
    wache->start();
}

#include "core/measure/Messuhr.h"

#include "core/base/Clock.h"
#include "core/base/Global.h"

QTimer& Sek() {
    static QTimer* t = [] {
        auto* timer = new QTimer;
        timer->setInterval(1000);
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QTimer::timeout, [] {
            uhr().stoppuhrNeu();
            G.SekundenStart = uhr().sekundenSeitMitternacht();
            G.SekundeVergangen = true;
        });
        return timer;
    }();
    return *t;
}

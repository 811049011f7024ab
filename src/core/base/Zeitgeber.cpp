/*
 * Runs a timer either on its own QTimer or in the plan of a clock that schedules timers itself;
 * geplant_ is set only in the second case. Both ways end in timeout().
 */
#include "core/base/Zeitgeber.h"

#include "core/base/Clock.h"

Zeitgeber::Zeitgeber(QObject* parent) : QObject(parent) {
    echt_.setTimerType(Qt::PreciseTimer);
    connect(&echt_, &QTimer::timeout, this, [this] {
        if (einmal_) echt_.stop();
        emit timeout();
    });
}

Zeitgeber::~Zeitgeber() { stop(); }

bool Zeitgeber::isActive() const { return geplant_ != nullptr || echt_.isActive(); }

void Zeitgeber::start(int ms) {
    intervall_ = ms;
    start();
}

void Zeitgeber::start() {
    stop();
    Clock& u = uhr();
    if (u.plantZeitgeber()) {
        geplant_ = &u;
        u.planen(this, u.ms() + intervall_);
    } else {
        echt_.setSingleShot(einmal_);
        echt_.start(intervall_);
    }
}

void Zeitgeber::stop() {
    echt_.stop();
    // Goes to the clock that took the timer, even if uhr() now returns another.
    if (geplant_) geplant_->abbestellen(this);
    geplant_ = nullptr;
}

void Zeitgeber::fällig() {
    if (!geplant_) return;
    // The next date is set before the signal, so a slot may stop or restart the timer. At least 1
    // ms is added, since interval 0 would fall due again at the same instant.
    if (einmal_) geplant_ = nullptr;
    else geplant_->planen(this, geplant_->ms() + std::max(intervall_, 1));
    emit timeout();
}

void Zeitgeber::einmal(double ms, QObject* kontext, std::function<void()> f) {
    auto* z = new Zeitgeber(kontext);
    z->setSingleShot(true);
    // Rounds up so that it does not fire early: 0.2 ms becomes 1.
    z->setInterval(int(std::ceil(ms)));
    connect(z, &Zeitgeber::timeout, z, [z, f = std::move(f)] {
        z->deleteLater();
        f();
    });
    z->start();
}

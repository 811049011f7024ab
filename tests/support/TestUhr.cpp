#include "TestUhr.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>

#include "core/base/Zeitgeber.h"

TestUhr::TestUhr(const QDateTime& start) : start_(start) {}

TestUhr::~TestUhr() {
    for (auto& [wann, z] : plan_) z->vergessen();
    plan_.clear();
    if (eingesetzt_) uhrSetzen(nullptr);
}

void TestUhr::einsetzen() {
    eingesetzt_ = true;
    uhrSetzen(this);
}

QDateTime TestUhr::jetzt() const { return start_.addMSecs(qint64(jetzt_ - startMs_)); }

void TestUhr::stellen(const QDateTime& zeit) {
    start_ = zeit;
    startMs_ = jetzt_;
}

void TestUhr::planen(Zeitgeber* zeitgeber, double fälligMs) {
    abbestellen(zeitgeber);
    plan_.emplace(std::make_pair(std::max(fälligMs, jetzt_), folge_++), zeitgeber);
}

void TestUhr::abbestellen(Zeitgeber* zeitgeber) {
    for (auto it = plan_.begin(); it != plan_.end(); ++it) {
        if (it->second == zeitgeber) {
            plan_.erase(it);
            return;
        }
    }
}

bool TestUhr::ereignisse() {
    QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
    QCoreApplication::sendPostedEvents();
    return d ? d->processEvents(QEventLoop::AllEvents) : false;
}

bool TestUhr::nächsterZeitgeber(double bisMs) {
    if (plan_.empty() || plan_.begin()->first.first > bisMs) return false;
    const auto it = plan_.begin();
    Zeitgeber* z = it->second;
    jetzt_ = std::max(jetzt_, it->first.first);
    plan_.erase(it);
    z->fällig();
    return true;
}

bool TestUhr::ereignisseBis(double bisMs, const std::function<bool()>& fertig) {
    if (fertig()) return true;
    for (;;) {
        // What is waiting runs first, at the present time, until two rounds in
        // a row find nothing (an event may post the next); something that keeps
        // the loop busy for ever does not hold the time up.
        int ruhig = 0;
        for (int runde = 0; runde < 50 && ruhig < 2; ++runde) {
            ruhig = ereignisse() ? 0 : ruhig + 1;
            if (fertig()) return true;
        }
        if (nächsterZeitgeber(bisMs)) {
            if (fertig()) return true;
            continue;
        }
        if (bisMs == Nie) {
            // Nothing planned and no end: only the outside world (a process,
            // a socket) can still end the wait.
            QTimer wecker;
            wecker.start(10);
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (fertig()) return true;
            continue;
        }
        jetzt_ = std::max(jetzt_, bisMs);
        return fertig();
    }
}

void TestUhr::vorstellen(double ms) {
    const double ziel = jetzt_ + ms;
    ereignisseBis(ziel, [] { return false; });
}

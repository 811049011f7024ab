#include "sim/SimPort.h"

#include <cmath>
#include <utility>

#include "core/base/Clock.h"
#include "core/base/Zeitgeber.h"
#include "sim/Uart.h"

namespace {

// Time on the wire for n characters of 11 bits each.
double Übertragungszeit(qsizetype zeichen, int baud) { return baud > 0 ? zeichen * 11.0 * 1000.0 / baud : 0.0; }

// On the clock in use, so that a test's clock moves the line as well.
double JetztMs() { return uhr().ms(); }

}  // namespace

SimLine& SimPlant::leitung(int portnummer) {
    if (!leitungen_.contains(portnummer)) {
        leitungenSpeicher_[portnummer] = std::make_unique<SimLine>();
        leitungen_.insert(portnummer, leitungenSpeicher_[portnummer].get());
    }
    return *leitungen_.value(portnummer);
}

std::unique_ptr<Port> SimPlant::neuerPort() { return std::make_unique<SimPort>(*this); }

SimPort::SimPort(SimPlant& anlage) : anlage_(anlage) {
    wecker_.setSingleShot(true);
    connect(&wecker_, &Zeitgeber::timeout, this, &SimPort::ankünfteZustellen);
}

bool SimPort::öffnen() {
    fehler_.clear();
    if (offen_) return true;
    SimLine* leitung = anlage_.leitungen_.value(nummer_);
    if (!leitung || leitung->weg()) {
        fehler_ = QStringLiteral("No such file or directory");
        return false;
    }
    if (anlage_.belegt_.value(nummer_)) {
        fehler_ = QStringLiteral("Device or resource busy");
        return false;
    }
    anlage_.belegt_.insert(nummer_, this);
    offen_ = true;
    eingang_.clear();
    return true;
}

void SimPort::schließen() {
    if (!offen_) return;
    offen_ = false;
    ++generation_;
    eingang_.clear();
    if (anlage_.belegt_.value(nummer_) == this) anlage_.belegt_.remove(nummer_);
}

int SimPort::wartend() { return offen_ ? int(eingang_.size()) : 0; }

QByteArray SimPort::lesen() {
    if (!offen_) return {};
    QByteArray alles;
    alles.swap(eingang_);
    return alles;
}

void SimPort::eingangLeeren() { eingang_.clear(); }

void SimPort::verlorenMelden() {
    fehler_ = QStringLiteral("The line went away");
    schließen();
    emit verloren();
}

void SimPort::schreiben(const QByteArray& daten) {
    if (!offen_) return;
    SimLine* leitung = anlage_.leitungen_.value(nummer_);
    if (!leitung || leitung->weg()) {
        verlorenMelden();
        return;
    }
    const int baud = baud_;
    const QList<Antwortstück> antworten = leitung->empfange(daten, baud);
    if (leitung->weg()) {
        // Reported from the event loop, as a real port would.
        Zeitgeber::einmal(0, this, [this] {
            if (offen_) verlorenMelden();
        });
        return;
    }
    if (!anlage_.zeitverhalten) {
        for (const Antwortstück& a : antworten) {
            if (a.nachMs <= 0) ankunft(generation_, a.daten, a.baud);
            else Zeitgeber::einmal(a.nachMs, this, [this, g = generation_, a] { ankunft(g, a.daten, a.baud); });
        }
        return;
    }
    // Line timing: the frame goes out after what is still on the wire; each
    // reply comes back character by character behind it. Timers count whole
    // milliseconds, so on a busy line (the program has asked again right
    // after each of the last answers) each arrival is woken a little early
    // and waits out the rest of its time exactly: a fast line is not slowed
    // to the timer's grain. Otherwise the arrival is woken when due, without
    // the wait, whose processor time would count as the program's: a single
    // question after a reading (a status pass once a second) keeps no line busy.
    const double jetzt = JetztMs();
    double frei = std::max(jetzt, leitungFreiAbMs_) + Übertragungszeit(daten.size(), baud);
    folgeFragen_ = jetzt - letzteAnkunftMs_ < 5 ? folgeFragen_ + 1 : 0;
    const bool gedrängt = folgeFragen_ >= 2;
    for (const Antwortstück& a : antworten) {
        const double start = std::max(frei, jetzt + Übertragungszeit(a.nachZeichen, baud) + a.nachMs);
        frei = start + Übertragungszeit(a.daten.size(), a.baud);
        ankünfte_.push_back({frei, generation_, a.daten, a.baud, gedrängt});
    }
    leitungFreiAbMs_ = frei;
    if (!wecker_.isActive()) weckerStellen();
}

// One timer for all arrivals of the port: a timer object per reply would cost
// the program's thread an allocation and a posted deletion on every exchange.
void SimPort::weckerStellen() {
    if (ankünfte_.empty()) return;
    const Ankunft& a = ankünfte_.front();
    const double bis = a.ms - JetztMs();
    wecker_.start(a.genau ? std::max(0, int(std::floor(bis)) - 1) : std::max(0, int(std::ceil(bis))));
}

void SimPort::ankünfteZustellen() {
    while (!ankünfte_.empty()) {
        const Ankunft& a = ankünfte_.front();
        if (a.ms > JetztMs() + (a.genau ? 2.0 : 0.0)) break;
        if (a.genau)
            while (JetztMs() < a.ms) {
            }
        letzteAnkunftMs_ = a.ms;
        const Ankunft fertig = std::move(ankünfte_.front());
        ankünfte_.pop_front();
        ankunft(fertig.generation, fertig.daten, fertig.baud);
    }
    weckerStellen();
}

void SimPort::ankunft(quint64 generation, const QByteArray& daten, int baud) {
    if (generation != generation_ || !offen_) return;
    // Set to another speed since, the port reads what a UART makes of it.
    eingang_ += baud == baud_ ? daten : uart::Empfangen(daten, baud, baud_);
}

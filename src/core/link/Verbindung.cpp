/*
 * Keeps one lazily built pair of ports, the shared reply time-out and the last frame of each slot
 * in a single object that the free functions at the end reach through instanz(). A port is made at
 * its first use, by the installed source or else as a real serial line. When the timer fires, the
 * waiting transaction is marked as expired and finds that out from its own wait.
 */
#include "core/link/Verbindung.h"

#include <algorithm>

#include "core/base/Arith.h"
#include "core/base/Global.h"
#include "core/base/Signale.h"
#include "core/base/Windows1252.h"
#include "core/link/SerialPortBackend.h"

Verbindung& Verbindung::instanz() {
    // Never destroyed: ports may still be closed by windows at the very end.
    static auto* v = new Verbindung;
    return *v;
}

Verbindung::Verbindung() {
    timeout_.setInterval(1000);
    QObject::connect(&timeout_, &Zeitgeber::timeout, [this] { zeitüberschreitung(); });
}

void Verbindung::zeitüberschreitung() {
    Antworterwartung* e = erwartet_;
    // One waiting byte is enough to go on; the timer is not stopped on this path.
    if (e && e->port_.offen() && e->port_.wartend() > 0) return;
    timeout_.stop();
    // The transaction that awaits a reply learns it from its own wait. With
    // none awaiting, the time-out falls into what writes frames of its own
    // (the baud and address search), which reads it from Antwortstatus.
    if (e) e->abgelaufen_ = true;
    else G.Antwortstatus = 3;
    const QString c = e ? e->befehl_ : arith::Mid(G.Befehl, 3, 2);
    if (G.PyroOffen.value_or(false) && c != u"em" && c != u"ez" && c != u"as")
        emit signale().parameterfensterSchliessen();
}

Port& Verbindung::comm(int i) {
    // Any index other than 2 means the first port.
    auto& p = ports_[i == 2 ? 1 : 0];
    if (!p) p = neuerPort();
    return *p;
}

std::unique_ptr<Port> Verbindung::neuerPort() {
    if (fabrik_) return fabrik_();
    return std::make_unique<SerialPortBackend>();
}

void Verbindung::fabrikSetzen(PortFabrik fabrik) {
    // References obtained from comm() dangle after this; the next comm() call builds from the new
    // source.
    for (auto& p : ports_) {
        if (p) p->schließen();
        p.reset();
    }
    fabrik_ = std::move(fabrik);
}

const QByteArray& Verbindung::rahmen(int slot, const QString& adresse, const QString& text) {
    Rahmen& r = rahmen_[size_t(std::clamp(slot, 0, 2))];
    // A built frame holds at least the CR, so an empty one marks an unused entry.
    if (r.rahmen.isEmpty() || r.adresse != adresse || r.text != text) {
        r.rahmen = Windows1252(adresse + text + u'\r');
        r.adresse = adresse;
        r.text = text;
    }
    return r.rahmen;
}

void Verbindung::zurücksetzen() {
    erwartet_ = nullptr;
    fabrikSetzen({});
    timeout_.stop();
    timeout_.setInterval(1000);
    rahmen_ = {};
}

Port& Comm(int i) { return Verbindung::instanz().comm(i); }

Zeitgeber& Timeout() { return Verbindung::instanz().timeout(); }

std::unique_ptr<Port> NeuerPort() { return Verbindung::instanz().neuerPort(); }

int BaudAusEinstellungen(const QString& einstellungen) {
    // "19k2,e,8,1" gives 19200; text that is no number gives 0.
    QString baud = einstellungen.section(u',', 0, 0).trimmed();
    if (baud.compare(u"19k2", Qt::CaseInsensitive) == 0) baud = QStringLiteral("19200");
    return baud.toInt();
}

bool EigenerPort(int slot) { return slot == 1 || G.ComPort(1) != G.ComPort(2); }

Port& PortFürSlot(int slot) { return Comm(slot == 2 && EigenerPort(2) ? 2 : 1); }

int PortnummerAus(const QString& comPort) {
    if (comPort.size() < 4) return 0;
    // digitValue() is -1 for a non-digit, which the range check turns into 0.
    const int n = comPort[3].digitValue();
    return (n >= 1 && n <= 8) ? n : 0;
}

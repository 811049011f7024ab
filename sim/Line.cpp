#include "sim/Line.h"

#include "sim/Uart.h"

namespace {

// Noise without a CR must not grow without end.
constexpr qsizetype MaxEingang = 4096;

}  // namespace

SimDevice& SimLine::gerätHinzufügen(const QString& typ, const QString& adresse, int baud) {
    geräte_.push_back({std::make_unique<SimDevice>(typ, adresse, baud), {}});
    return *geräte_.back().gerät;
}

QList<Antwortstück> SimLine::empfange(const QByteArray& zeichen, int baud) {
    QList<Antwortstück> antworten;
    if (weg_) return antworten;
    // Characters of this call that end a frame lie after those still waiting.
    const qsizetype vorher = puffer_.size();
    qsizetype entfernt = 0;
    puffer_ += zeichen;
    for (qsizetype cr = puffer_.indexOf('\r'); cr >= 0; cr = puffer_.indexOf('\r')) {
        const QByteArray r = puffer_.left(cr);
        puffer_.remove(0, cr + 1);
        entfernt += cr + 1;
        antworten += bearbeite(r, baud, entfernt - vorher);
        if (weg_) break;
    }
    if (puffer_.size() > MaxEingang) puffer_.clear();
    return antworten;
}

QList<Antwortstück> SimLine::bearbeite(const QByteArray& r, int baud, qsizetype nachZeichen) {
    if (rahmenMerken) {
        rahmen.append(r);
        rahmenBaud.append(baud);
    }
    if (wegNachRahmen >= 0 && ++gezählt_ > wegNachRahmen) {
        weg_ = true;
        return {};
    }
    QList<Antwortstück> antworten;
    QByteArray antwort;
    for (Empfänger& e : geräte_) {
        SimDevice& g = *e.gerät;
        // A device that restarts hears nothing; it starts with an empty buffer.
        if (g.baud != baud && g.startetNeu()) {
            e.eingang.clear();
            continue;
        }
        e.eingang += g.baud == baud ? r + '\r' : uart::Empfangen(r + '\r', baud, g.baud);
        for (qsizetype cr = e.eingang.indexOf('\r'); cr >= 0; cr = e.eingang.indexOf('\r')) {
            const QByteArray gehört = e.eingang.left(cr);
            e.eingang.remove(0, cr + 1);
            for (Antwortstück a : antworte(g, gehört, antwort)) {
                a.nachZeichen = nachZeichen;
                antworten.append(a);
            }
        }
        if (e.eingang.size() > MaxEingang) e.eingang.clear();
    }
    if (protokoll) protokoll(r, antwort);
    return antworten;
}

QList<Antwortstück> SimLine::antworte(SimDevice& g, const QByteArray& r, QByteArray& antwort) {
    // A lone CR wakes nobody; a frame needs an address and two letters.
    if (r.size() < 4 || r.left(2) != g.adresse.toLatin1()) return {};
    // The reply goes out at the speed the frame came at, even when the
    // command changes it.
    const int baud = g.baud;
    const QString befehl = QString::fromLatin1(r.constData() + 2, 2);
    const QString wert = QString::fromLatin1(r.constData() + 4, r.size() - 4);
    const std::optional<QByteArray> inhalt = g.antworte(befehl, wert);
    if (!inhalt) return {};
    antwort += *inhalt;
    const Störung& s = g.störung;
    const int start = s.verzögerung;
    if (s.nurCR) return {{start, QByteArrayLiteral("\r"), baud}};
    if (s.müll) {
        QByteArray müll;
        for (int i = 0; i < 6; ++i) {
            müllZähler_ = müllZähler_ * 1103515245u + 12345u;
            müll += char(0x21 + (müllZähler_ >> 16) % 90);
        }
        return {{start, müll, baud}};
    }
    const QByteArray ganz = *inhalt + '\r';
    if (s.stückLücke >= 0 && ganz.size() > 1) {
        const int mitte = int(ganz.size()) / 2;
        return {{start, ganz.left(mitte), baud}, {start + s.stückLücke, ganz.mid(mitte), baud}};
    }
    return {{start, ganz, baud}};
}

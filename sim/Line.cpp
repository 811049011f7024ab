#include "sim/Line.h"

SimDevice& SimLine::gerätHinzufügen(const QString& typ, const QString& adresse, int baud) {
    geräte_.push_back(std::make_unique<SimDevice>(typ, adresse, baud));
    return *geräte_.back();
}

QList<Antwortstück> SimLine::empfange(const QByteArray& zeichen, int baud) {
    QList<Antwortstück> antworten;
    if (weg_) return antworten;
    puffer_ += zeichen;
    for (int cr = puffer_.indexOf('\r'); cr >= 0; cr = puffer_.indexOf('\r')) {
        const QByteArray r = puffer_.left(cr);
        puffer_.remove(0, cr + 1);
        antworten += bearbeite(r, baud);
        if (weg_) break;
    }
    // Noise without a CR must not grow without end.
    if (puffer_.size() > 4096) puffer_.clear();
    return antworten;
}

QList<Antwortstück> SimLine::bearbeite(const QByteArray& r, int baud) {
    if (rahmenMerken) {
        rahmen.append(r);
        rahmenBaud.append(baud);
    }
    if (wegNachRahmen >= 0 && ++gezählt_ > wegNachRahmen) {
        weg_ = true;
        return {};
    }
    // A lone CR wakes nobody; a frame needs an address and two letters.
    if (r.size() < 4) {
        if (protokoll) protokoll(r, {});
        return {};
    }
    const QString adresse = QString::fromLatin1(r.constData(), 2);
    const QString befehl = QString::fromLatin1(r.constData() + 2, 2);
    const QString wert = QString::fromLatin1(r.constData() + 4, r.size() - 4);
    for (auto& g : geräte_) {
        if (g->adresse != adresse || g->baud != baud) continue;
        const std::optional<QByteArray> antwort = g->antworte(befehl, wert);
        if (protokoll) protokoll(r, antwort.value_or(QByteArray()));
        if (!antwort) return {};
        const Störung& s = g->störung;
        const int start = s.verzögerung;
        if (s.nurCR) return {{start, QByteArrayLiteral("\r")}};
        if (s.müll) {
            QByteArray müll;
            for (int i = 0; i < 6; ++i) {
                müllZähler_ = müllZähler_ * 1103515245u + 12345u;
                müll += char(0x21 + (müllZähler_ >> 16) % 90);
            }
            return {{start, müll}};
        }
        const QByteArray ganz = *antwort + '\r';
        if (s.stückLücke >= 0 && ganz.size() > 1) {
            const int mitte = int(ganz.size()) / 2;
            return {{start, ganz.left(mitte)}, {start + s.stückLücke, ganz.mid(mitte)}};
        }
        return {{start, ganz}};
    }
    if (protokoll) protokoll(r, {});
    return {};
}

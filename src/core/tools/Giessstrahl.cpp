#include "core/tools/Giessstrahl.h"

#include <cmath>

#include "core/base/Arith.h"
#include "core/link/Transaction.h"

namespace giessstrahl {

namespace {

// The reply as the transaction gives it, its CR kept: the lengths below
// count it. Pouring-stream mode is a setting of the device in slot 1.
QString Antwort(const QString& befehl) {
    QString antwort;
    DirektBefehl(befehl, antwort, 1);
    return antwort;
}

}  // namespace

QString Befehl(Feld feld) {
    switch (feld) {
        case Feld::Start: return QStringLiteral("tq");
        case Feld::Vorlauf: return QStringLiteral("tp");
        case Feld::Mess: return QStringLiteral("mt");
        case Feld::Nachlauf: return QStringLiteral("tn");
    }
    return {};
}

bool Zulässig(Feld feld, double wert) {
    if (!std::isfinite(wert) || wert < 0) return false;
    return feld == Feld::Start ? wert <= 99 : wert <= 9.9 + 1e-9;
}

QString Schreibwert(Feld feld, double wert) {
    // Tenths are counted, not cut: 2.3 × 10 is 22.999… in binary and would
    // otherwise go out as 22.
    const long zahl = feld == Feld::Start ? long(arith::Int(wert)) : long(std::floor(wert * 10 + 1e-6));
    return (QStringLiteral("0") + QString::number(zahl)).right(2);
}

QString Sekunden(const QString& antwort) { return QString::number(arith::Val(antwort) / 10, 'f', 1); }

Einstellungen Lesen() {
    Einstellungen e;
    e.an = arith::Val(Antwort(QStringLiteral("to"))) != 0;
    e.vorlauf = Sekunden(Antwort(QStringLiteral("tp")));
    // Any line, an empty one too, shows the after-run time; a device that does
    // not answer has had its message from the transaction.
    const QString tn = Antwort(QStringLiteral("tn"));
    if (!tn.isEmpty()) e.nachlauf = Sekunden(tn);
    e.start = QString::number(long(arith::Val(Antwort(QStringLiteral("tq")))));
    // A digit and its CR at least: silence or an empty line hide the measuring time.
    const QString mt = Antwort(QStringLiteral("mt"));
    if (mt.size() > 1) e.mess = Sekunden(mt);
    return e;
}

void ModusSenden(bool an) { Antwort(an ? QStringLiteral("to01") : QStringLiteral("to00")); }

void Senden(Feld feld, double wert) { Antwort(Befehl(feld) + Schreibwert(feld, wert)); }

}  // namespace giessstrahl

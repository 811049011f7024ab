/*
 * Turns a typed address into two-digit text and gives each slot its upper limit.
 */
#include "core/link/Address.h"

#include "core/base/Arith.h"

namespace {
bool leer(QChar c) { return c == u'_' || c == u' '; }
}  // namespace

QString AdresseErgänzen(const QString& eingabe) {
    QString t = eingabe;
    // A missing character counts as an empty position, so "7" and "7_" both become "07".
    if (t.size() <= 2) {
        const QChar erste = t.size() > 0 ? t[0] : u'_';
        const QChar zweite = t.size() > 1 ? t[1] : u'_';
        if (leer(erste) && leer(zweite)) t = QStringLiteral("00");
        else if (leer(erste)) t = u'0' + QString(zweite);
        else if (leer(zweite)) t = u'0' + QString(erste);
    }
    return arith::Format(arith::Val(t), QStringLiteral("00"));
}

int HöchsteAdresse(int slot) { return slot == 2 ? 97 : 99; }

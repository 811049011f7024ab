/*
 * Puts a fixed series of queries to one device and spreads the replies over the slot's entries in
 * G. Only a time-out of "pa" ends it early, before any of the slot's values are overwritten. The
 * order matters: the address read from "pa" becomes SuchAdresse for the queries after it, and the
 * type code from "ve" decides whether "na" is sent.
 */
#include "core/link/Identify.h"

#include <cctype>

#include "core/base/Arith.h"
#include "core/base/Global.h"
#include "core/link/Tables.h"
#include "core/link/Transaction.h"
#include "core/base/Wait.h"

using arith::Left;
using arith::Mid;
using arith::Right;

int HexZuZahl(const QString& Text, bool* ok) {
    if (ok) *ok = true;
    int ziffern = 0;
    while (ziffern < Text.size() && isxdigit(Text[ziffern].toLatin1())) ++ziffern;
    // ok stays true here, so a caller that must tell no digits from "0000" has to look at the
    // text.
    if (ziffern == 0) return 0;
    if (ziffern > 4) {
        if (ok) *ok = false;
        return 0;
    }
    const int wert = Text.left(ziffern).toInt(nullptr, 16);
    // Values from 8000 hex up wrap to negative: "FF9C" is 65436, which becomes -100.
    return static_cast<qint16>(static_cast<quint16>(wert));
}

namespace {

QString Bereichswert(const QString& hex) { return arith::Format(double(HexZuZahl(hex)), QStringLiteral("###0")); }

QString Senden(const QString& befehl, int gerät, int* status = nullptr) {
    QString antwort;
    G.Befehl = G.SuchAdresse + befehl + u'\r';
    const int s = SendeBefehl(G.Befehl, antwort, gerät);
    if (status) *status = s;
    return antwort;
}

}  // namespace

void GerätErkennen(int& Erfolg, int Gerät) {
    Erfolg = 0;
    Senden(QStringLiteral("ms"), Gerät);
    int status = 0;
    const QString p = Senden(QStringLiteral("pa"), Gerät, &status);
    Warten(3);
    if (status == antwort::Zeitablauf) return;

    const QString emi = Left(p, 2);
    // The two digits are hundredths: "95" gives "0.95", while "00" stands for full emissivity.
    G.EmiText = emi == u"00" ? QStringLiteral("1.00") : QStringLiteral("0.") + emi;
    G.Emissionsgrad(Gerät) = G.EmiText;
    G.EinstellzeitCode(Gerät) = Mid(p, 3, 1);
    G.LöschzeitCode(Gerät) = Mid(p, 4, 1);
    G.AnalogCode(Gerät) = Mid(p, 5, 1);
    // Mid counts from 1. A reply under 13 characters sets the ratio to empty, so no value of an
    // earlier device remains.
    G.Verhältnis(Gerät) = p.size() < 13 ? QString() : Mid(p, 12, 4);

    // The device's own address; a reply too short to hold one keeps the
    // address used so far, as a shorter address would reach no device.
    const QString adresse = Mid(p, 8, 2);
    if (adresse.size() == 2) {
        G.SuchAdresse = adresse;
        G.Adresse(Gerät) = adresse;
    }

    const QString grund = Senden(QStringLiteral("mb"), Gerät);
    // The first four digits are the start and the last four the end: "000003E8" gives "0" and
    // "1000".
    G.GrundAnfang(Gerät) = Bereichswert(Left(grund, 4));
    G.GrundEnde(Gerät) = Bereichswert(Right(grund, 4));

    const QString version = Senden(QStringLiteral("ve"), Gerät);
    // Without a version reply the device is treated as type "01".
    G.Typcode = version.isEmpty() ? QStringLiteral("01") : Left(version, 2);
    G.Versionstext = version.isEmpty() ? QStringLiteral("01") : version;

    if (const auto name = Modellname(G.Typcode)) {
        G.Gerätename = *name;
    } else if (NenntSichSelbst(G.Typcode)) {
        QString name = Senden(QStringLiteral("na"), Gerät);
        while (name.endsWith(u' ')) name.chop(1);
        G.Gerätename = name;
    }

    const QString bereich = Senden(QStringLiteral("me"), Gerät);
    G.BereichAnfang(Gerät) = Bereichswert(Left(bereich, 4));
    G.BereichEnde(Gerät) = Bereichswert(Right(bereich, 4));
    Erfolg = 1;
}

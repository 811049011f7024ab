/*
 * Turns readings and typed entries into what the colour-bar window shows and the commands it
 * sends. The functions work from their arguments alone and keep no changing state, so they can be
 * called in any order. Values above 7000 count as device codes, and the entry checks fill anzeige
 * and befehl even when ok is false.
 */
#include "core/measure/BarLogic.h"

#include <QStringList>
#include <cmath>

#include "core/base/Arith.h"

using arith::Format;
using arith::Int;
using arith::Val;

QString DigitalText(float t, const QString& typ, const QString& einheit) {
    if (t == 8000.0f) return QStringLiteral("PILT");
    if (t == 8888.0f) return QStringLiteral("OVER");
    if (t == 7555.0f) return QStringLiteral("ERR1");
    if (t == 7444.0f) return QStringLiteral("ERR2");
    // Seven digits drop the float's binary tail before rounding: 1234.1f goes in as 1234.1, not
    // 1234.09997.
    if (typ == u"54" || typ == u"57")
        return Format(double(arith::RundenGerade(QString::number(t, 'g', 7).toDouble())), QStringLiteral("###0")) + einheit;
    return Format(t, QStringLiteral("###0.0")) + einheit;
}

QString ExtremMuster(const QString& typ) {
    static const QStringList zehntel = {QStringLiteral("02"), QStringLiteral("12"), QStringLiteral("16"),
                                        QStringLiteral("51"), QStringLiteral("52"), QStringLiteral("54")};
    // Compares text, which orders two-digit codes like numbers.
    return (zehntel.contains(typ) || typ >= u"70") ? QStringLiteral("###0.0") : QStringLiteral("###0");
}

Balkenfarbe BalkenFarbe(float t, int grenzeA, int grenzeB) {
    // Tested first, as 8000 would otherwise be judged against the markers.
    if (t == 8000.0f) return Balkenfarbe::Weiß;
    const int lo = std::min(grenzeA, grenzeB), hi = std::max(grenzeA, grenzeB);
    return (t < lo || t > hi) ? Balkenfarbe::Rot : Balkenfarbe::Grün;
}

double BalkenHöhe(float t, double bereichEnde) { return t > 7000 ? bereichEnde : double(t); }

int Markenhöhe(double bereichAnfang, double bereichEnde) {
    // A span of 1000 gives 4.5, so 4; a span of 100 gives 0.9, so 0, raised to 1.
    return std::max(1, int(Int((bereichEnde - bereichAnfang) / 250 + 0.5)));
}

Marke MarkeGetroffen(double x, double y, int unten, int oben, int höhe) {
    // With höhe 4 the press must be less than 10 degrees away; x of exactly 5 takes neither
    // marker.
    if (x < 5 && std::fabs(y - unten) < 2.5 * höhe) return Marke::Unten;
    if (x > 5 && std::fabs(y - oben) < 2.5 * höhe) return Marke::Oben;
    return Marke::Keine;
}

std::optional<int> MarkeAusEingabe(const QString& text, double bereichAnfang, double bereichEnde) {
    const int wert = int(Int(Val(text) + 0.5));
    // Checked after rounding, both ends included: 1000.4 passes for an end of 1000.
    if (wert < bereichAnfang || wert > bereichEnde) return std::nullopt;
    return wert;
}

Eingabeprüfung EmissivitätPrüfen(QString text, bool zehntel, const QString& emiMin, const QString& emiMax) {
    Eingabeprüfung e;
    const int komma = text.indexOf(u',');
    if (komma >= 0) text[komma] = u'.';
    const double wert = Val(text);
    if (zehntel) {
        e.anzeige = Format(wert, QStringLiteral("##0.0"));
        e.ok = wert >= Val(emiMin) && wert <= Val(emiMax);
        // 95.5 goes out as "em0955".
        e.befehl = QStringLiteral("em") + Format(wert * 10, QStringLiteral("0000"));
    } else {
        const long long n = arith::RundenGerade(wert);
        e.anzeige = n < 100 && n >= 10 ? u' ' + QString::number(n) : QString::number(n);
        e.ok = n >= Val(emiMin) && n <= Val(emiMax);
        // 100 % goes out as "00".
        e.befehl = QStringLiteral("em") + (n == 100 ? QStringLiteral("00") : Format(double(n), QStringLiteral("00")));
    }
    return e;
}

Eingabeprüfung VerhältnisPrüfen(QString text, bool typ57) {
    Eingabeprüfung e;
    text.replace(u',', u'.');
    const double wert = Val(text);
    // The plain decimal text: no zero before the point, no trailing zeros.
    QString t = QString::number(wert, 'f', 10);
    while (t.contains(u'.') && t.endsWith(u'0')) t.chop(1);
    if (t.endsWith(u'.')) t.chop(1);
    if (t.startsWith(QStringLiteral("0."))) t.remove(0, 1);
    if (t.startsWith(u'.')) t.prepend(u'0');
    // Without the point, the zero padding below would turn "1" into "10000" instead of "1.000".
    if (t.size() == 1) t += u'.';
    const int länge = typ57 ? 4 : 5;
    // Cut, not rounded: 1.2004 passes the check and becomes "1.200".
    t = t.left(länge).leftJustified(länge, u'0');
    e.ok = typ57 ? (wert > 0.499 && wert < 2.501) : (wert > 0.7999 && wert < 1.2005);
    e.anzeige = t;
    // Leaves out the point: "1.050" gives "ev1050", and "1.05" for type 57 gives "ru105".
    e.befehl = (typ57 ? QStringLiteral("ru") : QStringLiteral("ev")) + t.left(1) + t.right(länge - 2);
    return e;
}

Eingabeprüfung StufePrüfen(const QString& text, bool warnung) {
    Eingabeprüfung e;
    const long long n = arith::RundenGerade(Val(QString(text).replace(u',', u'.')));
    // The rounded number is checked, so 1.6 passes as switch-off level 2 and goes out as "aw02".
    e.ok = warnung ? (n >= 0 && n <= 99) : (n >= 2 && n <= 50);
    e.anzeige = Format(double(n), QStringLiteral("00"));
    e.befehl = (warnung ? QStringLiteral("dw") : QStringLiteral("aw")) + e.anzeige;
    return e;
}

/*
 * Checks what is entered in the parameter fields and turns it into the text to show and the value
 * to send. The functions talk to no device and keep no state: limits, old values and the device
 * type come in as arguments, and the caller acts on the result. Where rounding applies, it comes
 * before the range check, so the number tested is the number sent. Display text and sent value are
 * built separately, because the fields and the commands use different formats.
 */
#include "core/params/Parameterregeln.h"

#include "core/base/Arith.h"
#include "core/base/Catalogue.h"
#include "core/params/Pyrotyp.h"

namespace {

// A whole value as the fields show it: one blank before two digits (" 95").
QString MitBlankBeiZweiStellen(long long v) {
    const QString t = QString::number(v);
    // The blank makes 10 to 99 as wide as "100"; a single digit stays unpadded, so 5 gives "5".
    return (v >= 10 && v <= 99) ? u' ' + t : t;
}

// Two digits with a leading zero below 10, as the commands take them.
QString Zweistellig(long long v) { return v >= 0 && v < 10 ? u'0' + QString::number(v) : QString::number(v); }

}  // namespace

// --- emissivity ---

QString EmiBereichsmeldung(const QString& emiMin, const QString& emiMax) { return T(Tx::EmiBereich).arg(emiMin, emiMax); }

// A new value typed by hand no longer belongs to the material chosen before. While materialGewählt
// is set, the value comes from that choice itself, and the selection must stay.
bool EmiLöschtMaterialwahl(const QString& text, const QString& alterWert, bool materialGewählt) {
    return !materialGewählt && text != alterWert;
}

EmiErgebnis EmissionsgradPrüfen(const QString& text, const QString& alterWert, bool zehntel, const QString& emiMin,
                                const QString& emiMax) {
    EmiErgebnis e;
    e.meldung = EmiBereichsmeldung(emiMin, emiMax);
    e.anzeige = text;
    // The comparison is by text, not by number: "95" against an old " 95" counts as a change and
    // goes through the check. Unchanged text returns with ergebnis at its default and no value to
    // send.
    if (text == u"---" || text == alterWert) return e;

    QString t = text;
    const int komma = t.indexOf(u',');
    if (komma >= 0) t[komma] = u'.';
    const double unten = arith::Val(emiMin);
    const double oben = arith::Val(emiMax);
    // A refusal puts the old value back on display and clears wert, so the rejected input survives
    // in neither.
    auto abweisen = [&] {
        e.ergebnis = Prüfung::Abgewiesen;
        e.anzeige = alterWert;
        e.wert.clear();
        return e;
    };

    // Devices with tenths take four digits in tenths of a percent: 95,5 is sent as "0955" and 100
    // as "1000".
    if (zehntel) {
        const double v = arith::Val(t);
        if (v < unten || v > oben) return abweisen();
        e.anzeige = arith::Format(v, QStringLiteral("##0.0"));
        e.wert = arith::Format(10 * v, QStringLiteral("0000"));
    } else {
        const long long v = arith::RundenGerade(arith::Val(t));
        if (v < unten || v > oben) return abweisen();
        e.anzeige = MitBlankBeiZweiStellen(v);
        // The device reads two digits; 100 % wraps to "00".
        e.wert = v == 100 ? QStringLiteral("00") : Zweistellig(v);
    }
    e.ergebnis = Prüfung::Senden;
    return e;
}

// --- emissivity ratio ---

QString VerhältnisNormieren(const QString& text) {
    QString t = text;
    t.replace(u',', u'.');
    // Qt writes the "0" before the point itself (".95" comes out as "0.95").
    QString kurz = QString::number(arith::Val(t), 'g', 15);
    // Without the point, "1" would be padded to "10000" in VerhältnisPrüfen; with it the result is
    // "1.000".
    if (kurz.size() == 1) kurz += u'.';
    return kurz;
}

VerhältnisErgebnis VerhältnisPrüfen(const QString& text, const QString& typ) {
    VerhältnisErgebnis e;
    const bool ruß = IstRußfaktorgerät(typ);
    e.befehl = ruß ? QStringLiteral("ru") : QStringLiteral("ev");
    e.meldung = T(ruß ? Tx::RussGrenzen : Tx::VerhaeltnisGrenzen);

    const QString normiert = VerhältnisNormieren(text);
    const double v = arith::Val(normiert);
    // The open limits lie just outside 0.5 and 2.5, or 0.8 and 1.2, so these end values themselves
    // pass.
    e.gültig = ruß ? (v > 0.499 && v < 2.501) : (v > 0.7999 && v < 1.2005);
    if (!e.gültig) {
        e.anzeige = normiert;
        return e;
    }
    const int länge = ruß ? 4 : 5;
    // Further decimals are cut off, not rounded: for "ev", 0,9567 shows as "0.956" and is sent as
    // "0956"; for "ru", 1,25 shows as "1.25" and is sent as "125". The range check above leaves
    // one digit before the point, which is why left(1) is enough below.
    e.anzeige = normiert.left(länge).leftJustified(länge, u'0');
    const int punkt = e.anzeige.indexOf(u'.');
    e.wert = punkt < 0 ? e.anzeige : e.anzeige.left(1) + e.anzeige.mid(punkt + 1);
    return e;
}

// --- switch-off level ---

AbschaltErgebnis AbschaltschwellePrüfen(const QString& text) {
    AbschaltErgebnis e;
    e.meldung = T(Tx::AbschaltBereich);
    const long long v = arith::RundenGerade(arith::Val(text));
    // Set before the check, so a refused number is shown in its rounded form too. Accepted are 2
    // to 50 after rounding: 5 shows as "5" and is sent as "05".
    e.anzeige = MitBlankBeiZweiStellen(v);
    e.gültig = v > 1 && v <= 50;
    if (e.gültig) e.wert = Zweistellig(v);
    return e;
}

// --- ambient temperature ---

QString UmgebungAutomatik() { return HexVierstellig(UmgebungAutomatikWert); }

int UmgebungVorgabe(bool fahrenheit) { return fahrenheit ? 77 : 25; }

QString HexVierstellig(long long wert) {
    // Keeps the low 16 bits, negative numbers in two's complement: 25 gives "0019", -5 gives
    // "FFFB", and 65537 wraps to "0001".
    return QString::number(static_cast<quint16>(wert & 0xFFFF), 16).toUpper().rightJustified(4, u'0');
}

UmgebungErgebnis UmgebungstemperaturPrüfen(const QString& text, const QString& alterWert, const QString& typ,
                                           bool fahrenheit, const QString& grundAnfang, const QString& grundEnde,
                                           const QString& beschriftung) {
    UmgebungErgebnis e;
    if (text == alterWert) return e;
    double unten = 0;
    double oben = 0;
    if (typ == u"63") {
        // Type 63 has fixed limits, 53 °C being 127.4 °F, rounded up to 128. For other types the
        // basic range is used unconverted, so it must be in the same unit as the text.
        unten = fahrenheit ? 32 : 0;
        oben = fahrenheit ? 128 : 53;
    } else {
        unten = arith::Val(grundAnfang);
        oben = arith::Val(grundEnde);
    }
    const long long v = arith::RundenGerade(arith::Val(text));
    if (v < unten || v > oben) {
        e.ergebnis = Prüfung::Abgewiesen;
        e.meldung = arith::Str(unten) + QStringLiteral(" <= ") + beschriftung.left(6) + QStringLiteral(" <= ") +
                    arith::Str(oben) + QStringLiteral(" !!!");
        return e;
    }
    e.ergebnis = Prüfung::Senden;
    e.wert = HexVierstellig(v);
    return e;
}

// --- lists ---

bool ListeSendet(int position, int gewählterIndex) { return position != gewählterIndex; }

QString ListenWert(int position) { return QString::number(position); }

bool AnalogWarnungNötig(const QString& typ, int neu, int vorher) {
    // Warns only on a step down from position 2 or higher: 3 to 2 or 2 to 0 warns, 1 to 0 and 2 to
    // 3 do not.
    return HatSchaltkontakt(typ) && neu < vorher && vorher > 1;
}

QString AnalogWarnungText() {
    const QChar nl = u'\n';
    return T(Tx::AnalogWarnung1) + nl + nl + T(Tx::AnalogWarnung2) + nl + T(Tx::AnalogWarnung3) + nl +
           T(Tx::AnalogWarnung4) + nl + T(Tx::AnalogWarnung5) + nl + nl + T(Tx::AnalogWarnung6);
}

// --- refusal ---

bool IstAbgelehnt(int antwortstatus, const QString& antwort) { return antwortstatus == 3 || antwort == u"no"; }

QString Ablehnungstext() { return T(Tx::FernverstellungAbgelehnt); }

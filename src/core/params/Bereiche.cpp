/*
 * Judges what is typed into the range fields, turns limits into device commands and exchanges
 * ranges and switch points with the device of a slot. The field functions only compute a result
 * and leave it to the caller to show it. The sending functions share the global G: slot, command
 * and value are set there before each ParameterSenden, so that order must stay.
 */
#include "core/params/Bereiche.h"

#include "core/base/Arith.h"
#include "core/base/Catalogue.h"
#include "core/base/Global.h"
#include "core/base/Windows1252.h"
#include "core/base/Wait.h"
#include "core/link/Identify.h"
#include "core/link/Port.h"
#include "core/link/Transaction.h"
#include "core/link/Verbindung.h"
#include "core/params/Parameterregeln.h"

namespace {

int Zahl(const QString& text) { return int(arith::RundenGerade(arith::Val(text))); }

}  // namespace

// For 600 to 1400 the span is 800: p1 = 600 + 8 = 608, p2 = 1280, p3 = 1024, which gives 02580578
// and 026005000400. p2 fits a signed 16-bit value only from a span of 32 upwards; at Mindestspanne
// it is 20078.
Bereichsbefehl BereichsbefehlFür(int anfang, int ende) {
    // At least 1, so that equal or reversed limits do not divide by zero below.
    const int spanne = std::max(1, ende - anfang);
    const long long p1 = anfang + arith::Int(spanne / 100.0);
    const long long p2 = arith::Int(1024000.0 / spanne);
    const long long p3 = arith::Int(819200.0 / spanne);
    return {HexVierstellig(anfang) + HexVierstellig(ende), HexVierstellig(p1) + HexVierstellig(p2) + HexVierstellig(p3)};
}

// Only reports a start that is too small and leaves the value as typed; AnfangVerlassen is what
// corrects it.
Anfangseingabe AnfangEnter(const QString& text, int grundAnfang) {
    const QString t = arith::Vierstellig(text.trimmed());
    return {t, Zahl(t) < grundAnfang};
}

// With a basic range of 0 to 2000, -10 becomes 0 with a beep, and 1980 becomes 1949 without one
// while ende is set to 2000.
Anfangsverlassen AnfangVerlassen(const QString& text, int grundAnfang, int grundEnde) {
    Anfangsverlassen a;
    int wert = Zahl(text);
    if (wert < grundAnfang) {
        wert = grundAnfang;
        a.piep = true;
    } else if (wert > grundEnde - Mindestspanne) {
        wert = grundEnde - Mindestspanne;
        a.ende = arith::Vierstellig(QString::number(grundEnde));
    }
    // The number replaces the text only when it was corrected or the field was empty; otherwise
    // the user's own text stays.
    a.text = arith::Vierstellig(text.trimmed().isEmpty() || a.piep || a.ende ? QString::number(wert) : text.trimmed());
    return a;
}

Endeingabe EndeEnter(const QString& text, int anfang, int grundEnde) {
    Endeingabe e;
    e.text = arith::Vierstellig(text.trimmed());
    const int wert = Zahl(e.text);
    e.zuGroß = wert > grundEnde;
    // Tested only when the end is not too large, so at most one flag is set. With a start of 600,
    // an end of 650 is too close and 651 passes.
    e.spanneZuKlein = !e.zuGroß && wert - anfang < Mindestspanne;
    return e;
}

Endverlassen EndeVerlassen(const QString& text, int grundEnde) {
    if (Zahl(text) > grundEnde) return {arith::Vierstellig(QString::number(grundEnde)), true};
    return {arith::Vierstellig(text.trimmed()), false};
}

// Cuts each limit on its outer side only; the order of the two and their span are not looked at.
Grundbereich GrundbereichKlemmen(int anfang, int ende) {
    Grundbereich g{anfang, ende, false};
    if (g.anfang < -200) {
        g.anfang = -200;
        g.geklemmt = true;
    }
    if (g.ende > 3200) {
        g.ende = 3200;
        g.geklemmt = true;
    }
    return g;
}

// True means that the commands went out, not that the device took them: after the probe, ok is no
// longer looked at. Both ways out set Antwortstatus to 0, so a failed send leaves no status
// behind.
bool BereichSenden(int k, int anfang, int ende, bool grund, const std::function<void(bool)>& sperren,
                   bool probeEntscheidet) {
    bool ok = false;
    G.AktGerät = k;
    G.Parameterbefehl = QStringLiteral("ms");
    G.Parameterwert.clear();
    ParameterSenden(ok, k);
    if (!ok && probeEntscheidet) {
        G.Antwortstatus = 0;
        return false;
    }
    const Bereichsbefehl b = BereichsbefehlFür(anfang, ende);
    if (grund) {
        // Both as settings: the transaction pauses after "m2" itself.
        G.Parameterbefehl = QStringLiteral("m3");
        G.Parameterwert = b.bereich;
        ParameterSenden(ok, k);
        G.Parameterbefehl = QStringLiteral("m2");
        G.Parameterwert = b.kennwerte;
        ParameterSenden(ok, k);
    } else {
        if (sperren) sperren(true);
        G.Parameterbefehl = QStringLiteral("m1");
        G.Parameterwert = b.bereich;
        ParameterSenden(ok, k);
        // The device restarts after m2: no reply is waited for, and the
        // window stays locked while it restarts.
        PortFürSlot(k).schreiben(Windows1252(G.Adresse(k) + QStringLiteral("m2") + b.kennwerte + u'\r'));
        Warten(G.UmschaltWarten(k));
        if (sperren) sperren(false);
    }
    G.Antwortstatus = 0;
    return true;
}

// The bare command reads a switch point, the same command with four hex digits writes it. In a
// range of 600 to 1400, an s1 of 1500 is sent back as "s10578" and given as 1400, without being
// read again.
Schaltpunkte SchaltpunkteEinpassen(int k, int anfang, int ende) {
    Schaltpunkte s;
    for (const QString& befehl : {QStringLiteral("s1"), QStringLiteral("s2")}) {
        const QString antwort = DirektFragen(k, befehl);
        // A reply too short for a value leaves this point unset and writes nothing to the device.
        if (antwort.size() < 4) continue;
        int punkt = HexZuZahl(antwort.left(4));
        if (punkt > ende || punkt < anfang) {
            // std::clamp needs anfang to be no greater than ende.
            punkt = std::clamp(punkt, anfang, ende);
            DirektFragen(k, befehl + HexVierstellig(punkt));
        }
        (befehl == u"s1" ? s.s1 : s.s2) = punkt;
    }
    return s;
}

// With two digits each, "0A64" gives 10 and 100. Characters after the second number are ignored; a
// short reply or a bad digit gives bekannt = false.
Grenzen GrenzenAusAntwort(const QString& antwort, int stellen) {
    QString a = antwort;
    if (a.endsWith(u'\r')) a.chop(1);
    if (a.size() < 2 * stellen) return {};
    bool ok1 = false, ok2 = false;
    const int unten = HexZuZahl(a.left(stellen), &ok1);
    const int oben = HexZuZahl(a.mid(stellen, stellen), &ok2);
    if (!ok1 || !ok2) return {};
    return {unten, oben, true};
}

QString SchaltbereichMeldung(const QString& unten, const QString& oben) { return T(Tx::EmiBereich).arg(unten, oben); }

QString MitVorzeichenstelle(int wert) { return wert < 0 ? QString::number(wert) : u' ' + QString::number(wert); }

// Leaves G.AktGerät at k after the call. A failure is not reported separately, so callers must
// check the reply's length, as SchaltpunkteEinpassen does.
QString DirektFragen(int k, const QString& befehl) {
    G.AktGerät = k;
    QString antwort;
    DirektBefehl(befehl, antwort, k);
    if (antwort.endsWith(u'\r')) antwort.chop(1);
    return antwort;
}

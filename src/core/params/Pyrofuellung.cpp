#include "core/params/Pyrofuellung.h"

#include <optional>

#include "core/base/Arith.h"
#include "core/base/Catalogue.h"
#include "core/base/Config.h"
#include "core/base/Dialogs.h"
#include "core/base/Global.h"
#include "core/base/Wait.h"
#include "core/base/Windows1252.h"
#include "core/link/Identify.h"
#include "core/link/Leitung.h"
#include "core/link/Port.h"
#include "core/link/PortMap.h"
#include "core/link/Transaction.h"
#include "core/link/Abfrage.h"
#include "core/link/Verbindung.h"
#include "core/params/Pyrotyp.h"

using arith::Mid;
using arith::Val;

namespace {

// A query written straight to the port, its reply taken after the pause.
QByteArray Direkt(int k, const QString& befehl) {
    // The input is emptied first so that leftovers of an earlier exchange are not taken for this
    // reply. The reply is returned as raw bytes with its closing CR, which is why the pilot probe
    // compares with "ok\r" and not "ok".
    Port& port = PortFürSlot(k);
    port.eingangLeeren();
    port.schreiben(Windows1252(G.Adresse(k) + befehl + u'\r'));
    Warten(250);
    const QByteArray antwort = port.lesen();
    port.eingangLeeren();
    return antwort;
}

// 5 gives "05"; the width is only a minimum, so 100 would stay "100".
QString Zweistellig(int a) { return QStringLiteral("%1").arg(a, 2, 10, QChar(u'0')); }

int GanzeZahl(const QString& text) { return int(arith::Int(Val(text))); }

// Hex digit n (from 1) of a status text, or 0.
int Ziffer(const QString& text, int n) {
    // A missing position and a character that is no hex digit both give 0, so the bit tests of the
    // callers read them as "not set".
    bool ok = false;
    const int wert = Mid(text, n, 1).toInt(&ok, 16);
    return ok ? wert : 0;
}

// An empty text passes; callers therefore check the length or emptiness themselves.
bool IstHex(const QString& text) {
    for (const QChar c : text)
        if (!c.isDigit() && !(c.toUpper() >= u'A' && c.toUpper() <= u'F')) return false;
    return true;
}

// A tenth as the old general number format writes it: "80" gives 8, "85" 8.5.
QString Allgemein(double wert) { return QString::number(wert, 'g', 10); }

// Both ends are included: 0 to 6 gives seven entries. Nothing checks the range, so bis must lie
// inside the table.
QStringList Einträge(const auto& tabelle, int von, int bis) {
    QStringList l;
    for (int i = von; i <= bis; ++i) l << tabelle[size_t(i)];
    return l;
}

// A slot without a port of its own only passes on the line settings; it neither opens a port nor
// reports an error here. For the others the number and the settings are in place before the port
// opens.
bool PortVorbereiten(int k) {
    if (EigenerPort(k)) Comm(k).setzePortnummer(PortnummerAus(G.ComPort(k)));
    Port& port = PortFürSlot(k);
    port.setzeEinstellungen(G.Baudrate + QStringLiteral(",e,8,1"));
    if (EigenerPort(k) && !port.offen() && !port.öffnen()) {
        dialogs().meldung(SchnittstellenMeldung(k, port), Symbol::Fehler);
        return false;
    }
    return true;
}

// The port reset and the presence probe: a reading at the configured
// address and rate.
bool Antwortet(int k) {
    Port& port = PortFürSlot(k);
    LeitungZurücksetzen(port, {100, 10, 100});
    return MesswertKommt(port, G.Adresse(k));
}

// Two things stop the search: weiter returning false, or G.SucheLäuft being cleared elsewhere
// while it runs. weiter must therefore hold a function. On success the rate and address found
// replace the configured ones and are saved, so GerätLesen goes on with them.
Füllergebnis Suchen(int k, int n, const std::function<void(const Suchstand&)>& zeigen, const std::function<bool()>& weiter) {
    G.SucheLäuft = true;
    G.WarteFaktor = 15;
    Suchauftrag auftrag;
    auftrag.slot = k;
    auftrag.einGerät = n == 1;
    auftrag.vorlaufMs = 50;
    const Suchergebnis e = AdresseSuchen(PortFürSlot(k), auftrag, zeigen, [&] { return G.SucheLäuft && weiter(); });
    G.SucheLäuft = false;
    // A default Suchstand is the last one shown, whether the device was found or not.
    if (zeigen) zeigen(Suchstand{});
    if (e.gefunden) {
        G.Antwortstatus = 0;
        G.Baudrate = e.baud;
        G.Adresse(k) = e.adresse;
        KonfigSchreiben();
        return Füllergebnis::Fertig;
    }
    // An aborted search returns silently; the error message is kept for one that ran through
    // without a find.
    if (e.abgebrochen) return Füllergebnis::Abgebrochen;
    dialogs().meldung(G.KommFehlerText, Symbol::Fehler);
    return Füllergebnis::NichtGefunden;
}

// Runs after GerätLesen has set title and model, since the C model changes both, and before the
// serial number is appended, so that "-C" stands in front of "No.".
void Typ80Lesen(int k, Pyrogerät& g) {
    g.materialien = false;
    // Replaces the percentage GerätLesen has just entered. Later steps leave it alone, as type 80
    // is neither asked for emissivity limits nor handled in tenths.
    g.emissivität = QStringLiteral("---");
    g.eingangsbereich = true;
    g.stromeingang = true;
    g.rd8000 = true;
    // Kept in G because GerätLesen takes the position of the current input list from it at the
    // end.
    if (const auto pa = Frage(k, QStringLiteral("pa"))) G.PaZeichen6(k) = Mid(*pa, 6, 1);
    // The reply holds three values of four hex digits each, in tenths: "0320" is 800 and shows
    // "80", "0355" is 853 and shows "85.3".
    if (const auto sp = Frage(k, QStringLiteral("sp")); sp && sp->size() >= 12) {
        g.sp1 = Allgemein(HexZuZahl(Mid(*sp, 1, 4)) / 10.0);
        g.sp2 = Allgemein(HexZuZahl(Mid(*sp, 5, 4)) / 10.0);
        g.hy = Allgemein(HexZuZahl(Mid(*sp, 9, 4)) / 10.0);
    }
    if (const auto bn = Frage(k, QStringLiteral("bn")); bn && !bn->isEmpty() && IstHex(*bn)) {
        // The hex reply becomes a decimal number of at least seven digits: "30C0" is 12480, so
        // "0012480". Its last three digits decide about the C model.
        const QString nummer = QString::number(bn->toLongLong(nullptr, 16)).rightJustified(7, u'0');
        if (nummer.endsWith(QLatin1String("480")) || nummer.endsWith(QLatin1String("490"))) {
            G.Gerätename = QStringLiteral("RD 8000-C");
            g.modell = G.Gerätename;
            g.titel += QStringLiteral("-C");
            g.modellC = true;
            g.teilGesperrt = true;
            if (const auto yx = Frage(k, QStringLiteral("Yx")))
                g.yx = arith::Format(HexZuZahl(Mid(*yx, 1, 4)) / 10.0, QStringLiteral("##0"));
        }
    }
}

void UmgebungLesen(int k, Pyrogerät& g) {
    g.umgebung = true;
    // Without a reply the compensation is still offered, with umgebungAuto at its default of true.
    if (const auto ut = Frage(k, QStringLiteral("ut")); ut && !ut->isEmpty()) {
        const int wert = HexZuZahl(Mid(*ut, 1, 4));
        // -99 stands for automatic, so it is never shown as a temperature; the value text stays
        // empty then.
        g.umgebungAuto = wert == -99;
        g.umgebungWert = g.umgebungAuto ? QString() : arith::Format(double(wert), QStringLiteral("###0"));
    }
}

// Expects exactly six hex digits. One device without such a reply is enough to switch off the file
// buttons for the whole window.
void StatusLesen(int k, int n, Pyrogerät& g, Pyrobild& bild) {
    const auto st = Frage(k, QStringLiteral("st"));
    if (!st || st->size() != 6 || !IstHex(*st)) {
        bild.dateiKnöpfe = false;
        return;
    }
    g.einheitWahl = true;
    // Bit value 2 of the second digit: "3" contains it and means Fahrenheit, "1" does not.
    g.fahrenheit = Ziffer(*st, 2) & 2;
    G.Fahrenheit(k) = g.fahrenheit ? 1 : 0;
    G.Einheit(k) = g.fahrenheit ? QStringLiteral("°F") : QStringLiteral("°C");
    if (g.typcode != u"16") {
        // Sends the unit the device already uses, so nothing changes; the reply only shows whether
        // it accepts the command. Without "ok" the unit choice is withdrawn. Type 16 is not asked.
        const auto fh = Frage(k, g.fahrenheit ? QStringLiteral("fh1") : QStringLiteral("fh0"));
        if (!fh || *fh != u"ok") g.einheitWahl = false;
    }
    // Overrides the result of the "la0" probe, so the status has to be read after it.
    if (Ziffer(*st, 3) & 2) {
        g.video = true;
        g.pilot = false;
    }
    if (Ziffer(*st, 3) & 4) g.regler = true;
    if ((Ziffer(*st, 6) & 4) && n == 1) bild.gießstrahl = true;
}

// Works on the one list both devices share, starting from the five rates of ListenVorbelegen. A
// lock set here is not lifted again.
void BaudLesen(int k, const QString& typ, Pyrobild& bild) {
    if (BaudMit38400(typ)) bild.baud.einträge << QStringLiteral("38400");
    if (BaudVomGerät(typ)) {
        if (const auto br = Frage(k, QStringLiteral("br?")); br && br->size() >= 2) {
            // The second character is the highest table index offered. Empty table places are
            // skipped, so list position and table index can differ.
            const int höchste = Mid(*br, 2, 1).toInt();
            bild.baud.einträge.clear();
            for (int i = 0; i <= höchste && i < int(G.Baudraten.size()); ++i)
                if (!G.Baudraten[size_t(i)].isEmpty()) bild.baud.einträge << G.Baudraten[size_t(i)];
        }
    }
    if (BaudGesperrt(typ)) bild.baud.gesperrt = true;
}

void EmissivitätsgrenzenLesen(int k, const QString& typ, Pyrogerät& g) {
    g.emiMax = QStringLiteral("100");
    g.emiMin = QStringLiteral("20");
    const bool niedrig = NiedrigeEmissionLautStatus(Windows1252Lesen(Direkt(k, QStringLiteral("st"))));
    g.emiMin = EmiMinFür(typ);
    if (FragtEmiGrenzen(typ)) {
        if (const auto em = Frage(k, QStringLiteral("em?")); em && em->size() >= 7) {
            const EmiGrenzwerte grenzen = EmiGrenzenAusAntwort(*em);
            g.emiMin = grenzen.min;
            g.emiMax = grenzen.max;
        }
        if (const auto em = Frage(k, QStringLiteral("em")); em && !em->isEmpty()) g.emissivität = QString::number(GanzeZahl(Mid(*em, 1, 3)));
    }
    if (niedrig) g.emiMin = QStringLiteral("05");
    G.AktGerät = k;
    g.emiZehntel = EmissivitätInZehnteln(typ);
    if (g.emiZehntel) {
        QString antwort;
        DirektBefehl(QStringLiteral("em"), antwort, k);
        if (!antwort.trimmed().isEmpty()) g.emissivität = arith::Format(Val(antwort) / 10.0, QStringLiteral("##0.0"));
    }
}

void VerhältnisLesen(int k, const QString& typ, Pyrogerät& g) {
    g.rußfaktor = IstRußfaktorgerät(typ);
    if (!IstVerhältnisgerät(typ)) return;
    g.verhältnis = true;
    const QString v = G.Verhältnis(k);
    g.k = v.left(1) + u'.' + v.right(3);
    if (g.rußfaktor) {
        if (const auto rr = Frage(k, QStringLiteral("rr")); rr && !rr->isEmpty()) g.k = rr->left(1) + u'.' + rr->right(2);
    }
    g.metallModus = HatMetallModus(typ);
    if (const auto ar = Frage(k, QStringLiteral("ar"))) g.abschaltung = *ar;
    if (const auto qu = Frage(k, QStringLiteral("qu")); qu && !qu->isEmpty()) g.kanal = GanzeZahl(*qu);
}

// The address list; false when the address has no place in it.
bool AdressenLesen(int k, int n, const QString& typ, Pyrogerät& g) {
    const int höchste = HöchsteAdresse(typ, Mid(G.Versionstext, 3, 4), n == 2);
    g.adressen.einträge.clear();
    for (int a = 0; a <= höchste; ++a) g.adressen.einträge << (a == 98 ? QStringLiteral("  ") : Zweistellig(a));
    g.adressen.index = GanzeZahl(G.Adresse(k));
    if (g.adressen.index < g.adressen.einträge.size()) return true;
    dialogs().meldung(T(Tx::KeineAdresse99), Symbol::Keins);
    return false;
}

bool GerätLesen(int k, int n, Pyrobild& bild) {
    Pyrogerät& g = bild.geräte[size_t(k)];
    Port& port = PortFürSlot(k);
    port.schreiben("\r");
    Warten(100);
    G.SuchAdresse = G.Adresse(k);
    int erfolg = 0;
    GerätErkennen(erfolg, k);
    const QString typ = G.Typcode;
    g.typcode = typ;
    if (typ == u"06") {
        if (const auto lz = Frage(k, QStringLiteral("lz?")); lz && *lz == u"09") g.tcl.einträge = Einträge(G.Löschzeiten[1], 0, 9);
    }
    if (SendetLk(typ)) {
        Frage(k, QStringLiteral("lk1"));
        g.lk = true;
    }
    g.modell = G.Gerätename;
    g.titel = T(Tx::PyroGeraet) + QString::number(k) + QStringLiteral(": ") + G.Gerätename;
    G.GeräteTyp(k) = typ;
    g.grundVon = G.GrundAnfang(k);
    g.grundBis = G.GrundEnde(k);
    g.emissivität = arith::Format(Val(G.Emissionsgrad(k)) * 100.0, QStringLiteral("0"));

    if (HatSchaltkontakt(typ)) {
        g.schaltkontakt = true;
        if (const auto sl = Frage(k, QStringLiteral("sl"))) g.schalt = QString::number(HexZuZahl(Mid(*sl, 1, 4)));
        if (const auto hl = Frage(k, QStringLiteral("hl"))) g.hyst = QString::number(HexZuZahl(*hl));
        if (g.analog.einträge.size() == 2) g.analog.einträge << Einträge(G.Analogausgänge, 2, 4);
    }
    G.UmschaltWarten(k) = UmschaltWartenFür(typ);
    g.grenzkontakte = HatGrenzkontakte(typ);
    if (HatPilotProbe(typ)) g.pilot = Direkt(k, QStringLiteral("la0")) == "ok\r";
    if (IstRD8000(typ)) Typ80Lesen(k, g);
    if (HatMaxMinUndUmgebung(typ)) {
        g.maxMin = true;
        if (const auto mi = Frage(k, QStringLiteral("mi"))) g.minimum = mi->startsWith(u'1');
        UmgebungLesen(k, g);
    }
    if (FragtFirmware(typ)) {
        if (const auto vs = Frage(k, QStringLiteral("vs")); vs && HatUmgebungLautFirmware(typ, *vs)) UmgebungLesen(k, g);
    }
    if (const auto sn = Frage(k, QStringLiteral("sn")); sn && sn->size() > 2)
        g.titel += QStringLiteral("  No.") + arith::Str(Val(*sn)).trimmed();
    if (HatStatus(typ)) StatusLesen(k, n, g, bild);
    BaudLesen(k, typ, bild);
    if (ZweiteZeitTabellen(typ)) {
        g.t90.einträge = Einträge(G.Einstellzeiten[2], 0, 6);
        g.tcl.einträge = Einträge(G.Löschzeiten[2], 0, 8);
    }
    EmissivitätsgrenzenLesen(k, typ, g);
    VerhältnisLesen(k, typ, g);
    if (!AdressenLesen(k, n, typ, g)) return false;
    g.t90.index = GanzeZahl(G.EinstellzeitCode(k));
    g.tcl.index = GanzeZahl(G.LöschzeitCode(k));
    g.analog.index = GanzeZahl(G.AnalogCode(k));
    g.strom.index = GanzeZahl(G.PaZeichen6(k));
    if (LöschzeitUndAnalogGesperrt(typ)) g.tcl.gesperrt = g.analog.gesperrt = true;
    g.teilVon = G.BereichAnfang(k);
    g.teilBis = G.BereichEnde(k);
    return true;
}

}  // namespace

// Slots count from 1, so element 0 of the array stays unused.
void ListenVorbelegen(Pyrobild& bild) {
    for (int k = 1; k <= 2; ++k) {
        Pyrogerät& g = bild.geräte[size_t(k)];
        g.t90.einträge = Einträge(G.Einstellzeiten[1], 0, 6);
        g.tcl.einträge = Einträge(G.Löschzeiten[1], 0, 8);
        g.analog.einträge = g.strom.einträge = Einträge(G.Analogausgänge, 0, 1);
    }
    bild.baud.einträge = Einträge(G.Baudraten, 0, 4);
}

Füllergebnis PyroFüllen(Pyrobild& bild, const std::function<void(const Suchstand&)>& zeigen,
                        const std::function<bool()>& weiter) {
    // Any text other than "2" counts as one device.
    const int n = G.AnzahlGeräte == u"2" ? 2 : 1;
    for (int k = 1; k <= n; ++k) {
        if (!PortVorbereiten(k)) return Füllergebnis::PortFehlt;
        // The first failure ends the filling; what an earlier device has already delivered stays
        // in bild.
        if (!Antwortet(k)) {
            const Füllergebnis e = Suchen(k, n, zeigen, weiter);
            if (e != Füllergebnis::Fertig) return e;
        }
        if (!GerätLesen(k, n, bild)) return Füllergebnis::AdresseFehlt;
    }
    // The baud list shows the rate in use (table index 8 stands at position 7).
    bild.baud.index = int(bild.baud.einträge.indexOf(G.Baudrate));
    if (BaudUndTauschGesperrt(bild.geräte[1].typcode, n == 2)) bild.baud.gesperrt = true;
    return Füllergebnis::Fertig;
}

void PyroSchließen(const Pyrobild& bild) {
    const int n = G.AnzahlGeräte == u"2" ? 2 : 1;
    for (int k = 1; k <= n; ++k) {
        if (!bild.geräte[size_t(k)].lk) continue;
        Port& port = PortFürSlot(k);
        if (port.offen()) port.schreiben((G.Adresse(k) + QStringLiteral("lk0\r")).toLatin1());
    }
    // A second pass, because two slots can share a port: closing it in the first loop would cut
    // off the "lk0" of the other slot.
    for (int k = 1; k <= n; ++k)
        if (EigenerPort(k) && Comm(k).offen()) Comm(k).schließen();
}

bool ParameterÄndern(int k, const QString& befehl, const QString& wert, QString* antwort) {
    const Befehlsergebnis e = Befehlen(k, befehl + wert);
    if (antwort) *antwort = e.antwort;
    if (e.abgelehnt()) {
        G.Antwortstatus = 0;
        return false;
    }
    return true;
}

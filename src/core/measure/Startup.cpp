// The start-up of a measurement: ports checked, silent devices searched by baud
// rate and address, every device identified and its slot prepared by type,
// then the standard file created on the next whole second.

#include <QCoreApplication>

#include "core/base/Arith.h"
#include "core/base/Catalogue.h"
#include "core/base/Config.h"
#include "core/base/Dialogs.h"
#include "core/base/Global.h"
#include "core/base/WorkDir.h"
#include "core/files/Messdateien.h"
#include "core/link/Adresssuche.h"
#include "core/link/Identify.h"
#include "core/link/Leitung.h"
#include "core/link/PortMap.h"
#include "core/link/Verbindung.h"
#include "core/link/Transaction.h"
#include "core/base/Wait.h"
#include "core/measure/Messung.h"
#include "core/measure/Messuhr.h"
#include "core/base/TypeCodes.h"

using arith::Left;
using arith::Mid;
using arith::Right;
using arith::Val;

// A character that is missing or no hex digit counts as bit not set, so an empty status answers
// false to every question. For the character A (10 = 8 + 2), bits 8 and 2 are set, 4 and 1 are
// not.
bool Statusbit(const QString& status, int n, int bit) {
    const QString c = Mid(status, n, 1);
    bool ok = false;
    const int wert = c.toInt(&ok, 16);
    return ok && (wert & bit);
}

namespace {

// A slot without a port of its own shares the line of slot 1.
Port& SlotPort(int j) { return Comm(EigenerPort(j) ? j : 1); }

}  // namespace

// Ends in one of three ways: the measurement runs, it has been torn down by schließen (entladen_
// set), or the window stays open and waits for the user. aktivieren enters the loop only if
// neither entladen_ nor G.Stopp is set afterwards.
void Messung::starten() {
    // One measurement at a time writes the folder's file, whichever process
    // runs it: a second one is refused before it touches a port.
    if (QString belegt; !MessdateiSperren(&belegt)) {
        dialogs().meldung(belegt, Symbol::Fehler);
        // Must be set before schließen: abbauen then leaves the file lock and messungLäuft alone,
        // which this measurement never took.
        z.DateiBelegt = true;
        schließen();
        return;
    }
    Messdateien::instanz().messungLäuft = true;
    // A map of the ports that cannot be read, or lines that are no mapping:
    // said before a port behind a wrong name is probed for long.
    if (const QString fehler = PortdateiFehler(); !fehler.isEmpty()) dialogs().meldung(fehler, Symbol::Warnung);
    if (G.Erkennen) {
        for (int j = 1; j <= G.AnzahlKanäle; ++j) {
            if (!portVorbereiten(j)) return;
            if (entladen_) return;
        }
    }
    if (art == Messart::Balken) SlotPort(G.AnzahlKanäle).schreiben("\r");
    Warten(100);
    // From here an end request counts as arriving while idle, so endeEinleiten runs the closing
    // cycle itself instead of leaving it to the loop.
    G.Ruhezustand = true;
    // The end button stays locked while the devices are being identified. Each return below that
    // leaves the window open has to release it again, or the user could not end the measurement.
    anzeige_.endeKnopfFreigeben(false);

    for (int j = 1; j <= G.AnzahlKanäle; ++j) {
        G.AktGerät = j;
        if (!z.Erstlauf) continue;
        if (art == Messart::Kurve) anzeige_.adresseZeigen(j);
        QString antwort;
        G.Befehl = G.Adresse(j) + QStringLiteral("ms\r");
        // The reply itself is not used; what counts is whether the exchange led to a stop, which
        // is tested next.
        SendeBefehl(G.Befehl, antwort, j);
        // A device that does not answer: the window stays until the user ends it.
        if (G.Stopp || entladen_) {
            anzeige_.endeKnopfFreigeben(true);
            anzeige_.beschäftigt(false);
            return;
        }
        G.SuchAdresse = G.Adresse(j);
        anzeige_.adresseZeigen(j);
        int erfolg = 0;
        GerätErkennen(erfolg, j);
        if (G.Stopp || entladen_ || erfolg == 0) {
            anzeige_.endeKnopfFreigeben(true);
            anzeige_.beschäftigt(false);
            return;
        }
        // Reads G.Typcode and G.Gerätename, which hold one device at a time, so it has to follow
        // the identification of the same slot before the next slot is identified.
        slotVorbereiten(j);
        if (G.Stopp || entladen_) {
            anzeige_.endeKnopfFreigeben(true);
            anzeige_.beschäftigt(false);
            return;
        }
        anzeige_.slotVorbereitet(j);
    }

    for (int i = 1; i <= 2; ++i) {
        const double anfang = Val(G.GrundAnfang(i)), ende = Val(G.GrundEnde(i));
        // The overflow value lies 5 % of the span above the end of the basic range: 600 to 1800
        // gives 1800 + 60 = 1860.
        z.Überlaufwert(i) = float(ende + 0.05 * (ende - anfang));
        G.MaxWert(i) = -900;
        G.MinWert(i) = art == Messart::Balken ? 4000 : 9000;
    }
    if (art == Messart::Kurve) {
        for (int i = 1; i <= G.AnzahlKanäle; ++i) {
            const double von = Val(G.BereichAnfang(i)), bis = Val(G.BereichEnde(i));
            // The stored axis is kept while it reaches at most 100 above and 50 below the device's
            // range. For 600 to 1800, an upper end of 1900 stays and 1901 resets both ends. The
            // result is saved here because abbauen writes the configuration only for the colour
            // bars.
            if (Val(G.GrafikOben(i)) > bis + 100 || von - 50 > Val(G.GrafikUnten(i))) {
                G.GrafikUnten(i) = G.BereichAnfang(i);
                G.GrafikOben(i) = G.BereichEnde(i);
                KonfigSchreiben();
            }
        }
    } else {
        markenEinrichten();
    }
    anzeige_.beschäftigt(false);
    anzeige_.hauptfenster(false);
    if (G.Stopp || entladen_) {
        anzeige_.endeKnopfFreigeben(true);
        // aktivieren does not enter the loop once G.Stopp is set, so the closing cycle has to be
        // started from here.
        if (!entladen_) beenden();
        return;
    }

    // The first time stamp needs a fresh second.
    G.SekundeVergangen = false;
    Sek().start();
    // Waits without a time limit for the tick that sets SekundenStart and restarts the stopwatch.
    // The flag was cleared first, so a tick from before cannot end the wait; a stop or a teardown
    // can.
    EreignisseBis(Clock::Nie, [this] { return G.SekundeVergangen || G.Stopp || entladen_; });
    if (entladen_) return;
    if (G.Stopp) {
        anzeige_.endeKnopfFreigeben(true);
        beenden();
        return;
    }
    if (!datei_.anlegen()) {
        dialogs().meldung(T(Tx::MessdateiNichtAngelegt).arg(workdir::datei(workdir::StandardDatei), datei_.fehler()),
                          Symbol::Fehler);
        // Tells abbauen to write neither end mark nor header. dateiAngelegt_ is still false, so no
        // message about kept readings follows either.
        z.KeinDateikopf = true;
        schließen();
        return;
    }
    // The last measurement is gone; the new one has nothing to save yet.
    G.Gespeichert = true;
    // From now on abbauen notes the state of the standard file and, if nobody asked for the end,
    // reports what it kept.
    dateiAngelegt_ = true;
    anzeige_.gestartet();
    // May ask the devices for their serial numbers, so it runs before the loop begins polling and
    // before the end button is released.
    netzBenachrichtigen();
    anzeige_.endeKnopfFreigeben(true);
}

// Returns true once the device answers, at the stored settings or after a search. Before it
// returns false, schließen has already run, so the caller only has to return.
bool Messung::portVorbereiten(int j) {
    const bool eigener = EigenerPort(j);
    Port& port = SlotPort(j);
    port.setzeEinstellungen(G.Baudrate + QStringLiteral(",e,8,1"));
    // A shared line was already opened in the pass for slot 1, so only a slot with its own port
    // opens one.
    if (eigener && !port.öffnen()) {
        dialogs().meldung(SchnittstellenMeldung(j, port), Symbol::Fehler);
        // Set before schließen, so that abbauen just closes the ports and sends no unlock
        // commands.
        z.Portfehler = true;
        schließen();
        return false;
    }
    G.Ruhezustand = false;
    // The trend window resets the line without the colour bars' pauses.
    LeitungZurücksetzen(port, art == Messart::Balken ? Leitungspausen{100, 10, 10} : Leitungspausen{0, 0, 10});
    if (MesswertKommt(port, G.Adresse(j))) return true;
    return suchen(j);
}

// The search flag doubles as the cancel signal: beenden clears it and returns, the callback given
// to AdresseSuchen then answers false, and the measurement is ended below rather than by beenden.
bool Messung::suchen(int j) {
    anzeige_.beschäftigt(true);
    suchLäuftSetzen(true);
    if (art == Messart::Kurve) anzeige_.endeKnopfFreigeben(true);
    Suchauftrag auftrag;
    auftrag.slot = j;
    auftrag.einGerät = G.AnzahlKanäle == 1;
    const Suchergebnis e = AdresseSuchen(
        SlotPort(j), auftrag, [this](const Suchstand& stand) { anzeige_.sucheZeigen(stand); },
        [this] { return suchLäuft() && !entladen_; });
    suchLäuftSetzen(false);
    if (e.gefunden) {
        G.Antwortstatus = 0;
        G.Baudrate = e.baud;
        G.Adresse(j) = e.adresse;
        // Saved at once, so the baud rate and address found are kept even if the start-up fails
        // later.
        KonfigSchreiben();
        anzeige_.beschäftigt(false);
        anzeige_.sucheZeigen(Suchstand{});
        return true;
    }
    // Nothing answered, or the user ended the search.
    if (!e.abgebrochen) dialogs().meldung(G.KommFehlerText, Symbol::Fehler);
    z.KeinDateikopf = true;
    G.Stopp = true;
    G.Ruhezustand = true;
    anzeige_.sucheZeigen(Suchstand{});
    anzeige_.beschäftigt(false);
    schließen();
    return false;
}

void Messung::slotVorbereiten(int j) {
    const QString typ = G.Typcode;
    const bool balken = art == Messart::Balken;
    // Adds address and CR and drops the transaction's status, so callers see only the reply text.
    auto senden = [&](const QString& befehl) {
        QString antwort;
        G.Befehl = G.Adresse(j) + befehl + u'\r';
        SendeBefehl(G.Befehl, antwort, j);
        return antwort;
    };
    // Hands over the bare command and strips a closing CR from the reply.
    auto direkt = [&](const QString& befehl) {
        QString antwort;
        DirektBefehl(befehl, antwort, j);
        if (antwort.endsWith(u'\r')) antwort.chop(1);
        return antwort;
    };

    G.GeräteTyp(j) = typ;
    z.Modellname(j) = G.Gerätename;
    if (balken) {
        // Emissivity as a whole percentage, rounded: 0.95 gives Int(95.5) = 95.
        z.EmiText(j) = QString::number(arith::Int(100 * Val(G.EmiText) + 0.5));
        G.Emissionsgrad(j) = G.EmiText;
    }

    // The status word decides unit, pauses and what the device offers.
    QString status;
    // The two lists differ in two types: 53 counts only for the colour bars, 62 only for the
    // trend.
    const bool einheitZeile =
        balken ? TypIn(typ, {"06", "07", "16", "51", "52", "53", "54", "60", "61", "63", "70", "71", "72", "75", "76", "80"})
               : TypIn(typ, {"06", "07", "16", "51", "52", "54", "60", "61", "62", "63", "70", "71", "72", "75", "76", "80"});
    if (balken) {
        Port& port = SlotPort(j);
        port.eingangLeeren();
        // Written directly to the port instead of through SendeBefehl: whatever has arrived after
        // 250 ms is taken. Three characters or fewer, such as "no" with its CR, leave the status
        // empty.
        port.schreiben((G.Adresse(j) + QStringLiteral("st\r")).toLatin1());
        Warten(250);
        QString antwort = QString::fromLatin1(port.lesen());
        if (antwort.size() > 3) {
            if (antwort.endsWith(u'\r')) antwort.chop(1);
            status = antwort;
        }
    } else if (einheitZeile) {
        status = senden(QStringLiteral("st"));
    }
    const bool status6 = status.size() == 6;
    z.StatusGelesen(j) = balken ? !status.isEmpty() : (einheitZeile && status6);

    z.EinheitAusStatus(j) = einheitZeile && status6;
    if (einheitZeile && status6) {
        // In the status 020000 the second character has bit 2 set, so the device measures in °F.
        G.Fahrenheit(j) = Statusbit(status, 2, 2) ? Wahr : 0;
        G.Einheit(j) = G.Fahrenheit(j) ? QStringLiteral("°F") : QStringLiteral("°C");
        // Type codes are two-character texts, so comparing them as strings picks 51 to 59.
        if (Statusbit(status, 3, 2) && G.Baudrate == u"19200" && typ > u"50" && typ < u"60") z.Nachpause(j) = true;
    }
    if (!balken && einheitZeile && status6) {
        // A camera: its video brightness, shown with one device.
        if (Statusbit(status, 3, 2)) {
            const QString os = senden(QStringLiteral("os"));
            if (G.AnzahlKanäle == 1 && (HexZuZahl(os) & 0x20)) {
                z.Helligkeit(j) = HexZuZahl(senden(QStringLiteral("og")));
                z.HelligkeitSichtbar(j) = true;
            }
        }
        // A controller: its output, shown with one device of types 51, 52, 54.
        if (Statusbit(status, 3, 4) && G.AnzahlKanäle == 1 && TypIn(typ, {"51", "52", "54"})) {
            const QString rs = senden(QStringLiteral("Rs"));
            z.StellgradAnzeige(j) = Statusbit(rs, 1, 8);
        }
    }
    if (Statusbit(status, 6, 4) && G.AnzahlKanäle == 1 && typ == u"06") {
        // An empty reply sorts below "00" and leaves the flag as laden reset it.
        if (Left(senden(QStringLiteral("to")), 2) > u"00") G.Gießstrahlaufzeichnung = true;
    }

    if (balken) {
        z.EmiMin(j) = QStringLiteral("20");
        z.EmiMax(j) = QStringLiteral("100");
        if (TypIn(typ, {"02", "05", "12"})) z.EmiMin(j) = QStringLiteral("10");
        if (TypIn(typ, {"11", "51", "52", "54", "57"})) z.EmiMin(j) = QStringLiteral("5");
        if (TypIn(typ, {"06", "07", "60", "61", "63", "64", "70", "71", "72", "75", "76"})) {
            // These devices take the emissivity in tenths of a percent.
            z.EmiZehntel(j) = true;
            const QString grenzen = senden(QStringLiteral("em?"));
            // From a reply 00501000 these positions take 05 and 100, which leaves out the last
            // digit of each group of four.
            z.EmiMin(j) = Mid(grenzen, 2, 2);
            z.EmiMax(j) = Mid(grenzen, 5, 3);
            const double emi = Val(senden(QStringLiteral("em")));
            // A reply of 950 is shown as 95.0 and stored as 0.95.
            z.EmiText(j) = arith::Format(emi / 10, QStringLiteral("##0.0"));
            G.Emissionsgrad(j) = QString::number(emi / 1000, 'g', 6);
        }
        // Has to come after the type lists and the em? query, because the status bit overrides the
        // lower limit they set.
        if (Statusbit(status, 1, 2)) z.EmiMin(j) = QStringLiteral("5");
        if (G.Verhältnis(j).size() > 1) z.RKText(j) = Left(G.Verhältnis(j), 1) + u'.' + Right(G.Verhältnis(j), 3);
        if (typ == u"57") {
            const QString ruß = senden(QStringLiteral("rr"));
            // Replaces the ratio text set just above: a reply of 120 becomes 1.20.
            z.RKText(j) = Left(ruß, 1) + u'.' + Right(ruß, 2);
            z.FlammenTemperatur(j) = true;
        }
        z.SignalSichtbar(j) = TypIn(typ, {"06", "54"});
    } else if (TypIn(typ, {"70", "71", "72", "75", "76"})) {
        // The first three characters are hundredths: 0950 is cut to 095 and stored as 0.95.
        G.Emissionsgrad(j) = arith::Format(Val(Left(senden(QStringLiteral("em")), 3)) / 100, QStringLiteral("0.00"));
    }

    // abbauen tests the same condition before it sends lk0, so locking and unlocking must keep
    // using Sperrbar alike.
    if (Sperrbar(typ, G.Gerätename)) senden(QStringLiteral("lk1"));

    z.PilotSichtbar(j) = false;
    if (TypIn(typ, {"01", "02", "04", "05", "06", "07", "11", "12", "13", "14", "16", "17", "51", "52", "54", "60", "61",
                    "62", "63", "70", "71", "72"})) {
        bool sichtbar = true;
        if (typ != u"54") {
            Port& port = SlotPort(j);
            port.eingangLeeren();
            port.schreiben((G.Adresse(j) + QStringLiteral("la0\r")).toLatin1());
            Warten(250);
            sichtbar = port.lesen() == "ok\r";
        }
        // A status that was read outweighs the reply to la0: 800000 shows the pilot light, 802000
        // does not, because its third character marks a camera.
        if (z.StatusGelesen(j)) sichtbar = Statusbit(status, 1, 8) && !Statusbit(status, 3, 2);
        z.PilotSichtbar(j) = sichtbar;
    }

    if (typ == u"80") {
        // Overwrites the emissivity set further up, so this has to stay behind those steps.
        G.Emissionsgrad(j) = QStringLiteral("----");
        z.EmissivitätSichtbar(j) = false;
    }

    z.KanalSichtbar(j) = HatZweiKanäle(typ);
    if (z.KanalSichtbar(j)) {
        z.MetallOption(j) = typ == u"06";
        const int modus = int(Val(senden(QStringLiteral("qu"))));
        // A mode outside 0 to 2 is ignored and the 0 from laden stays; 2 is the ratio mode.
        if (modus >= 0 && modus <= 2) G.Kanalmodus(j) = modus;
        if (balken && typ == u"57" && G.Kanalmodus(j) == 2) optischeDickeLesen(j);
        if (balken) {
            z.RAbText(j) = arith::Format(Val(direkt(QStringLiteral("ar"))), QStringLiteral("00"));
            z.Abschaltschwelle(j) = int(Val(z.RAbText(j)));
        }
        const QString su = direkt(QStringLiteral("su"));
        z.WarnVorhanden(j) = Statusbit(su, 1, 8);
        const int warnung = int(Val(direkt(QStringLiteral("dw"))));
        z.RWarnText(j) = arith::Format(double(warnung), QStringLiteral("00"));
        z.Warnschwelle(j) = warnung;
        // The switch-off field belongs to modes 0 and 2, the warning field to mode 2 alone and
        // only if the su reply reports a warning.
        z.FAbSichtbar(j) = G.Kanalmodus(j) == 0 || G.Kanalmodus(j) == 2;
        z.FWarnSichtbar(j) = G.Kanalmodus(j) == 2 && z.WarnVorhanden(j);
        z.LOffSichtbar(j) = warnung == 0;
    }
}

void Messung::markenEinrichten() {
    for (int i = 1; i <= G.AnzahlKanäle; ++i) {
        const double anfang = Val(G.BereichAnfang(i)), ende = Val(G.BereichEnde(i));
        const double spanne = ende - anfang;
        // One unit of height per 250 of span, rounded, but at least 1: a span of 1200 gives 5, a
        // span of 100 gives 1.
        z.Markenhöhe(i) = std::max<int>(1, int(arith::Int(spanne / 250 + 0.5)));
        if (G.GeräteTyp(i) == u"07") {
            // The device's own switch points are the markers.
            G.AktGerät = i;
            QString antwort;
            DirektBefehl(QStringLiteral("s1"), antwort, i);
            // The first four characters are a hex number: 0258 is 600.
            z.Grenze_u(i) = HexZuZahl(Left(antwort, 4));
            DirektBefehl(QStringLiteral("s2"), antwort, i);
            z.Grenze_o(i) = HexZuZahl(Left(antwort, 4));
        } else {
            double unten = Val(G.BalkenUnten(i)), oben = Val(G.BalkenOben(i));
            // Markers outside the range, equal or in reverse order go back to 40 % and 60 % of the
            // span: 1080 and 1320 for 600 to 1800. The new values reach the configuration when
            // abbauen writes it.
            if (unten < anfang || unten > ende || oben < anfang || oben > ende || !(oben > unten)) {
                unten = anfang + 0.4 * spanne;
                oben = anfang + 0.6 * spanne;
                G.BalkenUnten(i) = QString::number(arith::Int(unten + 0.5));
                G.BalkenOben(i) = QString::number(arith::Int(oben + 0.5));
            }
            z.Grenze_u(i) = int(arith::Int(unten + 0.5));
            z.Grenze_o(i) = int(arith::Int(oben + 0.5));
        }
        // Cleared last, so that setting up the markers does not count as a move by the user.
        z.GrenzeGeändert_u(i) = z.GrenzeGeändert_o(i) = false;
    }
}

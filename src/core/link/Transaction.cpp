#include "core/link/Transaction.h"

#include "core/base/Vorgang.h"
#include "core/base/Arith.h"
#include "core/base/Clock.h"
#include "core/base/Dialogs.h"
#include "core/base/Global.h"
#include "core/base/Signale.h"
#include "core/base/Wait.h"
#include "core/base/Windows1252.h"
#include "core/link/Verbindung.h"

#include <algorithm>
#include <array>

namespace {

void FokusZurSenke() { emit signale().eingabeFokus(); }

// No reply of a device is longer; and a reply that trickles in for longer than
// this is noise, whatever gaps it leaves.
constexpr qsizetype MaxAntwortlänge = 255;
constexpr double MaxAntwortdauerMs = 5000;

QString Befehlsbuchstaben(const QString& text) { return arith::Mid(text, 3, 2); }

// The pause after address and baud-rate changes: nothing is read, the time-out
// runs with 5000 ms meanwhile so that no other transaction times out.
void PauseNachUmstellung() {
    Zeitgeber& t = Timeout();
    t.stop();
    t.setInterval(5000);
    t.start();
    WartenSekunden(1);
    t.stop();
    t.setInterval(1000);
}

void KommunikationGescheitert() {
    G.Stopp = true;
    dialogs().meldung(G.KommFehlerText, Symbol::Fehler);
    Timeout().stop();
}

}  // namespace

bool IstMesswertAntwort(const QByteArray& antwort) {
    if (antwort.size() != 6 || !antwort.endsWith('\r')) return false;
    for (int k = 0; k < 5; ++k) {
        const char z = antwort[k];
        if (!((z >= '0' && z <= '9') || (k == 0 && z == '-'))) return false;
    }
    return true;
}

int WarteFaktorFür(const QString& baudrate) {
    if (baudrate == u"19200") return 1;
    if (baudrate == u"9600") return 2;
    if (baudrate == u"4800" || baudrate == u"2400") return 7;
    if (baudrate == u"1200") return 10;
    return 1;
}

namespace {

int Ende(int status) {
    G.Antwortstatus = status;
    return status;
}

}  // namespace

int SendeBefehl(const QString& Text, QString& Antwort, int Gerät) {
    if (G.Abbruch) {
        FokusZurSenke();
        return Ende(antwort::Keine);
    }
    const EinzelnerVorgang vorgang;
    G.WarteFaktor = WarteFaktorFür(G.Baudrate);
    const QString c = Befehlsbuchstaben(Text);
    Zeitgeber& zeitlimit = Timeout();

    // Emissivity and ratio wait until no other transaction awaits a reply.
    if (c == u"em" || c == u"ev") EreignisseBis(Clock::Nie, [&] { return !zeitlimit.isActive(); });

    G.Antwortstatus = antwort::Keine;
    QByteArray gesammelt;
    int versuche = 0;
    Port& port = PortFürSlot(Gerät);
    // A port that is not open (a line that went away) cannot answer; the one
    // who opened it has already been told.
    if (!port.offen()) return Ende(antwort::Zeitablauf);
    const QByteArray rahmen = Windows1252(Text);
    Antworterwartung erwartung(port, c);

    for (;;) {
        zeitlimit.start();
        erwartung.neu();
        if (port.wartend() > 0) port.lesen();
        port.schreiben(rahmen);
        // However the line behaves, one send ends: a reply that keeps coming
        // without its CR (noise) counts as no reply.
        const double gesendet = uhr().ms();
        gesammelt.clear();

        const bool umstellung = c == u"m2" || c == u"ga" || (c == u"br" && !Text.endsWith(QStringLiteral("?\r")));
        if (umstellung) {
            PauseNachUmstellung();
            return Ende(antwort::Keine);
        }

        bool zeitAus = false;
        for (;;) {
            zeitlimit.start();
            bool abgebrochen = false;
            // The shared timer ends the wait; the wait's own deadline only
            // matters when a transaction nested in it has stopped that timer.
            const bool rechtzeitig = EreignisseBis(zeitlimit.interval() + 250, [&] {
                if (port.wartend() > 0 || erwartung.abgelaufen()) return true;
                if (G.Abbruch || G.Stopp || !port.offen()) {
                    abgebrochen = true;
                    return true;
                }
                return false;
            });
            zeitAus = !rechtzeitig || erwartung.abgelaufen();
            // The wait ends; the time-out stops with it, as it only runs while
            // a reply is awaited.
            zeitlimit.stop();
            if (abgebrochen && !port.offen() && !G.Abbruch && !G.Stopp) {
                // The line went away while waiting; its owner reports that.
                return Ende(antwort::Zeitablauf);
            }
            if (abgebrochen) {
                if (G.Abbruch) FokusZurSenke();
                return Ende(antwort::Keine);
            }
            if (zeitAus) break;

            const QByteArray stück = port.lesen();
            gesammelt += stück;
            const bool vollständig = stück.contains('\r') && gesammelt.size() > 1;
            if (G.Abbruch) {
                FokusZurSenke();
                return Ende(antwort::Keine);
            }
            if (!vollständig) {
                if (gesammelt.size() > MaxAntwortlänge || uhr().ms() - gesendet > MaxAntwortdauerMs) {
                    zeitAus = true;
                    break;
                }
                continue;
            }

            gesammelt.truncate(gesammelt.lastIndexOf('\r'));
            if (port.wartend() > 0) port.lesen();
            Warten(G.WarteFaktor);
            Antwort = Windows1252Lesen(gesammelt);
            return Ende(antwort::Vollständig);
        }

        // Time-out, treated by command.
        if (c == u"ve" || c == u"st" || c == u"fh") {
            Antwort.clear();
            return Ende(antwort::Vollständig);
        }
        if (c == u"ms" && versuche < 5) {
            port.schreiben(QByteArrayLiteral("\r"));
            Warten(20);
            ++versuche;
            continue;
        }
        if (c == u"em" || c == u"ez" || c == u"as" || c == u"ev") return Ende(antwort::Zeitablauf);
        if (c == u"sn" || c == u"sq") {
            Antwort.clear();
            return Ende(antwort::Zeitablauf);
        }
        KommunikationGescheitert();
        if (G.Abbruch) FokusZurSenke();
        return Ende(antwort::Zeitablauf);
    }
}

namespace {

int Direktabfrage(const QString& Text, QString& Antwort, int Gerät, bool meldung) {
    Port& port = PortFürSlot(Gerät);
    if (!port.offen()) {
        Antwort.clear();
        return antwort::Zeitablauf;
    }
    const EinzelnerVorgang vorgang;
    const QByteArray rahmen = Verbindung::instanz().rahmen(Gerät, G.Adresse(Gerät), Text);
    const bool kurz = Text == u"su" || Text == u"mt";
    const int grenze = kurz ? 200 : 1000;
    int versuche = 0;
    for (;;) {
        port.eingangLeeren();
        QByteArray empfangen;
        port.schreiben(rahmen);
        const bool vollständig = EreignisseBis(grenze, [&] {
            empfangen += port.lesen();
            return empfangen.endsWith('\r') || !port.offen();
        });
        Antwort = Windows1252Lesen(empfangen);
        // A line that went away is reported by the one who opened the port.
        if (!port.offen()) return antwort::Zeitablauf;
        if (vollständig) return antwort::Vollständig;
        if (Text == u"ms" && versuche <= 4) {
            port.schreiben(QByteArrayLiteral("\r"));
            Warten(20);
            ++versuche;
            continue;
        }
        if (kurz || !meldung) {
            Antwort.clear();
            return antwort::Zeitablauf;
        }
        KommunikationGescheitert();
        if (G.Abbruch) FokusZurSenke();
        return antwort::Zeitablauf;
    }
}

}  // namespace

int DirektBefehl(const QString& Text, QString& Antwort, int Gerät) { return Direktabfrage(Text, Antwort, Gerät, true); }

int DirektBefehlOhneMeldung(const QString& Text, QString& Antwort, int Gerät) {
    return Direktabfrage(Text, Antwort, Gerät, false);
}

void ParameterSenden(bool& Ok, int Gerät) {
    G.Befehl = G.Adresse(Gerät) + G.Parameterbefehl + G.Parameterwert + u'\r';
    const int status = SendeBefehl(G.Befehl, G.Parameterwert, Gerät);
    Warten(3);
    Ok = status != antwort::Zeitablauf;
}

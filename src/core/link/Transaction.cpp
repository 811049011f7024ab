#include "core/link/Transaction.h"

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

void SendeBefehl(const QString& Text, QString& Antwort, int Gerät) {
    if (G.Abbruch) {
        FokusZurSenke();
        return;
    }
    G.WarteFaktor = WarteFaktorFür(G.Baudrate);
    const QString c = Befehlsbuchstaben(Text);
    Zeitgeber& zeitlimit = Timeout();

    // Emissivity and ratio wait until no other transaction awaits a reply.
    if (c == u"em" || c == u"ev") EreignisseBis(Clock::Nie, [&] { return !zeitlimit.isActive(); });

    G.Antwortstatus = 0;
    QByteArray gesammelt;
    int versuche = 0;
    Port& port = PortFürSlot(Gerät);
    // A port that is not open (a line that went away) cannot answer; the one
    // who opened it has already been told.
    if (!port.offen()) {
        G.Antwortstatus = 3;
        return;
    }
    const QByteArray rahmen = Windows1252(Text);
    const Antworterwartung erwartung(port);

    // Ends a wait: the time-out stops with it, as it only runs while a reply
    // is awaited.
    auto aufgeben = [&] { zeitlimit.stop(); };

    for (;;) {
        zeitlimit.start();
        if (port.wartend() > 0) port.lesen();
        port.schreiben(rahmen);
        // However the line behaves, one send ends: a reply that keeps coming
        // without its CR (noise) counts as no reply.
        const double gesendet = uhr().ms();
        gesammelt.clear();

        const bool umstellung = c == u"m2" || c == u"ga" || (c == u"br" && !Text.endsWith(QStringLiteral("?\r")));
        if (umstellung) {
            PauseNachUmstellung();
            return;
        }

        for (;;) {
            zeitlimit.start();
            bool abgebrochen = false;
            // The shared timer ends the wait; the wait's own deadline only
            // matters when a transaction nested in it has stopped that timer.
            const bool rechtzeitig = EreignisseBis(zeitlimit.interval() + 250, [&] {
                if (port.wartend() > 0 || G.Antwortstatus == 3) return true;
                if (G.Abbruch || G.Stopp || !port.offen()) {
                    abgebrochen = true;
                    return true;
                }
                return false;
            });
            if (!rechtzeitig) G.Antwortstatus = 3;
            if (abgebrochen && !port.offen() && !G.Abbruch && !G.Stopp) {
                // The line went away while waiting; its owner reports that.
                aufgeben();
                G.Antwortstatus = 3;
                return;
            }
            if (abgebrochen) {
                aufgeben();
                if (G.Abbruch) FokusZurSenke();
                return;
            }
            zeitlimit.stop();
            if (G.Antwortstatus == 3) break;

            const QByteArray stück = port.lesen();
            gesammelt += stück;
            if (stück.contains('\r') && gesammelt.size() > 1) G.Antwortstatus = 1;
            if (G.Abbruch) {
                FokusZurSenke();
                return;
            }
            if (G.Antwortstatus == 0) {
                if (gesammelt.size() > MaxAntwortlänge || uhr().ms() - gesendet > MaxAntwortdauerMs) {
                    G.Antwortstatus = 3;
                    break;
                }
                continue;
            }

            gesammelt.truncate(gesammelt.lastIndexOf('\r'));
            if (port.wartend() > 0) port.lesen();
            zeitlimit.stop();
            Warten(G.WarteFaktor);
            Antwort = Windows1252Lesen(gesammelt);
            return;
        }

        // Time-out, treated by command.
        if (c == u"ve" || c == u"st" || c == u"fh") {
            G.Antwortstatus = 1;
            zeitlimit.stop();
            Antwort.clear();
            return;
        }
        if (c == u"ms" && versuche < 5) {
            G.Antwortstatus = 0;
            port.schreiben(QByteArrayLiteral("\r"));
            Warten(20);
            ++versuche;
            continue;
        }
        if (c == u"em" || c == u"ez" || c == u"as" || c == u"ev") return;
        if (c == u"sn" || c == u"sq") {
            Antwort.clear();
            return;
        }
        KommunikationGescheitert();
        if (G.Abbruch) FokusZurSenke();
        return;
    }
}

namespace {

// The frame of the last command of each slot: the cycle sends the same "ms"
// to the same address with every reading, and building it anew cost more
// than the rest of the exchange on a fast line.
const QByteArray& Rahmen(int slot, const QString& adresse, const QString& text) {
    struct Gemerkt {
        QString adresse, text;
        QByteArray rahmen;
    };
    static std::array<Gemerkt, 3> gemerkt;
    Gemerkt& g = gemerkt[size_t(std::clamp(slot, 0, 2))];
    if (g.rahmen.isEmpty() || g.adresse != adresse || g.text != text) {
        g.rahmen = Windows1252(adresse + text + u'\r');
        g.adresse = adresse;
        g.text = text;
    }
    return g.rahmen;
}

}  // namespace

namespace {

void Direktabfrage(const QString& Text, QString& Antwort, bool meldung) {
    Port& port = PortFürSlot(G.AktGerät);
    if (!port.offen()) {
        Antwort.clear();
        return;
    }
    const QByteArray rahmen = Rahmen(G.AktGerät, G.Adresse(G.AktGerät), Text);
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
        if (!port.offen()) return;
        if (vollständig) return;
        if (Text == u"ms" && versuche <= 4) {
            G.Antwortstatus = 0;
            port.schreiben(QByteArrayLiteral("\r"));
            Warten(20);
            ++versuche;
            continue;
        }
        if (kurz || !meldung) {
            Antwort.clear();
            return;
        }
        KommunikationGescheitert();
        if (G.Abbruch) FokusZurSenke();
        return;
    }
}

}  // namespace

void DirektBefehl(const QString& Text, QString& Antwort) { Direktabfrage(Text, Antwort, true); }

void DirektBefehlOhneMeldung(const QString& Text, QString& Antwort) { Direktabfrage(Text, Antwort, false); }

void ParameterSenden(bool& Ok, int Gerät) {
    G.Befehl = G.Adresse(Gerät) + G.Parameterbefehl + G.Parameterwert + u'\r';
    SendeBefehl(G.Befehl, G.Parameterwert, Gerät);
    Warten(3);
    Ok = !(G.Antwortstatus > 1);
}

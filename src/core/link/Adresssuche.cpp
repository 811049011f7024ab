/*
 * Walks the baud rates from fast to slow and asks each candidate address for a reading. A reply
 * that looks like one leads to a second exchange, in which the parameter string has to name the
 * same address. On a hit the port stays at the rate that answered; otherwise it stays at the last
 * rate set. The wait per try grows as the rate falls.
 */
#include "core/link/Adresssuche.h"

#include <QStringList>
#include <iterator>

#include "core/base/Arith.h"
#include "core/base/Global.h"
#include "core/base/Wait.h"
#include "core/base/Windows1252.h"
#include "core/link/Port.h"
#include "core/link/Transaction.h"

namespace {

QString Zweistellig(int a) { return QStringLiteral("%1").arg(a, 2, 10, QChar(u'0')); }

// The hit counts only when the device at this address and rate names itself
// by it in its parameter string (at 99, which every device answers, by any).
bool Bestätigt(Port& port, const QString& adresse, const std::function<bool()>& weiter) {
    // What is still under way arrives and goes first.
    EreignisseBis(100, [&] { return G.Stopp || !weiter(); });
    port.eingangLeeren();
    port.schreiben((adresse + QStringLiteral("pa\r")).toLatin1());
    QByteArray antwort;
    EreignisseBis(1200, [&] {
        antwort += port.lesen();
        return antwort.contains('\r') || G.Stopp || !weiter();
    });
    // The address is at bytes 7 and 8 counted from 0, so the CR can come at index 9 at the
    // earliest. Without a CR indexOf gives -1, which fails the same test.
    const int cr = antwort.indexOf('\r');
    return cr >= 9 && (adresse == u"99" || antwort.mid(7, 2) == adresse.toLatin1());
}

}  // namespace

Suchergebnis AdresseSuchen(Port& port, const Suchauftrag& auftrag, const std::function<void(const Suchstand&)>& zeigen,
                           const std::function<bool()>& weiter) {
    static const char* const raten[] = {"115200", "57600", "38400", "19200", "9600", "4800", "2400", "1200"};
    QStringList adressen;
    if (auftrag.einGerät) {
        for (int a = 0; a <= 32; ++a) adressen << Zweistellig(a);
        adressen << QStringLiteral("99");
    } else {
        // 99 is left out here, since both devices would answer it. Slot 2 also skips the address
        // of slot 1, where the first device would confirm itself as the second.
        for (int a = 0; a <= 97; ++a)
            if (auftrag.slot != 2 || Zweistellig(a) != G.Adresse(1)) adressen << Zweistellig(a);
    }
    Suchergebnis ergebnis;
    Suchstand stand;
    stand.slot = auftrag.slot;
    // For one device 8 rates times 34 addresses, 272 tries.
    stand.versuche = int(std::size(raten) * adressen.size());
    long warte = 15;
    // The search's own exchanges begin here; a time-out that falls into them
    // (an exchange's reply time-out still running) ends it as a failure.
    G.Antwortstatus = 0;
    for (const char* rate : raten) {
        port.setzeEinstellungen(QLatin1String(rate) + QStringLiteral(",e,8,1"));
        for (const QString& adresse : adressen) {
            if (!weiter()) {
                ergebnis.abgebrochen = true;
                return ergebnis;
            }
            if (G.Antwortstatus > 2) return ergebnis;
            stand.baud = QLatin1String(rate);
            stand.adresse = adresse;
            ++stand.versuch;
            if (zeigen) zeigen(stand);
            if (adresse == u"00" || adresse == u"01") {
                port.schreiben((adresse + QStringLiteral("\r")).toLatin1());
                port.schreiben((adresse + QStringLiteral("\r")).toLatin1());
                Warten(auftrag.vorlaufMs);
            }
            // Emptied after the wake-up lines, so that nothing they bring in is taken for the
            // reading.
            port.eingangLeeren();
            G.Befehl = adresse + QStringLiteral("ms\r");
            port.schreiben(Windows1252(G.Befehl));
            Warten(warte);
            QByteArray antwort;
            while (port.wartend() > 0) antwort += port.lesen();
            // The slow confirmation runs only after a plausible reading; the status is tested
            // again because a time-out can fall into its waits.
            if (IstMesswertAntwort(antwort) && Bestätigt(port, adresse, weiter) && G.Antwortstatus <= 2) {
                ergebnis.gefunden = true;
                ergebnis.baud = QLatin1String(rate);
                ergebnis.adresse = adresse;
                return ergebnis;
            }
        }
        // From 15 the wait becomes 25, 41, 68 and so on, up to 521 at 1200 baud.
        warte = long(arith::Int(warte / 0.6));
    }
    return ergebnis;
}

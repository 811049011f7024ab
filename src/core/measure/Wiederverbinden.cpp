// The logger's reconnect: a line that goes away (a pulled adapter, a device
// switched off) does not end the measurement. The file keeps its header up to
// date, the ports are opened again once a second (Calorvue.ports read anew: a
// re-plugged adapter may come back under another name), and the measurement
// goes on into the same file once every device answers at its address with
// its type, in the unit and with the basic range it had (the file records its
// unit and over-range value). The time without readings is a gap in the stamps.

#include "core/base/Arith.h"
#include "core/base/Global.h"
#include "core/base/Wait.h"
#include "core/link/Identify.h"
#include "core/link/Port.h"
#include "core/link/Verbindung.h"
#include "core/measure/Messung.h"

namespace {

// A command asked straight on the port, so that no message or stop of the
// transaction comes of a device that is still away; the reply without its
// CR, empty when nothing came within 500 ms.
QString AmPort(Port& port, const QString& adresse, const QString& befehl) {
    port.eingangLeeren();
    port.schreiben((adresse + befehl + u'\r').toLatin1());
    QByteArray antwort;
    EreignisseBis(500, [&] {
        antwort += port.lesen();
        return antwort.contains('\r') || !port.offen();
    });
    if (!antwort.contains('\r')) return {};
    return QString::fromLatin1(antwort.left(antwort.indexOf('\r')));
}

}  // namespace

void Messung::leitungWegMelden(const QString& grund) {
    if (leitungWeg_) return;
    leitungWeg_ = true;
    anzeige_.leitungGetrennt(grund);
    if (netz_) netz_->leitungWeg(true);
}

bool Messung::gerätZurück(int i, QString& grund) {
    Port& port = PortFürSlot(i);
    if (!port.offen()) {
        port.setzeEinstellungen(G.Baudrate + QStringLiteral(",e,8,1"));
        if (!port.öffnen()) {
            grund = QStringLiteral("port COM%1 cannot be opened: %2").arg(port.portnummer()).arg(port.fehler());
            return false;
        }
    }
    const QString typ = AmPort(port, G.Adresse(i), QStringLiteral("ve")).left(2);
    if (typ.isEmpty()) {
        grund = QStringLiteral("device %1 does not answer at address %2").arg(i).arg(G.Adresse(i));
        return false;
    }
    if (typ != G.GeräteTyp(i)) {
        grund = QStringLiteral("device %1 at address %2 is a type %3, not the type %4 measured before")
                    .arg(i)
                    .arg(G.Adresse(i), typ, G.GeräteTyp(i));
        return false;
    }
    const QString gerät = QStringLiteral("device %1 at address %2").arg(i).arg(G.Adresse(i));
    if (z.EinheitAusStatus(i)) {
        const QString status = AmPort(port, G.Adresse(i), QStringLiteral("st"));
        if (status.size() != 6) {
            grund = gerät + QStringLiteral(" does not tell its unit");
            return false;
        }
        const bool fahrenheit = Statusbit(status, 2, 2);
        if (fahrenheit != (G.Fahrenheit(i) != 0)) {
            grund = gerät + QStringLiteral(" measures in %1, not in %2 as the file records")
                                .arg(fahrenheit ? QStringLiteral("°F") : QStringLiteral("°C"), G.Einheit(i));
            return false;
        }
    }
    const QString grundbereich = AmPort(port, G.Adresse(i), QStringLiteral("mb"));
    auto wert = [](const QString& hex) { return arith::Format(double(HexZuZahl(hex)), QStringLiteral("###0")); };
    const QString von = wert(arith::Left(grundbereich, 4)), bis = wert(arith::Right(grundbereich, 4));
    if (grundbereich.isEmpty()) {
        grund = gerät + QStringLiteral(" does not tell its basic range");
        return false;
    }
    if (von != G.GrundAnfang(i) || bis != G.GrundEnde(i)) {
        grund = gerät + QStringLiteral(" has the basic range %1 to %2, not %3 to %4 as before")
                            .arg(von, bis, G.GrundAnfang(i), G.GrundEnde(i));
        return false;
    }
    return true;
}

void Messung::aufLeitungWarten() {
    // The readings so far are in the file, its header up to date, whatever
    // happens while waiting.
    datei_.kopfNachtragen();
    G.Ruhezustand = true;
    QString letzterGrund;
    while (!benutzerEnde_ && !entladen_) {
        for (int i = 1; i <= 2; ++i) Comm(i).schließen();
        G.Stopp = false;
        Warten(1000);
        if (benutzerEnde_ || entladen_) return;
        QString grund;
        bool alle = true;
        for (int i = 1; i <= G.AnzahlKanäle && alle; ++i) alle = gerätZurück(i, grund);
        if (alle) {
            // A device that was switched off has forgotten its lock.
            for (int i = 1; i <= G.AnzahlKanäle; ++i)
                if (Sperrbar(G.GeräteTyp(i), z.Modellname(i))) AmPort(PortFürSlot(i), G.Adresse(i), QStringLiteral("lk1"));
            leitungWeg_ = false;
            G.Stopp = false;
            G.Antwortstatus = 1;
            anzeige_.leitungZurück();
            if (netz_) netz_->leitungWeg(false);
            return;
        }
        if (grund != letzterGrund) anzeige_.leitungVersuch(grund);
        letzterGrund = grund;
    }
}

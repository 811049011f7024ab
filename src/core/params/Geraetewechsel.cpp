#include "core/params/Geraetewechsel.h"

#include <QSettings>

#include "core/base/Config.h"
#include "core/base/Global.h"
#include "core/base/Wait.h"
#include "core/base/Windows1252.h"
#include "core/base/WorkDir.h"
#include "core/link/Port.h"
#include "core/link/Transaction.h"
#include "core/link/Verbindung.h"
#include "core/params/Parameterregeln.h"

namespace {

// Whether the device at this address answers a reading on the slot's port now.
bool Antwortet(Port& port, const QString& adresse, int warteMs) {
    // Bytes left from earlier traffic would count as an answer, since any waiting byte does; the
    // content is not looked at. The second emptying keeps this reply out of the next exchange.
    port.eingangLeeren();
    port.schreiben((adresse + QStringLiteral("ms\r")).toLatin1());
    Warten(warteMs);
    const bool da = port.wartend() > 0;
    port.eingangLeeren();
    return da;
}

void Neustart(int k, const Sperre& sperren) {
    if (sperren) sperren(true);
    Warten(G.UmschaltWarten(k));
    if (sperren) sperren(false);
}

// Raw access to configuration word 00: read, or write with a value.
QString Rohbefehl(int k, const QString& rest) {
    Port& port = PortFürSlot(k);
    port.eingangLeeren();
    QByteArray rahmen = G.Adresse(k).toLatin1() + 'e';
    rahmen += Schutzbyte();
    rahmen += Windows1252(rest) + '\r';
    port.schreiben(rahmen);
    QByteArray antwort;
    // The reply may arrive in pieces, so they are gathered until the CR is there or the time is
    // up.
    EreignisseBis(1000, [&] {
        antwort += port.lesen();
        return antwort.contains('\r');
    });
    // Without a CR indexOf gives -1 and left(-1) an empty array, so a cut-off reply comes back as
    // an empty text, which EinheitWechseln rejects by its length.
    return Windows1252Lesen(antwort.left(antwort.indexOf('\r')));
}

}  // namespace

char Schutzbyte() {
    const QSettings einstellungen(workdir::datei(QStringLiteral("Calorvue.ini")), QSettings::IniFormat);
    bool ok = false;
    const int wert = einstellungen.value(QStringLiteral("Geraete/Schutzbyte"), 27).toInt(&ok);
    // Text that is no number, 0 and anything above 255 fall back to 27.
    return char(ok && wert >= 1 && wert <= 255 ? wert : 27);
}

bool EinheitImKonfigurationswort(const QString& typ) {
    return typ == u"50" || typ == u"51" || typ == u"52" || typ == u"54" || typ == u"57";
}

Wechsel AdresseWechseln(int k, const QString& neu, const Sperre& sperren) {
    Port& port = PortFürSlot(k);
    G.AktGerät = k;
    port.schreiben((G.Adresse(k) + QStringLiteral("ga") + neu + u'\r').toLatin1());
    Neustart(k, sperren);
    G.SuchAdresse = neu;
    if (Antwortet(port, neu, 200)) {
        G.Adresse(k) = neu;
        KonfigSchreiben();
        return Wechsel::Übernommen;
    }
    // Silent at the new address: the device is taken to have kept its old one.
    G.Antwortstatus = 0;
    return Wechsel::Abgelehnt;
}

Wechsel BaudrateWechseln(int tabellenindex, const Sperre& sperren) {
    Port& port = Comm(1);
    const QString alt = G.Baudrate;
    const QString neu = G.Baudraten[size_t(tabellenindex)];
    G.AktGerät = 1;
    port.schreiben((G.Adresse(1) + QStringLiteral("br") + QString::number(tabellenindex) + u'\r').toLatin1());
    Neustart(1, sperren);
    auto versuchen = [&](const QString& rate, int warteMs) {
        port.setzeEinstellungen(rate + QStringLiteral(",e,8,1"));
        Warten(100);
        return Antwortet(port, G.Adresse(1), warteMs);
    };
    if (versuchen(neu, 300)) {
        G.Baudrate = neu;
        KonfigSchreiben();
        return Wechsel::Übernommen;
    }
    // Silent at the new rate: the device is taken to have kept the old one.
    G.Antwortstatus = 0;
    port.setzeEinstellungen(alt + QStringLiteral(",e,8,1"));
    return Wechsel::Abgelehnt;
}

bool EinheitWechseln(int k, bool fahrenheit, const Sperre& sperren) {
    G.AktGerät = k;
    auto einheitSetzen = [k](bool f) {
        // Fahrenheit is stored as 2; the test for the previous unit takes any value but 0 as
        // Fahrenheit.
        G.Fahrenheit(k) = f ? 2 : 0;
        G.Einheit(k) = f ? QStringLiteral("°F") : QStringLiteral("°C");
    };
    const bool vorher = G.Fahrenheit(k) != 0;
    einheitSetzen(fahrenheit);
    if (!EinheitImKonfigurationswort(G.GeräteTyp(k))) {
        QString antwort;
        SendeBefehl(G.Adresse(k) + (fahrenheit ? QStringLiteral("fh1") : QStringLiteral("fh0")) + u'\r', antwort, k);
        G.Antwortstatus = 0;
        return true;
    }
    // The unit is bit 1000 (hex) of configuration word 00. The other bits
    // are the device's own settings: without the word as it is, nothing is
    // written.
    const QString gelesen = Rohbefehl(k, QStringLiteral("r00"));
    // Exactly four characters, all hex, or the old unit is restored and nothing is written.
    bool ok = gelesen.size() == 4;
    int wort = ok ? gelesen.toInt(&ok, 16) : 0;
    if (!ok) {
        einheitSetzen(vorher);
        return false;
    }
    // Only the one bit moves: 0203 becomes 1203 for Fahrenheit and 0203 again for Celsius.
    wort = fahrenheit ? (wort | 0x1000) : (wort & ~0x1000);
    Rohbefehl(k, QStringLiteral("w00") + HexVierstellig(wort));
    PortFürSlot(k).schreiben((G.Adresse(k) + QStringLiteral("re\r")).toLatin1());
    Neustart(k, sperren);
    return true;
}

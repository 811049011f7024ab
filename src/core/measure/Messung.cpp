#include "core/measure/Messung.h"

#include <QCoreApplication>
#include <QLocale>

#include "core/base/Arith.h"
#include "core/base/Catalogue.h"
#include "core/base/Clock.h"
#include "core/base/Config.h"
#include "core/base/Dialogs.h"
#include "core/base/Global.h"
#include "core/base/Interval.h"
#include "core/files/Messdateien.h"
#include "core/files/Messdateisperre.h"
#include "core/link/Verbindung.h"
#include "core/link/Tables.h"
#include "core/link/Transaction.h"
#include "core/base/Wait.h"
#include "core/measure/Messuhr.h"
#include "core/base/TypeCodes.h"

bool Sperrbar(const QString& typ, const QString& modellname) {
    for (const char* code : {"01", "02", "05"})
        if (modellname == Modellname(QLatin1String(code))) return true;
    return TypIn(typ, {"06", "07", "60", "61", "63"});
}

// Only the trend draws from the ring: the colour bars and the logger keep
// none, which spares them its memory and a cache line written per reading.
Messung::Messung(Messart a, const Messabnehmer& abnehmer)
    : art(a),
      datei_(abnehmer.datei),
      anzeige_(abnehmer.anzeige),
      netz_(abnehmer.netz),
      puffer_(a == Messart::Kurve ? Messpuffer::Standardplätze : 0) {}

Messung::~Messung() {
    vorgang_.reset();
    for (int i : {1, 2}) disconnect(&Comm(i), nullptr, this, nullptr);
}

bool Messung::suchLäuft() const { return art == Messart::Balken ? G.SucheLäuft : G.SucheLäuftKurve; }

void Messung::suchLäuftSetzen(bool an) { (art == Messart::Balken ? G.SucheLäuft : G.SucheLäuftKurve) = an; }

void Messung::laden() {
    z = Messzustand{};
    z.IntervallMs = IntervallMs(G.Intervall);
    G.Gießstrahlaufzeichnung = false;
    G.SchwellAktiv = G.SchwellAlt = true;
    G.AnzahlKanäle = G.AnzahlGeräte == u"2" ? 2 : 1;
    for (int i = 1; i <= 2; ++i) {
        // The channel mode is read from each two-channel device at start-up;
        // nothing of an earlier measurement's device carries over.
        G.Kanalmodus(i) = 0;
        G.Fahrenheit(i) = 0;
        G.Einheit(i) = QStringLiteral("°C");
        Comm(i).setzePortnummer(PortnummerAus(G.ComPort(i)));
        // A pulled adapter ends the measurement at once, with what was recorded.
        connect(&Comm(i), &Port::verloren, this, &Messung::leitungVerloren, Qt::UniqueConnection);
        // A first reply that the reply table passes over repeats what G
        // holds.
        Ablesung& a = schritt_[size_t(i - 1)];
        a = Ablesung{};
        a.slot = i;
        a.wert = G.Messwert(i);
        a.zeitMs = G.Zeitstempel(i);
        a.datum = G.MessDatum(i);
    }
    satzbildung_ = Satzbildung{};
}

void Messung::aktivieren() {
    bool& erkannt = art == Messart::Balken ? G.BalkenErkannt : G.KurveErkannt;
    if (erkannt) return;
    erkannt = true;
    gestartet_ = true;
    // An end asked for before the start already belongs to this measurement.
    if (!vorgang_) vorgang_.emplace();
    // Messages from here to the end never hold up the cycle.
    const MeldungenOhneWarten ohneWarten;
    starten();
    if (entladen_ || G.Stopp) return;
    schleife();
}

void Messung::schleife() {
    inSchleife_ = true;
    while (!G.Stopp && !entladen_) {
        if (leitungWeg_) {
            aufLeitungWarten();
            continue;
        }
        z.KeinDateikopf = false;
        zyklus();
        if (entladen_) break;
        // The cycle's own waits run the events; at interval 0 on a quick line
        // they do not wait, so the events get their turn here, every
        // millisecond at least, not after every reading. A cycle whose wait
        // ran them needs no second turn.
        if (const quint64 läufe = uhr().ereignisläufe(); läufe != ereignisläufe_) {
            ereignisläufe_ = läufe;
            ereignisUhr_.start();
        } else if (ereignisUhr_.nsecsElapsed() >= 1000000 || !ereignisUhr_.isValid()) {
            QCoreApplication::processEvents();
            ereignisUhr_.start();
        }
        if (!G.Stopp && !entladen_) anzeige_.zwischenZyklen();
    }
    inSchleife_ = false;
    endeEinleiten();
}

void Messung::beenden() {
    if (entladen_) return;
    if (suchLäuft()) {
        suchLäuftSetzen(false);
        return;
    }
    benutzerEnde_ = true;
    endeEinleiten();
}

void Messung::endeEinleiten() {
    if (entladen_) return;
    if (!vorgang_) vorgang_.emplace();
    G.Stopp = true;
    if (G.Ruhezustand && !G.ZyklusLäuft) zyklus();
}

QString Messung::behaltenText() const {
    if (G.AnzahlWerte <= 0) return T(Tx::MessungEndeLeer);
    // The time of day of the first and the last step, as the file's header has them.
    const QString von = G.StartDatum.time().toString(QStringLiteral("HH:mm:ss"));
    const QString bis = (G.EndDatum.isValid() ? G.EndDatum : G.StartDatum).time().toString(QStringLiteral("HH:mm:ss"));
    return T(Tx::MessungEndeBehalten).arg(QLocale::system().toString(G.AnzahlWerte), von, bis);
}

void Messung::schließen() {
    if (schließen_) return;
    schließen_ = true;
    G.Stopp = true;
    G.Ruhezustand = true;
    abbauen();
}

void Messung::abbauen() {
    anzeige_.hauptfenster(true);
    if (!z.Portfehler && !z.DateiBelegt) {
        if (!z.KeinDateikopf && datei_.offen()) {
            if (art == Messart::Kurve) datei_.endmarke();
            datei_.kopfNachtragen();
        }
        // The configuration keeps the limit markers and what a search found.
        if (art == Messart::Balken) KonfigSchreiben();
        datei_.schließen();
        // The file is the program's own now; no other process records over
        // it while it is unsaved.
        if (dateiAngelegt_) StandardStandMerken();
        G.Erkennen = false;
        for (int i = 1; i <= G.AnzahlKanäle; ++i) {
            if (!EigenerPort(i) || !Comm(i).offen()) continue;
            if (Sperrbar(G.GeräteTyp(i), z.Modellname(i))) {
                if (art == Messart::Balken) {
                    QString antwort;
                    SendeBefehl(G.Adresse(i) + QStringLiteral("lk0\r"), antwort, i);
                    if (G.GeräteTyp(i) != u"54") SendeBefehl(G.Adresse(i) + QStringLiteral("la0\r"), antwort, i);
                    for (int runde = 0; runde < 1000; ++runde) QCoreApplication::processEvents();
                } else {
                    Comm(i).schreiben((G.Adresse(i) + QStringLiteral("lk0\r")).toLatin1());
                    Warten(400);
                }
            }
            Comm(i).schließen();
        }
        // The colour-bar window stops the second timer; after the trend
        // window it keeps ticking, and the next start-up waits for its tick.
        if (art == Messart::Balken) Sek().stop();
    } else {
        // Ports opened before the one that failed are given back as well.
        for (int i : {1, 2}) Comm(i).schließen();
    }
    if (!z.DateiBelegt) {
        Messdateien::instanz().messungLäuft = false;
        MessdateiLoslassen();
    }
    Timeout().stop();
    anzeige_.beschäftigt(false);
    (art == Messart::Balken ? G.BalkenErkannt : G.KurveErkannt) = false;
    entladen_ = true;
    // A measurement that nobody ended (the line went away, the device fell
    // silent) says what its file kept, under the message of the failure.
    if (!benutzerEnde_ && dateiAngelegt_) anzeige_.abgebrochen(behaltenText());
    if (netzBegonnen_) netz_->messungBeendet();
    netzBegonnen_ = false;
    // The measurement is over: its flags go with it, whatever ended it.
    vorgang_.reset();
    anzeige_.beendet();
}

void Messung::netzBenachrichtigen() {
    if (!netz_ || !netz_->teilnehmen()) return;
    QList<Geräteangaben> geräte;
    for (int i = 1; i <= G.AnzahlKanäle; ++i) {
        Geräteangaben g;
        g.slot = i;
        g.typ = G.GeräteTyp(i);
        g.modell = z.Modellname(i);
        g.adresse = G.Adresse(i);
        g.einheit = G.Fahrenheit(i) ? QStringLiteral("F") : QStringLiteral("C");
        g.bereichVon = G.BereichAnfang(i).trimmed();
        g.bereichBis = G.BereichEnde(i).trimmed();
        // A reply longer than two characters is the serial number; a device
        // without one answers "no" or not at all.
        QString antwort;
        const bool beantwortet = SendeBefehl(G.Adresse(i) + QStringLiteral("sn\r"), antwort, i) == antwort::Vollständig;
        G.Antwortstatus = 0;
        if (beantwortet && antwort.size() > 2) g.seriennummer = QString::number(qint64(arith::Val(antwort)));
        geräte.append(g);
    }
    netzBegonnen_ = true;
    netz_->messungBegonnen(geräte);
}

void Messung::leitungVerloren() {
    if (leitungWeg_ || entladen_ || !gestartet_) return;
    if (wiederverbinden_) {
        for (int i = 1; i <= 2; ++i)
            if (!Comm(i).offen() && !Comm(i).fehler().isEmpty()) {
                leitungWegMelden(QStringLiteral("the line of COM%1 went away (%2)").arg(Comm(i).portnummer()).arg(Comm(i).fehler()));
                return;
            }
        leitungWegMelden(QStringLiteral("the line went away"));
        return;
    }
    leitungWeg_ = true;
    G.Stopp = true;
    dialogs().meldung(G.KommFehlerText, Symbol::Fehler);
}

void Messung::änderungSetzen(int slot, Änderung art_, const QString& befehl) {
    z.Änderungen(slot)[size_t(art_)] = G.Adresse(slot) + befehl + u'\r';
    z.ÄnderungOffen(slot) = true;
}

QString Messung::befehlSenden(int slot, const QString& befehl) {
    QString antwort;
    G.Befehl = G.Adresse(slot) + befehl + u'\r';
    return SendeBefehl(G.Befehl, antwort, slot) == antwort::Vollständig ? antwort : QString();
}

void Messung::grenzeGeändert(int slot, bool oben) {
    (oben ? z.GrenzeGeändert_o : z.GrenzeGeändert_u)(slot) = true;
}

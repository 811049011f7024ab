// The measurement cycle: pending changes, the temperature of every slot, the
// status pass every second (or every 101st) cycle, the records, the pause.

#include "core/base/Arith.h"
#include "core/base/Catalogue.h"
#include "core/base/Clock.h"
#include "core/base/Dialogs.h"
#include "core/base/Global.h"
#include "core/base/TypeCodes.h"
#include "core/base/Wait.h"
#include "core/base/WorkDir.h"
#include "core/link/Transaction.h"
#include "core/link/Verbindung.h"
#include "core/measure/Messuhr.h"
#include "core/link/Identify.h"
#include "core/measure/Kurvenlogik.h"
#include "core/measure/Messung.h"

using arith::Val;

namespace {

QString Hex4(int wert) {
    return QString::number(static_cast<quint16>(static_cast<qint16>(wert)), 16).toUpper().rightJustified(4, u'0');
}

}  // namespace

void Messung::zyklus() {
    G.ZyklusLäuft = true;
    if (G.Stopp) {
        if (G.Ruhezustand) schließen();
        G.ZyklusLäuft = false;
        return;
    }
    const long long wartezeit = std::max<long long>(0, z.IntervallMs - 5);
    // Short intervals are spent on temperatures: a status pass every 101st cycle.
    const int teiler = wartezeit <= 100 ? 100 : 1;

    anzeige_.zyklusBeginn();
    bool gemessen = false;
    // Each slot's reading starts as the last one, unanswered: what a slot
    // that is not served or does not answer puts into the step.
    for (Ablesung& a : schritt_) {
        a.code = false;
        a.beantwortet = false;
        a.stellgrad = -1;
    }
    for (int i = 1; i <= G.AnzahlKanäle; ++i) {
        G.AktGerät = i;
        if (!G.Erkennen) {
            z.Zykluszähler = 0;
            continue;
        }
        G.Ruhezustand = false;
        zeitAus_ = false;
        if (art == Messart::Balken && z.ÄnderungOffen(i)) änderungenSenden(i);
        if (G.GeräteTyp(i) == u"07" && (z.GrenzeGeändert_u(i) || z.GrenzeGeändert_o(i))) {
            QString antwort;
            if (z.GrenzeGeändert_u(i)) DirektBefehl(QStringLiteral("s1") + Hex4(z.Grenze_u(i)), antwort, i);
            if (z.GrenzeGeändert_o(i)) DirektBefehl(QStringLiteral("s2") + Hex4(z.Grenze_o(i)), antwort, i);
            z.GrenzeGeändert_u(i) = z.GrenzeGeändert_o(i) = false;
        }
        messen(i, schritt_[size_t(i - 1)]);
        gemessen |= schritt_[size_t(i - 1)].beantwortet;
        if (z.Nachpause(i)) Warten(10);
        if (z.Zykluszähler == teiler) statusdurchlauf(i);
        // The logger waits for a line that went away instead of ending; the
        // time step is left out, so the file shows a gap, not invented values.
        if (wiederverbinden_ && !benutzerEnde_ && (leitungWeg_ || !PortFürSlot(i).offen() || G.Stopp)) {
            leitungWegMelden(QStringLiteral("device %1 does not answer").arg(i));
            G.Stopp = false;
            G.ZyklusLäuft = false;
            return;
        }
        if (zeitAus_) {
            // The readings of this time step are in the header's extremes
            // already; they go into the file with them.
            if (gemessen) schrittWeitergeben(art == Messart::Balken || G.SchwellAktiv);
            schließen();
            G.ZyklusLäuft = false;
            return;
        }
    }

    // A time step in which no device answered before the end holds no
    // reading; the trend records only while the threshold holds.
    if (gemessen || !G.Stopp) schrittWeitergeben(art == Messart::Balken || G.SchwellAktiv);
    G.SchwellAlt = G.SchwellAktiv;
    z.Zykluszähler = z.Zykluszähler == teiler ? 0 : z.Zykluszähler + 1;
    if (z.Erstlauf) {
        z.Erstlauf = false;
        Warten(15);
        anzeige_.ersterZyklus();
    }
    Warten(wartezeit);
    G.Ruhezustand = true;
    G.ZyklusLäuft = false;
}

void Messung::änderungenSenden(int i) {
    for (int k = 0; k < AnzahlÄnderungen; ++k) {
        QString& befehl = z.Änderungen(i)[size_t(k)];
        if (befehl.isEmpty()) continue;
        const Änderung art_ = Änderung(k);
        const QString zeile = befehl;
        befehl.clear();
        QString antwort;
        const int status = SendeBefehl(zeile, antwort, i);
        if ((art_ == Änderung::Verhältnis || art_ == Änderung::Emissivität) &&
            (status == antwort::Zeitablauf || antwort == u"no")) {
            // A refusal, answered here: the measurement goes on.
            G.Antwortstatus = 0;
            anzeige_.änderungAbgelehnt(i, art_);
        } else if (status == antwort::Zeitablauf) {
            zeitAus_ = true;
        }
        if (art_ == Änderung::Emissivität) {
            QString eingabe = anzeige_.emissivitätsEingabe(i);
            eingabe.replace(u',', u'.');
            if (!eingabe.isEmpty()) G.Emissionsgrad(i) = QString::number(Val(eingabe) / 100, 'g', 6);
        }
        if (art_ == Änderung::Pilotlicht) {
            G.Abbruch = false;
            z.EingabeGesperrt = false;
        }
    }
    z.ÄnderungOffen(i) = false;
}

void Messung::schreibfehlerMelden() {
    if (!schreibfehlerGemeldet_) {
        // Nothing more goes into the file: it keeps the whole records it has,
        // not values with holes between them.
        schreibfehlerGemeldet_ = true;
        // A file that holds all its header can count ends the measurement:
        // what follows would have to go into a new one.
        const Tx text = datei_.voll()              ? Tx::MessdateiVollEnde
                        : beiSchreibfehlerEnden_ ? Tx::MessdateiSchreibfehlerEnde
                                                 : Tx::MessdateiSchreibfehler;
        dialogs().meldung(T(text).arg(workdir::datei(workdir::StandardDatei), datei_.fehler()).arg(G.AnzahlWerte),
                          Symbol::Warnung);
    }
    if (beiSchreibfehlerEnden_ || datei_.voll()) G.Stopp = true;
}

void Messung::schrittWeitergeben(bool aufzeichnen) {
    const int geräte = G.AnzahlKanäle == 2 ? 2 : 1;
    if (schreibfehlerGemeldet_) aufzeichnen = false;
    if (aufzeichnen) {
        std::array<Datensatz, 2> sätze{};
        const bool erster = G.AnzahlWerte == 0;
        for (int k = 0; k < geräte; ++k) {
            Ablesung& a = schritt_[size_t(k)];
            sätze[size_t(k)] = a.satz = satzbildung_.satz(a, erster);
            // Kept in order, the record's time is the reading's from here on.
            a.zeitMs = a.satz.zeitMs;
        }
        if (!datei_.schritt(std::span<const Datensatz>(sätze.data(), size_t(geräte)))) schreibfehlerMelden();
    } else {
        for (int k = 0; k < geräte; ++k) schritt_[size_t(k)].satz = satzbildung_.ungespeichert(schritt_[size_t(k)]);
    }
    // The shared state follows the step.
    for (int k = 0; k < geräte; ++k) {
        const Ablesung& a = schritt_[size_t(k)];
        G.Messwert(a.slot) = a.wert;
        G.Zeitstempel(a.slot) = a.zeitMs;
        G.MessDatum(a.slot) = a.datum;
        if (aufzeichnen) G.LetzterZeitstempel(a.slot) = a.zeitMs;
    }
    if (aufzeichnen && G.AnzahlWerte == 1) {
        // From its first reading on the measurement is one to save.
        G.MessungVorhanden = 1;
        G.Gespeichert = false;
    }
    for (int k = 0; k < geräte; ++k) {
        const Ablesung& a = schritt_[size_t(k)];
        puffer_.anhängen(a);
        if (!a.beantwortet) continue;
        anzeige_.messwert(a);
        if (netz_) netz_->ablesung(a, Zustandscode(a));
    }
    if (aufzeichnen && G.Gießstrahlaufzeichnung && G.AnzahlWerte % 49 == 0) gießstrahlLesen();
}

// Every 49th time step of a pouring-stream measurement: the device's state,
// written to the pouring-stream file when it changed.
void Messung::gießstrahlLesen() {
    QString antwort;
    // The device served last in the time step.
    DirektBefehl(QStringLiteral("tg"), antwort, G.AktGerät);
    const QString zustand = arith::Left(antwort, 1);
    if (zustand == G.TgZustand) return;
    G.TgZustand = zustand;
    datei_.gießZeile(uhr().jetzt(), antwort);
}

void Messung::messen(int i, Ablesung& a) {
    QString antwort;
    DirektBefehl(QStringLiteral("ms"), antwort, i);
    a.zeitMs = TageszeitMs();
    a.datum = G.Heute;
    a.temperatur = z.Temperatur(i);
    // A reading that did not come keeps the value of the last one, as the
    // device's error codes do; nothing invented goes into the file.
    if (!antwort.endsWith(u'\r')) return;
    antwort.chop(1);
    const float temperatur = float(Val(antwort) / 10.0);
    z.Temperatur(i) = temperatur;

    bool code = true;
    // The codes have five digits from a 7 or an 8 on: a temperature is spared
    // the comparisons.
    const bool vielleichtCode = antwort.size() == 5 && (antwort.front() == u'8' || antwort.front() == u'7');
    if (art == Messart::Kurve ? antwort.startsWith(QStringLiteral("8888"))
                              : vielleichtCode && (antwort == u"88880" || antwort == u"88888")) {
        a.wert = z.Überlaufwert(i);
    } else if (vielleichtCode && (antwort == u"80000" || antwort == u"75550" || antwort == u"74440")) {
        // recorded as the previous value
    } else {
        code = false;
        a.wert = temperatur;
    }

    if (temperatur > z.AnzeigeMax(i) && temperatur < 7000) z.AnzeigeMax(i) = temperatur;
    if (temperatur < z.AnzeigeMin(i) && !G.Abbruch && !G.Stopp) z.AnzeigeMin(i) = temperatur;
    if (!code) {
        if (art == Messart::Balken) {
            if (!G.Abbruch && !G.Stopp) {
                if (temperatur < G.MinWert(i)) G.MinWert(i) = temperatur;
                if (temperatur > G.MaxWert(i) && temperatur < 7000) G.MaxWert(i) = temperatur;
            }
        } else if (!G.Stopp) {
            G.MinWert(i) = std::min(G.MinWert(i), temperatur);
            G.MaxWert(i) = std::max(G.MaxWert(i), temperatur);
        }
    }
    if (art == Messart::Kurve && !code) {
        // The threshold decides on the reading as the graph shows it.
        const double wert = Anzeigewert(temperatur, Val(G.GrafikUnten(i)), Val(G.GrafikOben(i)));
        G.SchwellAktiv = SchwellAktivFür(wert, G.SchwellModus, G.Schwelle);
    }
    if (art == Messart::Kurve && G.AnzahlKanäle == 1 && z.StellgradAnzeige(i)) {
        const QString ys = befehlSenden(i, QStringLiteral("Ys"));
        if (!ys.isEmpty()) a.stellgrad = float(HexZuZahl(ys) / 10.0);
    }
    a.temperatur = temperatur;
    a.code = code;
    a.beantwortet = true;
}

int Messung::senden(int i, const QString& zeile, QString& antwort) {
    const int status = SendeBefehl(zeile, antwort, i);
    if (status == antwort::Zeitablauf) zeitAus_ = true;
    return status;
}

void Messung::optischeDickeLesen(int i) {
    QString od;
    G.Befehl = G.Adresse(i) + QStringLiteral("od\r");
    if (senden(i, G.Befehl, od) == antwort::Vollständig && !od.isEmpty()) z.OptischeDicke(i) = arith::Left(od, 2) + u'.' + arith::Right(od, 3);
}

void Messung::statusdurchlauf(int i) {
    const QString typ = G.GeräteTyp(i);
    auto senden = [&](const QString& befehl, QString& antwort) {
        G.Befehl = G.Adresse(i) + befehl + u'\r';
        return this->senden(i, G.Befehl, antwort) == antwort::Vollständig && !antwort.isEmpty();
    };
    const bool balken = art == Messart::Balken;
    const bool gezeigt = anzeige_.zeigtGerätezustand();
    if (balken && gezeigt && typ != u"80") {
        QString antwort;
        if (senden(QStringLiteral("gt"), antwort)) {
            double wert = Val(antwort);
            if (G.Fahrenheit(i)) {
                if (TypIn(typ, {"54", "57"})) z.TintSichtbar(i) = false;
                else if (!TypIn(typ, {"06", "07", "50", "51", "52", "60", "61", "63"}))
                    wert = double(arith::Int(wert * 9 / 5 + 32 + 0.5));
            }
            z.Tint(i) = QString::number(wert, 'g', 6);
        }
    }
    const bool zweikanal = balken ? TypIn(typ, {"06", "54", "57"}) : HatZweiKanäle(typ);
    if (zweikanal) {
        // The queries go out even when the user has just confirmed an entry
        // (Abbruch cleared), all of them before the displays are rearranged,
        // so none of them hands the focus away from the box the user is in.
        G.Abbruch = false;
        QString tr, qu;
        senden(QStringLiteral("tr"), tr);
        senden(QStringLiteral("qu"), qu);
        z.Signal(i) = float(Val(tr) / 10);
        const int modus = int(Val(qu));
        if (!qu.isEmpty() && modus >= 0 && modus <= 2) G.Kanalmodus(i) = modus;
        if (balken && typ == u"57" && G.Kanalmodus(i) == 2) optischeDickeLesen(i);
    }
    const bool pilot = balken ? TypIn(typ, {"06", "07", "54", "57", "60", "61", "63", "70", "71", "72"})
                              : TypIn(typ, {"06", "54", "57", "60", "61", "63", "70", "71", "72"});
    if (pilot && gezeigt) {
        G.Abbruch = false;
        QString la;
        senden(QStringLiteral("la"), la);
        if (la == u"0" && z.PilotAn(i)) z.PilotAn(i) = false;
        if (la == u"1" && !z.PilotAn(i)) z.PilotAn(i) = true;
    }
    anzeige_.statusGelesen(i);
    if (!datei_.kopfNachtragen()) schreibfehlerMelden();
}

// Parameter files: the window's save and open buttons, and the frame of
// device 1, whose shown values go into the file and into whose controls each
// line of a file is entered as a user would, so that the control's own check
// and command run.

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

#include "core/base/Vorgang.h"
#include "core/base/Arith.h"
#include "core/base/Dialogs.h"
#include "core/base/Global.h"
#include "core/base/Wait.h"
#include "core/base/Windows1252.h"
#include "core/link/Port.h"
#include "core/link/Transaction.h"
#include "core/link/Verbindung.h"
#include "core/params/Bereiche.h"
#include "core/params/Pyrotyp.h"
#include "windows/common/Eingabefeld.h"
#include "windows/params/ParOeffnen.h"
#include "windows/params/ParSpeichern.h"
#include "windows/params/Pyro.h"
#include "windows/params/PyroRahmen.h"

namespace {

Schnappschuss::Feld Feld(const QWidget* w, const QString& text) { return {w->isVisibleTo(w->window()), text}; }
Schnappschuss::Wahl Wahl(const QRadioButton* o) { return {o->isVisibleTo(o->window()), o->isChecked()}; }

}  // namespace

Schnappschuss PyroRahmen::schnappschuss(const QString& status) const {
    Schnappschuss s;
    s.typcode = g_.typcode;
    s.status = status;
    s.grundVon = GrundVon->text();
    s.grundBis = GrundBis->text();
    const bool einheit = FCF->isVisibleTo(window());
    s.celsius = {einheit, OFC[0]->isChecked()};
    s.fahrenheit = {einheit, OFC[1]->isChecked()};
    s.emi = REmi->text();
    s.schalt = Feld(RSchalt, RSchalt->text());
    s.hyst = Feld(RHyst, RHyst->text());
    s.ma = {Rma->isVisibleTo(window()), Rma->currentIndex()};
    s.me = Rme->currentIndex();
    s.sp1 = Feld(RSP1, RSP1->text());
    s.sp2 = Feld(RSP2, RSP2->text());
    s.hy = Feld(RHy, RHy->text());
    s.yx = Feld(RYx, RYx->text());
    s.min = Wahl(OMin);
    s.max = Wahl(OMax);
    s.man = Wahl(Oman);
    s.automatik = Wahl(Oauto);
    s.tumg = Feld(RTumg, RTumg->text());
    s.tvGezeigt = TV->isVisibleTo(window());
    s.pidGezeigt = PID->isVisibleTo(window());
    s.t90 = {Rt90->isVisibleTo(window()), Rt90->currentIndex()};
    s.tcl = {Rtcl->isVisibleTo(window()), Rtcl->currentIndex()};
    s.qopt1 = Wahl(QOpt[0]);
    s.qopt2 = Wahl(QOpt[1]);
    s.qopt5 = Wahl(QOpt[2]);
    s.k = Feld(RK, RK->text());
    s.ab = Feld(RAb, RAb->text());
    s.teilVon = Feld(TeilVon, TeilVon->text());
    s.teilBis = Feld(TeilBis, TeilBis->text());
    return s;
}

void PyroRahmen::zeileAnwenden(const Parameterzeile& zeile) {
    const QString& key = zeile.schlüssel;
    const QString& wert = zeile.wert;
    // Into a field as a user enters it, types the value and leaves it, so
    // that the field's own check and command run. The field is told so
    // directly: the window need not be the active one while a file loads.
    auto eingeben = [&](Eingabefeld* feld) {
        if (!feld->isEnabled()) return;
        feld->alterTextSetzen(feld->text());
        emit feld->betreten();
        Warten(50);
        feld->setText(wert);
        emit feld->verlassen();
        Warten(50);
    };
    auto wählen = [&](QComboBox* liste, auto handler) {
        const int p = int(arith::Val(wert));
        if (p < 0 || p >= liste->count()) return;
        liste->setCurrentIndex(p);
        handler(p);
    };
    dialogs().beschäftigt(true);
    const QMap<QString, Eingabefeld*> felder = {{QStringLiteral("REMI"), REmi},   {QStringLiteral("RSCHALT"), RSchalt},
                                                {QStringLiteral("RHYST"), RHyst}, {QStringLiteral("RSP1"), RSP1},
                                                {QStringLiteral("RSP2"), RSP2},   {QStringLiteral("RHY"), RHy},
                                                {QStringLiteral("RYX"), RYx},     {QStringLiteral("RTUMG"), RTumg},
                                                {QStringLiteral("RK"), RK},       {QStringLiteral("RAB"), RAb}};
    if (felder.contains(key)) {
        eingeben(felder.value(key));
    } else if (key == u"RMA") {
        wählen(Rma, [this](int p) { analogGewählt(p); });
        Warten(G.UmschaltWarten(k_));
    } else if (key == u"RME") {
        wählen(Rme, [this](int p) { listeGewählt(Rme, QStringLiteral("is"), p); });
    } else if (key == u"RT90" || key == u"RTCL") {
        QComboBox* liste = key == u"RT90" ? Rt90 : Rtcl;
        wählen(liste, [this, liste, key](int p) { listeGewählt(liste, key == u"RT90" ? QStringLiteral("ez") : QStringLiteral("lz"), p); });
        Warten(50);
    } else if (key == u"S1" || key == u"S2" || key == u"HL" || key == u"TO" || key == u"TP" || key == u"TQ") {
        DirektFragen(k_, key.toLower() + wert);
    } else if (key == u"GRUNDVON" && g_.typcode == u"80") {
        eingeben(GrundVon);
    } else if (key == u"GRUNDBIS" && g_.typcode == u"80") {
        eingeben(GrundBis);
        grundbereichAnwenden(true);
    } else if (key == u"OMIN" || key == u"OMAX") {
        (key == u"OMIN" ? OMin : OMax)->click();
        Warten(G.UmschaltWarten(k_));
    } else if (key == u"OMAN" || key == u"OAUTO") {
        (key == u"OMAN" ? Oman : Oauto)->click();
    } else if (key == u"°C" || key == u"°F") {
        OFC[key == u"°F" ? 1 : 0]->click();
    } else if (key == u"RS") {
        DirektFragen(k_, ReglerAn(wert) ? QStringLiteral("Rs1") : QStringLiteral("Rs0"));
    } else if (key == u"RP") {
        for (const QString& befehl : ReglerBefehle(wert)) DirektFragen(k_, befehl);
    } else if (key == u"OX") {
        // The overlay text's bytes go back as the file holds them.
        PortFürSlot(k_).schreiben(Windows1252(G.Adresse(k_) + QStringLiteral("ox") + wert + u'\r'));
        Warten(G.UmschaltWarten(k_));
    } else if (key == u"OG") {
        DirektFragen(k_, QStringLiteral("og") + wert);
        Warten(G.UmschaltWarten(k_));
    } else if (key == u"QOPT1" || key == u"QOPT2" || key == u"QOPT5") {
        QOpt[key == u"QOPT1" ? 0 : key == u"QOPT2" ? 1 : 2]->click();
        Warten(50);
    } else if (key == u"TEILVON") {
        eingeben(TeilVon);
    } else if (key == u"TEILBIS" && TeilBis->isEnabled()) {
        eingeben(TeilBis);
        // Applied without a span test, as the file was taken from a device.
        teilbereichAnwenden(true);
    }
    dialogs().beschäftigt(false);
}

QString Pyro::geräteStatus() const {
    if (HatStatus(bild_.geräte[1].typcode)) return DirektFragen(1, QStringLiteral("st"));
    // A type without a status query is asked all the same and may keep
    // silent: its missing reply is the empty status, as wherever "st" is
    // asked, not the communication message.
    G.AktGerät = 1;
    QString antwort;
    DirektBefehlOhneMeldung(QStringLiteral("st"), antwort, 1);
    if (antwort.endsWith(u'\r')) antwort.chop(1);
    return antwort;
}

void Pyro::parameterSpeichern() {
    ParSpeichernZeigen(this, [this] {
        // Writing the file is one operation: a device that stops answering
        // ends it, and nothing after it.
        const Vorgang vorgang;
        Schnappschuss s = rahmen_[1]->schnappschuss(geräteStatus());
        s.gießGezeigt = BGiess->isVisibleTo(this);
        return ParameterdateiText(s, [](const QString& befehl) {
            QString antwort;
            DirektBefehl(befehl, antwort, 1);
            return antwort;
        });
    });
}

void Pyro::parameterÖffnen() {
    ParOeffnenZeigen(this, [this](const Parameterdatei& datei) {
        const Vorgang vorgang;
        // Closing waits for the last line; the window may still go under a
        // time-out, which ends the loop.
        QPointer<Pyro> selbst(this);
        dateiLäuft_ = true;
        const auto ende = qScopeGuard([&] {
            if (selbst) dateiLäuft_ = false;
        });
        const QString status = geräteStatus().left(6);
        const Passung passung = ParameterdateiPrüfen(datei, bild_.geräte[1].typcode, status, G.GrundAnfang(1), G.GrundEnde(1));
        for (const Passung::Meldung& m : passung.meldungen) dialogs().meldung(m.text, m.symbol);
        if (!passung.passt) return;
        // Line by line through the controls, so that each runs its own check.
        for (const Parameterzeile& zeile : datei.zeilen) {
            if (entladen_) return;
            rahmen_[1]->zeileAnwenden(zeile);
        }
    });
}

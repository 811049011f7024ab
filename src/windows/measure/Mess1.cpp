/*
 * Runs the window of a measurement with one or two devices and stands between the user and
 * messung_. Control comes from two sides: messung_ reports its stages through the Messanzeige
 * overrides, while clicks and entries end in änderungSetzen(), which queues a command text for a
 * slot. An entry is checked when its field loses the focus; Enter and the OK buttons merely move
 * the focus to Text1. Drawing is separate from both: TAnzeige calls anzeigen(), which reads
 * messung_.z and G. End button, Esc and close box ask a running measurement to end, and beendet()
 * then closes the window.
 */
#include "windows/measure/Mess1.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include "core/base/Arith.h"
#include "core/base/Catalogue.h"
#include "core/base/Dialogs.h"
#include "core/base/Global.h"
#include "core/base/Signale.h"
#include "core/base/Vorgang.h"
#include "core/files/Messdateien.h"
#include "core/measure/BarLogic.h"
#include "core/net/Netzausgang.h"
#include "windows/common/Controls.h"
#include "windows/common/Netzstatus.h"
#include "windows/common/Eingabefeld.h"
#include "windows/common/Pictures.h"
#include "windows/measure/Hauptfenster.h"
#include "core/measure/Messoptionen.h"
#include "windows/measure/Markenbalken.h"
#include "windows/measure/Mess1Panel.h"

using arith::Format;
using arith::Val;

// Slots count from 1, so p_ has three places and p_[0] stays null. messung_ is handed *this as its
// display before a panel exists; the measurement itself is started later, from showEvent().
Mess1::Mess1(QWidget* hauptfenster, bool starten)
    : QWidget(nullptr, Qt::Window), messung_(Messart::Balken, {.datei = Messdateien::instanz().schreiber, .anzeige = *this, .netz = Netzausgang::programm()}), haupt_(hauptfenster), starten_(starten) {
    setObjectName(QStringLiteral("mess1"));
    // An accepted close deletes the window and messung_ with it. The window must therefore live on
    // the heap, and its creator must not use a plain pointer to it after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(Bildsymbol(QStringLiteral("Celsi.ico")));
    QPalette farben = palette();
    farben.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(farben);
    setAutoFillBackground(true);

    auto* geräte = new QHBoxLayout;
    geräte->setSpacing(8);
    auto* Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::VLine);
    for (int i = 1; i <= 2; ++i) {
        p_[i] = new Mess1Panel(i, messung_, this);
        geräte->addWidget(p_[i], 1);
        if (i == 1) geräte->addWidget(Line1);
        // For slot 1 this runs while p_[2] is still null. That works because the handlers look up
        // p_[3 - i] when they are called, not when they are connected.
        eingabenVerbinden(i);
    }

    auto* größen = new QFrame(this);
    größen->setObjectName(QStringLiteral("Größen"));
    größen->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(größen);
    LDatei = Beschriftung(QString(), QStringLiteral("LDatei"), größen);
    RDatei = Beschriftung(QString(), QStringLiteral("RDatei"), größen);
    LWerte = Beschriftung(QString(), QStringLiteral("LWerte"), größen);
    RWerte = Beschriftung(QString(), QStringLiteral("RWerte"), größen);
    RDatei->setAlignment(Qt::AlignRight);
    RWerte->setAlignment(Qt::AlignRight);
    g->addWidget(LDatei, 0, 0);
    g->addWidget(RDatei, 0, 1);
    g->addWidget(LWerte, 1, 0);
    g->addWidget(RWerte, 1, 1);
    // The publishing to the plant network, when this measurement publishes.
    g->addWidget(new Netzstatus(größen), 2, 0, 1, 2);
    Test = Beschriftung(QString(), QStringLiteral("Test"), this);
    Test->setStyleSheet(QStringLiteral("background: #ffff80; color: black; padding: 4px; font-weight: bold;"));
    Test->hide();
    // The entry sink: a confirmed entry hands the focus here, which ends its
    // edit. A plain widget, not a line edit, whose blinking cursor would
    // wake the window twice a second for as long as it measures.
    Text1 = new QWidget(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFocusPolicy(Qt::StrongFocus);
    Text1->setFixedSize(1, 1);
    BBeenden = new QPushButton(this);
    BBeenden->setObjectName(QStringLiteral("BBeenden"));
    BBeenden->setAutoDefault(false);
    BBeenden->setMinimumWidth(110);
    auto* Logo = Beschriftung(QString(), QStringLiteral("Logo"), this);
    Logo->setPixmap(Bild(QStringLiteral("Logo.bmp")));

    auto* unten = new QHBoxLayout;
    unten->addWidget(größen);
    unten->addSpacing(16);
    unten->addWidget(Test);
    unten->addStretch();
    unten->addWidget(Text1);
    unten->addWidget(Logo);
    unten->addSpacing(16);
    unten->addWidget(BBeenden, 0, Qt::AlignBottom);
    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(geräte, 1);
    spalte->addLayout(unten);

    connect(BBeenden, &QPushButton::clicked, this, [this] { messung_.beenden(); });
    // Esc presses the end button, also while the search runs; an entry field
    // that has the focus takes Esc for itself.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] {
        if (BBeenden->isEnabled()) messung_.beenden();
    });
    TAnzeige.setInterval(210);
    connect(&TAnzeige, &Zeitgeber::timeout, this, &Mess1::anzeigen);
    // One single-shot timer serves the pilot lights of both slots. A light switched on 30 s after
    // the first one therefore stays on for only 5 s.
    TLaser.setInterval(35000);
    TLaser.setSingleShot(true);
    connect(&TLaser, &Zeitgeber::timeout, this, &Mess1::laserAus);
    connect(&signale(), &Signale::eingabeFokus, this, [this] { Text1->setFocus(Qt::OtherFocusReason); });

    texteSetzen();
    messung_.laden();
    messung_.wiederverbindenErlauben(WiederverbindenGewählt());
    const bool zwei = G.AnzahlKanäle == 2;
    // The second panel is hidden with one device, not left out: the handlers of slot 1 enable and
    // disable the boxes of p_[3 - i] without asking how many devices there are.
    p_[2]->setVisible(zwei);
    Line1->setVisible(zwei);
}

Mess1::~Mess1() = default;

// Wires one panel to the window. A confirmed entry has no check of its own: it moves the focus to
// Text1, the field reports verlassen, and that handler checks the text and queues the command.
// Enter, the OK button and a click elsewhere thus share one path and one set of rules.
void Mess1::eingabenVerbinden(int i) {
    Mess1Panel* p = p_[i];
    connect(p, &Mess1Panel::anzeigetakt, this, [this](int ms) { TAnzeige.start(ms); });
    connect(p, &Mess1Panel::kanalGewaehlt, this, &Mess1::kanalGewählt);
    connect(p, &Mess1Panel::pilotGeklickt, this, [this, i] { pilotGeklickt(i); });

    // Emissivity and ratio: Enter (and the OK button) let the cycle's wait give way.
    for (Eingabefeld* feld : {p->REmi, p->RK}) {
        const bool verhältnis = feld == p->RK;
        connect(feld, &Eingabefeld::betreten, this, [this, i, verhältnis] { emissivitätBetreten(i, verhältnis); });
        // Abbruch is set while the confirmed entry is handled, and clear
        // again on every way out of it.
        connect(feld, &Eingabefeld::bestaetigt, this, [this] {
            const AbbruchSolange bestätigt;
            Text1->setFocus(Qt::OtherFocusReason);
        });
        connect(feld, &Eingabefeld::verlassen, this, [this, i, verhältnis] {
            // A visible BOK_K marks an open edit of REmi or RK, which share this button. Without
            // it the field was only passed through or its entry is already settled, and no command
            // may be queued.
            if (!p_[i]->BOK_K->isVisible()) return;
            // Leaving without Enter confirms the entry all the same.
            const AbbruchSolange bestätigt;
            if (verhältnis) verhältnisVerlassen(i);
            else emissivitätVerlassen(i);
        });
    }
    connect(p->BOK_K, &QPushButton::pressed, this, [this] {
        const AbbruchSolange bestätigt;
        Text1->setFocus(Qt::OtherFocusReason);
    });

    // Warning and switch-off levels.
    for (Eingabefeld* feld : {p->RWarn, p->RAb}) {
        // Unlike the emissivity, a level takes no Abbruch and has no check for an open edit: each
        // time the field is left with a valid text the command is queued, changed or not. While
        // one slot's level is being typed, the same box of the other slot is locked;
        // stufeVerlassen() unlocks it.
        const bool warnung = feld == p->RWarn;
        connect(feld, &Eingabefeld::betreten, this, [this, i, warnung] {
            (warnung ? p_[i]->BOK_W : p_[i]->BOK_Ab)->show();
            (warnung ? p_[3 - i]->RWarn : p_[3 - i]->RAb)->setEnabled(false);
        });
        connect(feld, &Eingabefeld::bestaetigt, this, [this] { Text1->setFocus(Qt::OtherFocusReason); });
        connect(feld, &Eingabefeld::verlassen, this, [this, i, warnung] { stufeVerlassen(i, warnung); });
    }
    connect(p->BOK_W, &QPushButton::clicked, this, [this] { Text1->setFocus(); });
    connect(p->BOK_Ab, &QPushButton::clicked, this, [this] { Text1->setFocus(); });
}

void Mess1::texteSetzen() {
    setWindowTitle(T(Tx::MessungTitel));
    BBeenden->setText(T(Tx::BBeenden));
    LDatei->setText(T(Tx::LDatei));
    LWerte->setText(T(Tx::LWerte));
    for (int i = 1; i <= 2; ++i) p_[i]->texteSetzen();
}

void Mess1::showEvent(QShowEvent* ereignis) {
    QWidget::showEvent(ereignis);
    // No entry is open when the window appears.
    Text1->setFocus(Qt::OtherFocusReason);
    // A window is shown again after it was hidden, so gestartet_ limits the start to the first
    // showing.
    if (gestartet_ || !starten_) return;
    gestartet_ = true;
    // The measurement runs inside the window's first activation.
    QTimer::singleShot(0, this, [this] { messung_.aktivieren(); });
}

void Mess1::closeEvent(QCloseEvent* ereignis) {
    // beendet() calls close() and comes through here a second time. By then messung_ has to report
    // entladen() or no longer läuft(), otherwise that close would be refused as well.
    if (messung_.entladen() || !messung_.läuft()) {
        ereignis->accept();
        return;
    }
    // The close box ends the measurement like the end button, and like it
    // not while the devices are being identified.
    ereignis->ignore();
    if (BBeenden->isEnabled()) messung_.beenden();
}

void Mess1::sucheZeigen(const Suchstand& stand) {
    Test->setVisible(!stand.baud.isEmpty());
    if (stand.baud.isEmpty()) return;
    Test->setText(stand.baud + u' ' + stand.adresse);
}

void Mess1::adresseZeigen(int slot) { p_[slot]->RAdr->setText(G.Adresse(slot)); }

void Mess1::slotVorbereitet(int i) { p_[i]->vorbereitet(); }

// Draws once so that the values stand in the window without waiting for a timer; TAnzeige itself
// is started in ersterZyklus().
void Mess1::gestartet() {
    for (int i = 1; i <= G.AnzahlKanäle; ++i) p_[i]->balken->gestartet();
    anzeigen();
}

// The enabled state of the button is also what Esc and closeEvent() ask, so this one switch blocks
// all three ways of ending.
void Mess1::endeKnopfFreigeben(bool frei) { BBeenden->setEnabled(frei); }

void Mess1::ersterZyklus() {
    // The 300 ms hold until a marker is dragged. The drag sets its own pace, and after it the
    // timer goes on with 250 ms, not with 300.
    TAnzeige.start(300);
    anzeigen();
}

void Mess1::beschäftigt(bool an) { dialogs().beschäftigt(an); }

// haupt_ is a QPointer and turns null when the main window is destroyed during the measurement.
void Mess1::hauptfenster(bool zurück) { HauptfensterUmschalten(haupt_, zurück); }

void Mess1::abgebrochen(const QString& behalten) { dialogs().meldungErgänzen(behalten, Symbol::Fehler); }

// Options → Reconnect: the wait for a line that went away, in the window.
void Mess1::leitungGetrennt(const QString& grund) {
    // Test is the same label that shows the search in sucheZeigen(). It is made visible here,
    // leitungVersuch() only changes its text, and leitungZurück() hides it.
    Test->setText(T(Tx::LeitungWeg).arg(grund));
    Test->setVisible(true);
}

void Mess1::leitungVersuch(const QString& grund) { Test->setText(T(Tx::LeitungWeg).arg(grund)); }

void Mess1::leitungZurück() { Test->setVisible(false); }

void Mess1::beendet() {
    // Both timers stop before the close, because their handlers use the panels and messung_, and
    // the close leads to the deletion of the window.
    TAnzeige.stop();
    TLaser.stop();
    dialogs().beschäftigt(false);
    close();
}

QString Mess1::emissivitätsEingabe(int slot) { return p_[slot]->REmi->text(); }

// Takes back an entry that the device refused. AlterText holds the text from the moment the edit
// was opened and is shared by both boxes of a slot; whatever is not Emissivität goes to the ratio
// box. The beep and the message come only with a visible window.
void Mess1::änderungAbgelehnt(int i, Änderung art) {
    QLineEdit* box = art == Änderung::Emissivität ? p_[i]->REmi : p_[i]->RK;
    box->setText(AlterText(i));
    if (isVisible()) {
        dialogs().piep();
        dialogs().meldung(T(Tx::FernverstellungAbgelehnt), Symbol::Warnung);
        BBeenden->setFocus();
    } else {
        AlterText(i) = box->text();
    }
}

void Mess1::anzeigen() {
    // After a stop the timer ends itself at its next tick, and the last values stay on the screen.
    if (G.Stopp) {
        TAnzeige.stop();
        return;
    }
    Blinkphase = 1 - Blinkphase;
    for (int i = 1; i <= G.AnzahlKanäle; ++i) p_[i]->anzeigen(Blinkphase);
    // The size is computed from the value count, not read from the file. With 100,000 values and
    // two devices (100000 * 11 * 2 + 100) / 1048576 gives about 2.098, shown with two decimals.
    // The count becomes a double first, so that the product can't overflow an int in a long
    // measurement.
    const double mb = (double(G.AnzahlWerte) * 11 * G.AnzahlKanäle + 100) / 1048576.0;
    RDatei->setText(Format(mb, QStringLiteral("##,##0.00")) + QStringLiteral(" MB"));
    RWerte->setText(Format(double(G.AnzahlWerte), QStringLiteral("##,###,###,##0")));
    // The title repeats the digital value of slot 1, so this has to come after the panels have
    // been refreshed.
    setWindowTitle(p_[1]->Digi->text());
}

void Mess1::statusGelesen(int i) { p_[i]->statusZeigen(); }

void Mess1::kanalGewählt(int index) {
    if (messung_.z.Erstlauf) return;
    // The index numbers the options of both panels: 1, 2 and 5 belong to slot 1, 3, 4 and 6 to
    // slot 2. Index 4 is even and not 6, which gives slot 2 with mode 2 and the command "ka2";
    // index 5 gives slot 1 with mode 0 and "ka0".
    const int i = (index == 1 || index == 2 || index == 5) ? 1 : 2;
    const int modus = (index == 5 || index == 6) ? 0 : (index % 2 == 1 ? 1 : 2);
    G.Kanalmodus(i) = modus;
    p_[i]->modusGewählt(modus);
    messung_.änderungSetzen(i, Änderung::Kanal, QStringLiteral("ka%1").arg(modus));
}

void Mess1::pilotGeklickt(int i) {
    if (messung_.z.Erstlauf) return;
    // A reference into the state: the toggle is stored at once, and pilotBild() reads it from
    // there. The icon so changes before the command has been sent.
    bool& an = messung_.z.PilotAn(i);
    an = !an;
    p_[i]->pilotBild();
    messung_.änderungSetzen(i, Änderung::Pilotlicht, an ? QStringLiteral("la1") : QStringLiteral("la0"));
    // Switched on: the 35 s run from the first click, a later one keeps them.
    if (!TLaser.isActive()) TLaser.start();
}

// After 35 s the pilot lights go out again.
void Mess1::laserAus() {
    // Every connected slot gets "la0", even one whose light was not on.
    for (int i = 1; i <= G.AnzahlKanäle; ++i) {
        messung_.z.PilotAn(i) = false;
        p_[i]->pilotBild();
        messung_.änderungSetzen(i, Änderung::Pilotlicht, QStringLiteral("la0"));
    }
}

void Mess1::emissivitätBetreten(int i, bool verhältnis) {
    Mess1Panel* p = p_[i];
    // After a refused entry the field is entered again with BOK_K still showing. Returning here
    // keeps the AlterText of the first entering, which would otherwise be overwritten.
    if (p->BOK_K->isVisible() || messung_.z.EingabeGesperrt) return;
    // A change of channel mode would swap REmi and RK under the open edit, so the group stays
    // locked until the entry is settled.
    p->Kanal->setEnabled(false);
    AlterText(i) = (verhältnis ? p->RK : p->REmi)->text();
    p->BOK_K->show();
    if (!verhältnis) p_[3 - i]->REmi->setEnabled(false);
}

void Mess1::emissivitätVerlassen(int i) {
    Mess1Panel* p = p_[i];
    // Comes before the return below, so that the other slot's box is not left locked when entries
    // are barred.
    p_[3 - i]->REmi->setEnabled(true);
    if (messung_.z.EingabeGesperrt) return;
    const Messzustand& z = messung_.z;
    const Eingabeprüfung e = EmissivitätPrüfen(p->REmi->text(), z.EmiZehntel(i), z.EmiMin(i), z.EmiMax(i));
    p->REmi->setText(e.anzeige);
    // The calling handler has set Abbruch for the confirmed entry. It is cleared here already,
    // before the command is queued or the error message appears.
    G.Abbruch = false;
    if (e.ok) {
        messung_.änderungSetzen(i, Änderung::Emissivität, e.befehl);
        p->BOK_K->hide();
        p->Kanal->setEnabled(true);
        return;
    }
    // The edit stays open after a refused value: the old text is back, but BOK_K remains visible
    // and Kanal locked until a valid value has been given.
    p->REmi->setText(AlterText(i));
    p->REmi->zurückholen();
    dialogs().meldung(T(Tx::EmiGrenzen).arg(z.EmiMin(i), z.EmiMax(i)), Symbol::Fehler);
}

void Mess1::verhältnisVerlassen(int i) {
    Mess1Panel* p = p_[i];
    if (messung_.z.EingabeGesperrt) return;
    // Type 57 has a soot factor in this box instead of the ratio, with its own check and its own
    // message. Unlike the emissivity, a refused text is left in the box for correction.
    const bool typ57 = G.GeräteTyp(i) == u"57";
    const Eingabeprüfung e = VerhältnisPrüfen(p->RK->text(), typ57);
    G.Abbruch = false;
    p->Kanal->setEnabled(true);
    if (e.ok) {
        p->RK->setText(e.anzeige);
        Text1->setFocus(Qt::OtherFocusReason);
        p->BOK_K->hide();
        messung_.änderungSetzen(i, Änderung::Verhältnis, e.befehl);
        return;
    }
    p->RK->zurückholen();
    dialogs().piep();
    dialogs().meldung(T(typ57 ? Tx::RussGrenzen : Tx::VerhaeltnisGrenzen), Symbol::Fehler);
}

// Checks a warning or switch-off level and puts it into the state at once, without waiting for the
// device. A refused text leaves the stored threshold as it was and the OK button showing.
void Mess1::stufeVerlassen(int i, bool warnung) {
    Mess1Panel* p = p_[i];
    Eingabefeld* feld = warnung ? p->RWarn : p->RAb;
    (warnung ? p_[3 - i]->RWarn : p_[3 - i]->RAb)->setEnabled(true);
    const Eingabeprüfung e = StufePrüfen(feld->text(), warnung);
    if (!e.ok) {
        feld->zurückholen();
        dialogs().meldung(T(warnung ? Tx::WarnGrenzen : Tx::AbGrenzen), Symbol::Fehler);
        return;
    }
    feld->setText(e.anzeige);
    if (warnung) {
        messung_.z.Warnschwelle(i) = int(Val(e.anzeige));
        // The comparison needs the two-digit text from the check. "00" means no warning: "OFF"
        // appears, the threshold becomes 0 and warnungAktiv() turns false.
        p->LOff->setVisible(e.anzeige == u"00");
        messung_.änderungSetzen(i, Änderung::Warnung, e.befehl);
        // Has to be hidden before signalZeigen() below: warnungAktiv() counts a visible BOK_W as
        // an open edit, and the bar would be drawn without its warning level.
        p->BOK_W->hide();
    } else {
        messung_.z.Abschaltschwelle(i) = int(Val(e.anzeige));
        messung_.änderungSetzen(i, Änderung::Abschaltung, e.befehl);
        p->BOK_Ab->hide();
    }
    p->Kanal->setEnabled(true);
    p->signalZeigen();
}

/*
 * Reads settings from a device into input fields and sends the edited ones back, in one of two
 * modes that share the fields TS1 and TS2. Each opening method sets sensor_ and k_, shows the
 * frame and fills the fields from the device's replies; ok() later picks the matching send method
 * by sensor_. After a successful send or a cancel the frame hides and emits fertig. When a send
 * method returns false, the frame stays open with the focus on the field to correct.
 */
#include "windows/params/Sensorrahmen.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "core/base/Vorgang.h"
#include "core/base/Arith.h"
#include "core/base/Catalogue.h"
#include "core/base/Dialogs.h"
#include "core/base/Global.h"
#include "core/link/Identify.h"
#include "core/params/Bereiche.h"
#include "core/params/Parameterregeln.h"
#include "windows/common/Controls.h"
#include "windows/common/Eingabefeld.h"

Sensorrahmen::Sensorrahmen(QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("FTausch"));
    auto* raster = new QGridLayout(this);
    TS1 = new Eingabefeld(QStringLiteral("TS1"), this);
    TS2 = new Eingabefeld(QStringLiteral("TS2"), this);
    RHys = new Eingabefeld(QStringLiteral("RHys"), this);
    for (Eingabefeld* f : {TS1, TS2}) f->setMaxLength(4);
    RHys->setMaxLength(2);
    LHys = Beschriftung(T(Tx::HysteresePlusMinus), QStringLiteral("LHys"), this);
    raster->addWidget(new QLabel(QStringLiteral("S1:"), this), 0, 0);
    raster->addWidget(TS1, 0, 1);
    raster->addWidget(new QLabel(QStringLiteral("S2:"), this), 1, 0);
    raster->addWidget(TS2, 1, 1);
    raster->addWidget(LHys, 2, 0);
    raster->addWidget(RHys, 2, 1);
    for (int i = 0; i < 3; ++i) {
        LEinh[i] = Beschriftung(QStringLiteral("°C"), Indexname("LEinh", i + 1), this);
        raster->addWidget(LEinh[i], i, 2);
    }
    BSensorOK = new QPushButton(QStringLiteral("OK"), this);
    BSensorOK->setObjectName(QStringLiteral("BSensorOK"));
    BSensorAbbrechen = new QPushButton(T(Tx::BAbbrechen), this);
    BSensorAbbrechen->setObjectName(QStringLiteral("BSensorAbbrechen"));
    // In a Qt dialog, Enter in an input field can press an auto-default button, which would send
    // or cancel before the entry is complete.
    for (QPushButton* k : {BSensorOK, BSensorAbbrechen}) k->setAutoDefault(false);
    raster->addWidget(BSensorOK, 3, 1);
    raster->addWidget(BSensorAbbrechen, 3, 2);
    setMinimumWidth(360);
    // Confirming TS1 leads to TS2 and then to OK in both modes. RHys, hidden in sensor mode, is
    // not part of that chain and leads to OK by itself.
    connect(TS1, &Eingabefeld::bestaetigt, TS2, [this] { TS2->setFocus(Qt::OtherFocusReason); });
    connect(TS2, &Eingabefeld::bestaetigt, BSensorOK, [this] { BSensorOK->setFocus(Qt::OtherFocusReason); });
    connect(RHys, &Eingabefeld::bestaetigt, BSensorOK, [this] { BSensorOK->setFocus(Qt::OtherFocusReason); });
    connect(BSensorOK, &QPushButton::clicked, this, &Sensorrahmen::ok);
    connect(BSensorAbbrechen, &QPushButton::clicked, this, [this] {
        hide();
        emit fertig();
    });
    // Without this the frame would appear together with its parent; only the two opening methods
    // show it.
    hide();
}

void Sensorrahmen::grenzkontakteÖffnen(int k, const QString& titel) {
    const Vorgang vorgang;
    sensor_ = false;
    k_ = k;
    setTitle(titel);
    LHys->show();
    RHys->show();
    for (QLabel* l : LEinh) l->setText(G.Fahrenheit(k) != 0 ? QStringLiteral("°F") : QStringLiteral("°C"));
    show();
    const QString s1 = DirektFragen(k, QStringLiteral("s1"));
    const QString s2 = DirektFragen(k, QStringLiteral("s2"));
    const QString hl = DirektFragen(k, QStringLiteral("hl"));
    // The replies carry hexadecimal digits, the fields show decimal numbers: 0384 becomes 900. A
    // reply that is too short is not converted and leaves its field as it is.
    if (s1.size() >= 4) TS1->setText(arith::Format(double(HexZuZahl(s1.left(4))), QStringLiteral("###0")));
    if (s2.size() >= 4) TS2->setText(arith::Format(double(HexZuZahl(s2.left(4))), QStringLiteral("###0")));
    if (hl.size() >= 2) RHys->setText(arith::Format(double(HexZuZahl(hl.left(2))), QStringLiteral("#0")));
    TS1->setFocus(Qt::OtherFocusReason);
}

void Sensorrahmen::sensorÖffnen() {
    const Vorgang vorgang;
    sensor_ = true;
    k_ = 1;
    setTitle(T(Tx::SensorKennung));
    LHys->hide();
    RHys->hide();
    for (QLabel* l : LEinh) l->clear();
    // The limit switch mode uses the same two fields, so its numbers must go before the frame
    // shows; they would otherwise stand there as a sensor code if no complete reply comes.
    TS1->clear();
    TS2->clear();
    show();
    BSensorOK->setFocus(Qt::OtherFocusReason);
    const QString se = DirektFragen(1, QStringLiteral("se"));
    // The code is one string of eight characters, split without conversion: 12345678 gives 1234
    // and 5678. sensorSenden() joins the halves again in the same order.
    if (se.size() == 8) {
        TS1->setText(se.left(4));
        TS2->setText(se.right(4));
    }
    TS1->setFocus(Qt::OtherFocusReason);
}

void Sensorrahmen::ok() {
    if (!(sensor_ ? sensorSenden() : grenzkontakteSenden())) return;
    hide();
    emit fertig();
}

// Asks the device for the permitted ranges on each OK; both switching points share the range of
// s1. True means that all values were within their ranges and have been sent.
bool Sensorrahmen::grenzkontakteSenden() {
    const Vorgang vorgang;
    const int p1 = int(arith::Int(arith::Val(TS1->text())));
    const int p2 = int(arith::Int(arith::Val(TS2->text())));
    const int hyst = int(arith::Int(arith::Val(RHys->text())));
    const Grenzen punkte = GrenzenAusAntwort(DirektFragen(k_, QStringLiteral("s1?")), 4);
    const Grenzen hysterese = GrenzenAusAntwort(DirektFragen(k_, QStringLiteral("hl?")), 2);
    const struct {
        const char* name;
        int wert;
        Grenzen grenzen;
        Eingabefeld* feld;
    } prüfen[] = {{"s1 = ", p1, punkte, TS1}, {"s2 = ", p2, punkte, TS2}, {"Hyst = ", hyst, hysterese, RHys}};
    // All three values are checked before the first one is sent, so a rejected entry never leaves
    // the device with only some of them changed. The bounds themselves are permitted: with 50 to
    // 900, 900 passes and 901 is reported.
    for (const auto& p : prüfen) {
        if (p.wert >= p.grenzen.unten && p.wert <= p.grenzen.oben) continue;
        dialogs().meldung(QString::fromLatin1(p.name) + MitVorzeichenstelle(p.grenzen.unten) + QStringLiteral(" ... ") +
                              MitVorzeichenstelle(p.grenzen.oben),
                          Symbol::Fehler);
        p.feld->setFocus(Qt::OtherFocusReason);
        return false;
    }
    DirektFragen(k_, QStringLiteral("s1") + HexVierstellig(p1));
    DirektFragen(k_, QStringLiteral("s2") + HexVierstellig(p2));
    // The hysteresis goes out as two hex digits, the last two of four: 16 gives 0010 and is sent
    // as 10.
    DirektFragen(k_, QStringLiteral("hl") + HexVierstellig(hyst).right(2));
    return true;
}

bool Sensorrahmen::sensorSenden() {
    const Vorgang vorgang;
    // The fields hold at most four characters, so this check makes each half exactly four long and
    // the command's code eight.
    if (TS1->text().size() < 4 || TS2->text().size() < 4) {
        dialogs().piep();
        TS1->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const QString antwort = DirektFragen(1, QStringLiteral("se") + TS1->text() + TS2->text());
    if (antwort == u"no") {
        dialogs().meldung(antwort, Symbol::Fehler);
        TS1->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

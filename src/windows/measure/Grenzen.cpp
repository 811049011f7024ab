/*
 * Edits a lower and an upper limit per device and stores them in G and the configuration. Each
 * showing refills the fields from G, Enter leads from field to field, and both OK and closing go
 * through übernehmen. The flag übernommen_ ties these paths together: it is cleared on showing and
 * set after storing, so done does not store a second time after OK.
 */
#include "windows/measure/Grenzen.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/Arith.h"
#include "core/base/Catalogue.h"
#include "core/base/Config.h"
#include "core/base/Dialogs.h"
#include "core/base/Global.h"
#include "core/base/Signale.h"
#include "core/measure/Kurvenlogik.h"
#include "windows/common/Controls.h"
#include "windows/common/Eingabefeld.h"

Grenzen::Grenzen(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Grenzen"));
    setModal(true);
    auto* spalte = new QVBoxLayout(this);
    // Slots count from 1 as elsewhere in the program; element 0 of the arrays stays null.
    for (int i = 1; i <= 2; ++i) {
        Rahmen[i] = new QGroupBox(this);
        Rahmen[i]->setObjectName(QStringLiteral("Rahmen%1").arg(i));
        auto* zeile = new QGridLayout(Rahmen[i]);
        Unter[i] = new Eingabefeld(QStringLiteral("Unter%1").arg(i), Rahmen[i], QStringLiteral("-"));
        Ober[i] = new Eingabefeld(QStringLiteral("Ober%1").arg(i), Rahmen[i], QStringLiteral("-"));
        for (Eingabefeld* f : {Unter[i], Ober[i]}) {
            f->setMaxLength(4);
            f->setFixedWidth(f->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
            f->setAlignment(Qt::AlignRight);
        }
        // Each slot has two labels: slot 1 has Label1 and Label2, slot 2 has Label3 and Label4.
        Label[2 * i - 1] = new QLabel(Rahmen[i]);
        Label[2 * i - 1]->setObjectName(QStringLiteral("Label%1").arg(2 * i - 1));
        Label[2 * i] = new QLabel(Rahmen[i]);
        Label[2 * i]->setObjectName(QStringLiteral("Label%1").arg(2 * i));
        zeile->addWidget(Unter[i], 0, 0);
        zeile->addWidget(Label[2 * i - 1], 0, 1);
        zeile->addWidget(Ober[i], 0, 2);
        zeile->addWidget(Label[2 * i], 0, 3);
        spalte->addWidget(Rahmen[i]);
        connect(Unter[i], &Eingabefeld::bestaetigt, this, [this, i] { enterIn(i, false); });
        connect(Ober[i], &Eingabefeld::bestaetigt, this, [this, i] { enterIn(i, true); });
    }
    BOK = new QPushButton(QStringLiteral("OK"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    BOK->setDefault(true);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(BOK);
    spalte->addLayout(unten);
    // The window follows the size its contents ask for and so shrinks when the second frame is
    // hidden.
    spalte->setSizeConstraint(QLayout::SetFixedSize);
    connect(BOK, &QPushButton::clicked, this, [this] {
        if (übernehmen()) accept();
    });
    connect(&signale(), &Signale::spracheGesetzt, this, &Grenzen::texteSetzen);
    texteSetzen();
}

void Grenzen::texteSetzen() {
    setWindowTitle(T(Tx::GrenzenTitel));
    const QMargins rand = layout()->contentsMargins();
    // The title's width is imposed on the first frame because that one is always shown. The
    // layout's margins are taken off since they add to the frame's width again.
    Rahmen[1]->setMinimumWidth(Titelbreite(windowTitle()) - rand.left() - rand.right());
    Rahmen[1]->setTitle(T(Tx::Rahmen1));
    Rahmen[2]->setTitle(T(Tx::Rahmen2));
}

// Everything that depends on the devices is read here and not in the constructor, so units, limits
// and the number of frames are current each time the window opens. Text typed earlier but not
// stored is overwritten.
void Grenzen::showEvent(QShowEvent* ereignis) {
    for (int i = 1; i <= 2; ++i) {
        Label[2 * i - 1]->setText(G.Einheit(i) + QStringLiteral(" ..."));
        Label[2 * i]->setText(G.Einheit(i));
        Unter[i]->setText(arith::Format(arith::Val(G.GrafikUnten(i)), QStringLiteral("###0")));
        Ober[i]->setText(arith::Format(arith::Val(G.GrafikOben(i)), QStringLiteral("###0")));
    }
    Rahmen[2]->setVisible(G.AnzahlGeräte != u"1");
    // Without this reset, a window shown again would close without storing, because done would
    // still see the last success.
    übernommen_ = false;
    QDialog::showEvent(ereignis);
    Unter[1]->setFocus(Qt::OtherFocusReason);
}

bool Grenzen::gültig(int slot) const { return GrenzenGültig(Unter[slot]->text(), Ober[slot]->text()); }

// Enter in a lower field warns about an invalid pair but still goes on to the upper one, as the
// pair may become valid there. Enter in an upper field goes on to OK only with a valid pair,
// otherwise back to the lower field.
void Grenzen::enterIn(int slot, bool oben) {
    if (!oben) {
        if (!gültig(slot)) dialogs().meldung(T(Tx::GrenzenAbstand), Symbol::Warnung);
        Ober[slot]->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (gültig(slot)) {
        BOK->setFocus(Qt::OtherFocusReason);
        return;
    }
    dialogs().meldung(T(Tx::GrenzenAbstand), Symbol::Warnung);
    Unter[slot]->setFocus(Qt::OtherFocusReason);
}

bool Grenzen::übernehmen() {
    // A hidden second frame is not tested, so its contents cannot block OK.
    const int geräte = G.AnzahlGeräte == u"1" ? 1 : 2;
    for (int i = 1; i <= geräte; ++i) {
        if (!gültig(i)) {
            dialogs().piep();
            // The prefix names the device, for example "#2: ".
            dialogs().meldung(QStringLiteral("#%1: ").arg(i) + T(Tx::GrenzenAbstand), Symbol::Warnung);
            return false;
        }
        // Slot 1 is taken before slot 2 is tested, as the window always did.
        G.GrafikUnten(i) = arith::Vierstellig(Unter[i]->text());
        G.GrafikOben(i) = arith::Vierstellig(Ober[i]->text());
    }
    // Reached only when all pairs in use are valid. If slot 2 fails, slot 1 is already in G, but
    // the configuration is not written here and übernommen_ stays false.
    KonfigSchreiben();
    übernommen_ = true;
    return true;
}

// The close box (and Esc) take valid limits as OK does; invalid ones are
// said and not stored, and the window goes all the same.
void Grenzen::done(int ergebnis) {
    // accept() arrives here as well, with übernommen_ already true after OK. The result of
    // übernehmen is not needed because the window closes either way.
    if (!übernommen_) übernehmen();
    QDialog::done(ergebnis);
}

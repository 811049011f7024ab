/*
 * Lets the user choose which device file a COM number stands for. portSetzen sets the number and
 * rebuilds the list; a choice made by the user goes to gewählt, which writes the assignment,
 * rebuilds the list and emits zugeordnet.
 */
#include "windows/link/Portwahl.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include "core/base/Catalogue.h"
#include "core/base/Dialogs.h"
#include "core/base/WorkDir.h"

Portwahl::Portwahl(int slot, QWidget* parent) : QWidget(parent), slot_(slot) {
    setObjectName(QStringLiteral("Portwahl%1").arg(slot));
    LAnschluss = new QLabel(this);
    LAnschluss->setObjectName(QStringLiteral("LAnschluss%1").arg(slot));
    Anschluss = new QComboBox(this);
    Anschluss->setObjectName(QStringLiteral("Anschluss%1").arg(slot));
    Anschluss->setMinimumWidth(260);
    Anschluss->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->addWidget(LAnschluss);
    spalte->addWidget(Anschluss);
    // The ports are read once, so a device plugged in later does not appear in this list.
    anschlüsse_ = SerielleAnschlüsse();
    // activated answers to the user alone, so setting the index in füllen does not write an
    // assignment.
    connect(Anschluss, &QComboBox::activated, this, &Portwahl::gewählt);
}

void Portwahl::texteSetzen() { LAnschluss->setText(T(Tx::LAnschluss).arg(QStringLiteral("COM%1:").arg(portnummer_))); }

void Portwahl::portSetzen(int portnummer) {
    portnummer_ = portnummer;
    texteSetzen();
    füllen();
}

// The device file the port stands for first, then every serial port present.
void Portwahl::füllen() {
    const QSignalBlocker still(Anschluss);
    Anschluss->clear();
    if (portnummer_ < 1) return;
    const QString jetzt = Gerätepfad(portnummer_);
    Anschluss->addItem(jetzt, jetzt);
    for (const SeriellerAnschluss& a : anschlüsse_) {
        const QString pfad = a.stabilerName.isEmpty() ? a.pfad : a.stabilerName;
        // The port in use already holds entry 0 and may be known by either name. It gets its
        // description there instead of a second entry.
        if (pfad == jetzt || a.pfad == jetzt) {
            Anschluss->setItemText(0, AnschlussText(a));
            continue;
        }
        Anschluss->addItem(AnschlussText(a), pfad);
        if (!a.stabilerName.isEmpty()) Anschluss->setItemData(Anschluss->count() - 1, a.stabilerName, Qt::ToolTipRole);
    }
    // This entry carries no path, so gewählt ignores it.
    if (anschlüsse_.isEmpty()) Anschluss->addItem(T(Tx::KeinAnschluss));
    Anschluss->setCurrentIndex(0);
}

void Portwahl::gewählt(int index) {
    const QString pfad = Anschluss->itemData(index).toString();
    if (pfad.isEmpty() || portnummer_ < 1 || pfad == Gerätepfad(portnummer_)) return;
    QString fehler;
    if (!PortzuordnungSchreiben(portnummer_, pfad, &fehler)) {
        dialogs().meldung(T(Tx::ZuordnungNichtGeschrieben).arg(workdir::datei(workdir::PortDatei), fehler), Symbol::Warnung);
        // The list goes back to the assignment still in force.
        füllen();
        return;
    }
    füllen();
    emit zugeordnet(portnummer_);
}

/*
 * Asks for the device and the output and leaves the answer in the global G, where the constructor
 * of Schirm picks it up. Both buttons and the print shortcut end in wählen, which stores the
 * choice and accepts the dialog.
 */
#include "windows/files/Nummer.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

#include "core/base/Catalogue.h"
#include "core/base/Global.h"
#include "windows/common/Controls.h"

Nummer::Nummer(QWidget* parent, bool geräteWahl)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Nummer"));
    setWindowTitle(QStringLiteral("Calorvue"));
    // Set on opening, so it holds even when the dialog is closed without a choice.
    G.FilterModus = 1;
    Label1 = Beschriftung(T(Tx::NummerFrage), QStringLiteral("Label1"), this);
    auto* raster = new QGridLayout(this);
    raster->addWidget(Label1, 0, 0, 1, 2);
    for (int k = 1; k <= 2; ++k) {
        Option1[size_t(k)] = new QRadioButton(QStringLiteral("# %1").arg(k), this);
        Option1[size_t(k)]->setObjectName(Indexname("Option1", k));
        raster->addWidget(Option1[size_t(k)], 1, k - 1);
        // Reacts to clicked and not to toggled, so the preselection below does not run it. The
        // focus moves on to BSchirm, where Enter shows the table at once.
        connect(Option1[size_t(k)], &QRadioButton::clicked, this, [this, k] {
            G.AusgabeGerät = QString::number(k);
            BSchirm->setFocus(Qt::OtherFocusReason);
        });
        Label1->setEnabled(geräteWahl);
        Option1[size_t(k)]->setEnabled(geräteWahl);
    }
    // Preselected even when the choice is greyed, so wählen then arrives at device 1.
    Option1[1]->setChecked(true);
    BSchirm = new QPushButton(T(Tx::BSchirm), this);
    BSchirm->setObjectName(QStringLiteral("BSchirm"));
    BSchirm->setDefault(true);
    BDrucker = new QPushButton(T(Tx::BDrucker), this);
    BDrucker->setObjectName(QStringLiteral("BDrucker"));
    raster->addWidget(BSchirm, 2, 0);
    raster->addWidget(BDrucker, 2, 1);
    connect(BSchirm, &QPushButton::clicked, this, [this] { wählen(false); });
    connect(BDrucker, &QPushButton::clicked, this, [this] { wählen(true); });
    // Print as elsewhere on the desktop: the table to the printer.
    connect(new QShortcut(QKeySequence::Print, this), &QShortcut::activated, BDrucker, &QPushButton::click);
}

void Nummer::wählen(bool drucker) {
    G.AufDrucker = drucker;
    // Read from the buttons again, because the click handler never ran if the user kept the
    // preselection.
    G.AusgabeGerät = Option1[2]->isChecked() ? QStringLiteral("2") : QStringLiteral("1");
    accept();
}

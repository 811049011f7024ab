/*
 * Builds the open dialogs' two-column grid around the lists of liste_, wires the buttons and the
 * double click, then loads the lists and fills the types last. Both ways of opening end in the
 * subclass's öffnen(); its result is not used here, so closing the window after a success is left
 * to the subclass.
 */
#include "windows/common/Oeffnungsdialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/base/Catalogue.h"
#include "core/base/Dialogs.h"
#include "windows/common/Controls.h"
#include "windows/common/FileBrowser.h"

Oeffnungsdialog::Oeffnungsdialog(const QString& name, const QString& titel, const QString& dateiText,
                                 const QStringList& typen, QWidget* parent)
    : Dateidialog(name, titel, parent) {
    // Without types Combo1 stays nullptr, which the layout and the filling below test for.
    if (!typen.isEmpty()) {
        Combo1 = new QComboBox(this);
        Combo1->setObjectName(QStringLiteral("Combo1"));
    }
    knöpfeBauen(QStringLiteral("&OK"));

    auto* raster = new QGridLayout(this);
    raster->addWidget(Beschriftung(dateiText, QStringLiteral("Label3"), this), 0, 0);
    // Both forms end at row 5, level with the drive list: the file list covers rows 1 to 3 above
    // the types, or 1 to 5 alone.
    if (Combo1) {
        raster->addWidget(liste_->Datei1, 1, 0, 3, 1);
        raster->addWidget(Beschriftung(T(Tx::LTyp), QStringLiteral("LTyp"), this), 4, 0);
        raster->addWidget(Combo1, 5, 0);
    } else {
        raster->addWidget(liste_->Datei1, 1, 0, 5, 1);
    }
    raster->addWidget(Beschriftung(T(Tx::LVerzeichnis), QStringLiteral("Label2"), this), 0, 1);
    raster->addWidget(liste_->Aktu_Verz, 1, 1);
    raster->addWidget(liste_->Verzeichnis1, 2, 1, 2, 1);
    raster->addWidget(Beschriftung(T(Tx::LLaufwerkOeffnen), QStringLiteral("Label1"), this), 4, 1);
    raster->addWidget(liste_->Laufwerk1, 5, 1);
    knöpfeEinordnen(raster, 6);
    // Row 2 lies within both the file and the directory list, so these two take the spare height.
    raster->setRowStretch(2, 1);

    connect(BOK, &QPushButton::clicked, this, [this] {
        if (liste_->gewählteDatei().isEmpty()) dialogs().meldung(T(Tx::BitteDateiAuswaehlen), Symbol::Warnung);
        else öffnen();
    });
    connect(BAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(liste_, &FileBrowser::dateiDoppelklick, this, [this] { öffnen(); });

    liste_->laden();
    if (Combo1) {
        // Filling the list chooses its first item without a change of type.
        const QSignalBlocker still(Combo1);
        Combo1->addItems(typen);
        Combo1->setCurrentIndex(0);
    }
}

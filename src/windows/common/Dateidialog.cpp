/*
 * Builds the parts that file dialogs share, in steps a derived class calls: the constructor makes
 * only the file lists, knöpfeBauen the buttons, and knöpfeEinordnen then lays those buttons out,
 * so it has to come after knöpfeBauen.
 */
#include "windows/common/Dateidialog.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/Catalogue.h"
#include "windows/common/FileBrowser.h"

Dateidialog::Dateidialog(const QString& name, const QString& titel, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(name);
    setWindowTitle(titel);
    liste_ = new FileBrowser(this);
}

void Dateidialog::knöpfeBauen(const QString& okText) {
    BOK = new QPushButton(okText, this);
    BOK->setObjectName(QStringLiteral("BOK"));
    BOK->setDefault(true);
    BAbbrechen = new QPushButton(T(Tx::BAbbrechen), this);
    BAbbrechen->setObjectName(QStringLiteral("BAbbrechen"));
}

void Dateidialog::knöpfeEinordnen(QGridLayout* raster, int zeilen) {
    knöpfe_ = new QVBoxLayout;
    knöpfe_->addWidget(BOK);
    knöpfe_->addWidget(BAbbrechen);
    // Takes up the spare height; a widget added to knöpfe_ later lands below it, at the foot of
    // the column.
    knöpfe_->addStretch();
    raster->addLayout(knöpfe_, 0, 2, zeilen, 1);
    raster->setColumnMinimumWidth(0, 220);
    raster->setColumnMinimumWidth(1, 260);
    liste_->Datei1->setMinimumHeight(200);
}

#pragma once
// What every file dialog has: the drive, directory and file lists
// (FileBrowser), OK and Cancel at the top of the right-hand column with room
// beneath them for what a dialog shows there (knöpfe_), and the lists at
// their smallest sizes. The open and the save dialogs lay the lists out
// their own way (Oeffnungsdialog.h, Speicherdialog.h).

#include <QDialog>

class FileBrowser;
class QGridLayout;
class QPushButton;
class QVBoxLayout;

class Dateidialog : public QDialog {
protected:
    Dateidialog(const QString& name, const QString& titel, QWidget* parent);

    // OK and Cancel, made after the dialog's own controls so that Tab
    // reaches them last.
    void knöpfeBauen(const QString& okText);
    // The buttons at the top of column 2 over the grid's zeilen rows.
    void knöpfeEinordnen(QGridLayout* raster, int zeilen);

    FileBrowser* liste_;
    QPushButton* BOK = nullptr;
    QPushButton* BAbbrechen = nullptr;
    QVBoxLayout* knöpfe_ = nullptr;
};

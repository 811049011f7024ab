#pragma once
// The text export of the standard file: a file dialog built like the save
// dialog, with the progress of the export and a cancel that keeps the lines
// written so far. The export itself is TextExportSchreiben's.

#include <QDialog>

class FileBrowser;
class QLabel;
class QLineEdit;
class QPushButton;

class Ascii : public QDialog {
    Q_OBJECT
public:
    explicit Ascii(QWidget* parent = nullptr);

    // False when there is no standard file; the user has been told.
    bool bereit() const { return bereit_; }
    // Exports under the name in Eingabe, as OK does after its checks.
    void exportieren();

protected:
    void showEvent(QShowEvent* ereignis) override;
    void done(int ergebnis) override;

private:
    void ok();
    void abbrechen();

    QLineEdit* Eingabe;
    QLabel* LProzent;
    QPushButton* BOK;
    QPushButton* BAbbrechen;
    FileBrowser* liste_;
    bool bereit_ = false;
    bool läuft_ = false;
    bool abbruch_ = false;
};

// Opens the export window, not modal, if there is a standard file.
void AsciiFensterZeigen(QWidget* parent);

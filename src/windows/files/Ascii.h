#pragma once
// The text export of the standard file: a file dialog built like the save
// dialog, with the progress of the export and a cancel that keeps the lines
// written so far. The export itself is TextExportSchreiben's.

#include "windows/common/Speicherdialog.h"

class Dateiablage;
class QLabel;

class Ascii : public Speicherdialog {
    Q_OBJECT
public:
    explicit Ascii(QWidget* parent = nullptr);

    // False when there is no standard file; the user has been told.
    bool bereit() const { return bereit_; }
    // Exports under the name in Eingabe, as OK does after its checks.
    void exportieren();
    // A measurement file dropped on the window, while no export runs.
    Dateiablage* ablage() const { return ablage_; }

protected:
    void done(int ergebnis) override;

private:
    void ok() override;
    // A file double-clicked in the list is exported to at once.
    void dateiDoppelklick() override { exportieren(); }
    void abbrechen();

    QLabel* LProzent;
    Dateiablage* ablage_;
    bool bereit_ = false;
    bool läuft_ = false;
    bool abbruch_ = false;
};

// Opens the export window, not modal, if there is a standard file; gives it,
// or nullptr.
Ascii* AsciiFensterZeigen(QWidget* parent);

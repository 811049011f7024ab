#pragma once
// Loading a ".pyr" file into device 1. The dialog reads the file and refuses
// what is no parameter file; checking it against the device and applying its
// lines is the parameter window's work, handed in as anwenden. The dialog is
// not modal: the parameter window stays usable while a file is applied.

#include <functional>

#include "windows/common/Oeffnungsdialog.h"

struct Parameterdatei;

class ParOeffnen : public Oeffnungsdialog {
    Q_OBJECT
public:
    explicit ParOeffnen(std::function<void(const Parameterdatei&)> anwenden, QWidget* parent = nullptr);

    // Loads the chosen file, as OK does; false when nothing was applied (no
    // file chosen, or the file was refused and the dialog stays open).
    bool öffnen() override;

    void done(int ergebnis) override;

private:
    std::function<void(const Parameterdatei&)> anwenden_;
    bool läuft_ = false;
};

// Shows the open dialog without making it modal; it deletes itself when closed.
ParOeffnen* ParOeffnenZeigen(QWidget* parent, std::function<void(const Parameterdatei&)> anwenden);

#pragma once
// The start of the desktop program: the dialog layer of the windows, then the
// main window loaded (title window, configuration, language, calibration) and
// shown maximised. main() and the start-up benchmark run the same.

#include <memory>

class Haupt;
class WidgetDialogs;

class Programmstart {
public:
    Programmstart();
    ~Programmstart();

    Haupt& haupt() { return *haupt_; }

private:
    std::unique_ptr<WidgetDialogs> dialoge_;
    std::unique_ptr<Haupt> haupt_;
};

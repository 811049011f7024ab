#pragma once
// The start of the desktop program: the dialog layer of the windows, then the
// main window loaded (title window, configuration, language, calibration) and
// shown maximised; a signal that asks the program to end ends it as the main
// window's end does (Endsignale). main() and the start-up benchmark run the same.

#include <memory>

class Endsignale;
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
    std::unique_ptr<Endsignale> signale_;
};

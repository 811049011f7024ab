// The desktop program.

#include <QApplication>

#include "app/Dialogs.h"
#include "app/Haupt.h"
#include "app/WidgetDialogs.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Calorvue"));
    WidgetDialogs fenster;
    dialogsSetzen(&fenster);

    Haupt haupt;
    haupt.laden({});
    haupt.showMaximized();
    const int ergebnis = app.exec();
    // fenster must not stay registered beyond its life. haupt is destroyed after this call, so its
    // destructor runs with no dialogs set.
    dialogsSetzen(nullptr);
    return ergebnis;
}

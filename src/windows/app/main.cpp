// The desktop program.

#include <QApplication>
#include <QScreen>

#include "core/base/Dialogs.h"
#include "windows/app/Haupt.h"
#include "windows/app/WidgetDialogs.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Calorvue"));
    WidgetDialogs fenster;
    dialogsSetzen(&fenster);

    Haupt haupt;
    haupt.laden({});
    // Maximised; the geometry also fills the screen where no window manager
    // would carry out the maximising.
    haupt.setGeometry(haupt.screen()->availableGeometry());
    haupt.showMaximized();
    const int ergebnis = app.exec();
    dialogsSetzen(nullptr);
    return ergebnis;
}

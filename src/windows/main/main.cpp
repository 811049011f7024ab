// The desktop program.

#include <QApplication>

#include "windows/main/Programmstart.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Programmstart start;
    return app.exec();
}

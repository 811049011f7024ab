#pragma once
// Pictures of the windows. The program brings its own, at 1x and at 2x for
// high-resolution screens; a file of the same name in the working directory
// ("zwei.ico") takes their place, so a site can use pictures of its own.

#include <QIcon>
#include <QPixmap>
#include <QString>

// By the file name the windows know it by, e.g. "eins.ico" or "Lason.ico",
// for the screen's pixel ratio (the application's unless given).
QPixmap Bild(const QString& name, qreal pixelverhältnis = 0);

// The same as an icon that holds both sizes, for buttons and window icons.
QIcon Bildsymbol(const QString& name);

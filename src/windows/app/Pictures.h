#pragma once
// Pictures of the windows. The program brings its own; a file of the same name
// in the working directory ("zwei.ico") takes their place, so a site can use
// pictures of its own.

#include <QPixmap>
#include <QString>

// By the file name the windows know it by, e.g. "eins.ico" or "Lason.ico".
QPixmap Bild(const QString& name);

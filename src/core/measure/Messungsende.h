#pragma once
// Everything that measures or searches is asked to end, as the end button
// ends it (the header written, the file closed, the devices unlocked); danach
// runs once nothing measures any more. What asks it (a signal at a logout)
// goes on in the event loop meanwhile; the object goes with its parent.

#include <QObject>
#include <functional>

void MessungenBeenden(QObject* eltern, std::function<void()> danach);

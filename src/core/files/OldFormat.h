#pragma once
// Files of the predecessor format (".q10"): their header, and their conversion
// into the standard format.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>

#include "core/files/StandardFormat.h"

// Header texts of a device of an old file (dates rearranged to DD.MM.YYYY in
// German and French); sets DateiEinheit. Fields beyond the data are empty.
Dateikopf KopfLesenAlt(QByteArrayView alt, int gerät);

// Percent done, called whenever it grows.
using Fortschritt = std::function<void(int prozent)>;

struct Umwandlung {
    bool ok = false;
    QString fehler;      // for the user, naming the position of a fault
};

// Converts the bytes of an old file into a standard file in `neu`. The name is
// used in messages only.
Umwandlung AltUmwandeln(QByteArrayView alt, QByteArray& neu, const QString& name, const Fortschritt& fortschritt = {});

// Converts the old file at `pfad` into `ziel` (STANDARD.Q12 when empty). The
// target is replaced only when the whole conversion succeeded.
Umwandlung AltDateiUmwandeln(const QString& pfad, const QString& ziel = QString(), const Fortschritt& fortschritt = {});

#pragma once
// The tool windows that the parameter window opens, made here, where every
// window folder may be included: the parameter window's seam (Pyro::Werkzeuge).

#include "windows/params/Pyro.h"

QDialog* Werkzeugfenster(Pyro::Werkzeug art, QWidget* eltern);

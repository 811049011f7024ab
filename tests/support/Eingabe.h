#pragma once
// Typing into the windows as a user does.

#include <QString>

class QLineEdit;

// Focus into the field, its text replaced by the typed text, then Enter.
void Eingeben(QLineEdit* feld, const QString& text);

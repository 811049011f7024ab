#pragma once
// Typing into the windows as a user does.

#include <QString>

class QLineEdit;

// Focus into the field, its text replaced by the typed text, then Enter.
void Eingeben(QLineEdit* feld, const QString& text);

// Keys to the widget with the focus, as a keyboard delivers them; letters
// beyond ASCII ("ö", an Arabic-Indic digit) come as the text of a key press,
// as an input method gives them.
void Tippen(const QString& text);

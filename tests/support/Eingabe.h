#pragma once
// Typing into the windows as a user does.

#include <QString>

class QComboBox;
class QLineEdit;

// Focus into the field, its text replaced by the typed text, then Enter.
void Eingeben(QLineEdit* feld, const QString& text);

// Keys to the widget with the focus, as a keyboard delivers them; letters
// beyond ASCII ("ö", an Arabic-Indic digit) come as the text of a key press,
// as an input method gives them.
void Tippen(const QString& text);

// An entry of a list chosen as a user does: the list opened, the entry
// clicked; the window is the active one again afterwards.
void Wählen(QComboBox* liste, int position);

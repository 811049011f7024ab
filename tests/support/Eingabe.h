#pragma once
// Typing into the windows as a user does.

#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

// A click where a user clicks, into a window that may not be active: the
// window system activates a window that is clicked into, and the focus then
// comes with the activation.
void Anklicken(QWidget* ziel);

// Another window takes the activation, as when the user works elsewhere.
void FensterVerlassen();

// A click into the field, its text replaced by the typed text, then Enter.
void Eingeben(QLineEdit* feld, const QString& text);

// Keys to the widget with the focus, as a keyboard delivers them; letters
// beyond ASCII ("ö", an Arabic-Indic digit) come as the text of a key press,
// as an input method gives them.
void Tippen(const QString& text);

// An entry of a list chosen as a user does: the list opened, the entry
// clicked; the window is the active one again afterwards.
void Wählen(QComboBox* liste, int position);

#pragma once
// The program's own help: the manual page of a window in the language in
// force, compiled into the program, in a window beside the others. F1 opens
// the page of the active window; the pages link to each other.

#include <QWidget>

class QPushButton;
class QTextBrowser;

class Hilfefenster : public QWidget {
    Q_OBJECT
public:
    // Shows the page of the window named so ("mess1", "Schnitt", ...); the
    // contents page when that window has none. One help window at a time.
    static Hilfefenster* zeigen(const QString& fenstername);

    // The page of a window in the language in force, as a resource path.
    static QString seite(const QString& fenstername);

private:
    Hilfefenster();
    void texteSetzen();

    QTextBrowser* Hilfetext;
    QPushButton* BInhalt;
    QPushButton* BZurueck;
    QPushButton* BSchliessen;
};

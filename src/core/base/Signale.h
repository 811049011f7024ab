#pragma once
// What the core tells the windows, as Qt signals that any number of windows
// connect to (a window's connection ends with the window): the status line
// to refresh, the language to apply, an entry that a transaction gave way to,
// a parameter window to close after a time-out. It also keeps the name of the
// measurement file in use that the status line shows, and its message.

#include <QObject>
#include <QString>

class Signale : public QObject {
    Q_OBJECT
public:
    static Signale& instanz();

    // "Standard.q12" at start and whenever a measurement starts; the file
    // dialogs set the file they saved or opened.
    QString statusPfad() const { return statusPfad_; }
    void statusPfadSetzen(const QString& pfad);
    // What the status line says beside the file for a while: what an export
    // wrote where. Goes when the file changes.
    QString statusMeldung() const { return statusMeldung_; }
    void statusMeldungSetzen(const QString& text);

    void zurücksetzen();

signals:
    // The stored settings changed (every KonfigSchreiben).
    void einstellungenGeaendert();
    void statusPfadGeaendert(const QString& pfad);
    void statusMeldungGeaendert(const QString& text);
    // SpracheSetzen ran: open windows apply their captions.
    void spracheGesetzt();
    // A transaction gave way to an entry the user confirmed: the measurement
    // window's entry sink takes the focus, which ends that entry's edit.
    void eingabeFokus();
    // A reply timed out while the parameter window is open.
    void parameterfensterSchliessen();

private:
    Signale() = default;
    QString statusPfad_ = QStringLiteral("Standard.q12");
    QString statusMeldung_;
};

inline Signale& signale() { return Signale::instanz(); }

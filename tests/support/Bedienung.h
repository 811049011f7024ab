#pragma once
// A window under test operated as a user does: its controls found by name,
// text typed into a box (letters such as "ö" as a keyboard delivers them),
// buttons and options clicked where a user clicks, the focus read. And the
// frames a simulated line saw, by their command letters.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QWidget>

class Bedienung {
public:
    // The window to operate; shown and made the active window.
    void bedienen(QWidget* fenster);

    template <typename T = QWidget>
    T* c(const char* name) const {
        T* w = fenster_->findChild<T*>(QString::fromUtf8(name));
        if (!w) qFatal("no control %s", name);
        return w;
    }
    // A click into the box, its text selected and replaced by what is typed.
    void tippen(const char* feld, const QString& text) const;
    void klick(const char* knopf) const;
    // On the option's circle.
    void option(const char* name) const;
    // The object name of the widget with the focus.
    static QString fokus();

private:
    QWidget* fenster_ = nullptr;
};

// The frames from index ab on whose command letters (after the two address
// characters) start with befehl.
QList<QByteArray> Befehle(const QList<QByteArray>& rahmen, qsizetype ab, const QByteArray& befehl);

/*
 * Sends mouse clicks and key presses to the window that bedienen stored, so bedienen has to run
 * before the lookups by name in c can work. Text takes the path through Anklicken and Tippen and
 * lands in whatever widget has the focus after the click.
 */
#include "Bedienung.h"
#include "Eingabe.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

void Bedienung::bedienen(QWidget* fenster) {
    fenster_ = fenster;
    fenster->show();
    fenster->activateWindow();
    if (!QTest::qWaitForWindowActive(fenster)) qFatal("window not active");
    QApplication::processEvents();
}

void Bedienung::tippen(const char* feld, const QString& text) const {
    auto* t = c<QLineEdit>(feld);
    Anklicken(t);
    t->selectAll();
    Tippen(text);
}

void Bedienung::klick(const char* knopf) const {
    QTest::mouseClick(c<QPushButton>(knopf), Qt::LeftButton);
    QApplication::processEvents();
}

void Bedienung::option(const char* name) const {
    auto* o = c<QRadioButton>(name);
    // Near the left edge, at half height, is the circle. A click in the middle of a radio button
    // wider than its text could miss the part that reacts.
    QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(8, o->height() / 2));
    QApplication::processEvents();
}

QString Bedienung::fokus() {
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

QList<QByteArray> Befehle(const QList<QByteArray>& rahmen, qsizetype ab, const QByteArray& befehl) {
    QList<QByteArray> r;
    for (qsizetype i = ab; i < rahmen.size(); ++i)
        if (rahmen[i].mid(2, befehl.size()) == befehl) r << rahmen[i];
    return r;
}

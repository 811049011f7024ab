/*
 * Plays a user's mouse and keyboard against real widgets and waits until the window activation has
 * settled after each action that may move it. Anklicken is the base: it gives a field the focus,
 * and Eingeben then works on that field. Tippen needs the focus to be somewhere already. A wait
 * that runs out ends the test program with qFatal, so callers get no error to check.
 */
#include "Eingabe.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

void Tippen(const QString& text) {
    for (QChar z : text) {
        // Asked anew for each character, because a key may move the focus to another widget.
        QWidget* ziel = QApplication::focusWidget();
        if (!ziel) qFatal("no widget has the focus");
        if (z.unicode() < 128) {
            QTest::keyClick(ziel, z.toLatin1());
            continue;
        }
        // Key code 0 with the character as text: "ö" arrives as input without claiming a
        // particular key. Only the press is sent, with no release.
        QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(z));
        QApplication::sendEvent(ziel, &druck);
    }
}

void Wählen(QComboBox* liste, int position) {
    liste->showPopup();
    if (!QTest::qWaitFor([liste] { return liste->view()->isVisible(); })) qFatal("the list does not open");
    QAbstractItemView* ansicht = liste->view();
    const QModelIndex eintrag = liste->model()->index(position, liste->modelColumn());
    // An entry outside the visible part has no place to click, so the list is scrolled first; the
    // events then run before its rectangle is read.
    ansicht->scrollTo(eintrag, QAbstractItemView::PositionAtCenter);
    QApplication::processEvents();
    if (!ansicht->viewport()->rect().contains(ansicht->visualRect(eintrag).center()))
        qFatal("entry %d of the list is not in sight: %d,%d %dx%d in %dx%d", position, ansicht->visualRect(eintrag).x(), ansicht->visualRect(eintrag).y(), ansicht->visualRect(eintrag).width(), ansicht->visualRect(eintrag).height(), ansicht->viewport()->width(), ansicht->viewport()->height());
    QTest::mouseClick(ansicht->viewport(), Qt::LeftButton, {}, ansicht->visualRect(eintrag).center());
    if (!QTest::qWaitFor([liste] { return !liste->view()->isVisible(); })) qFatal("the list stays open");
    QWidget* fenster = liste->window();
    fenster->activateWindow();
    if (!QTest::qWaitForWindowActive(fenster)) qFatal("the window is not active again");
}

void Eingeben(QLineEdit* feld, const QString& text) {
    Anklicken(feld);
    feld->selectAll();
    QTest::keyClicks(feld, text);
    QTest::keyClick(feld, Qt::Key_Return);
    QApplication::processEvents();
}

void Anklicken(QWidget* ziel) {
    QWidget* fenster = ziel->window();
    // Read before the click, since what the click sets off may change it.
    const bool aktiv = fenster->isActiveWindow();
    QTest::mouseClick(ziel, Qt::LeftButton, {}, ziel->rect().center());
    if (!aktiv) {
        fenster->activateWindow();
        if (!QTest::qWaitForWindowActive(fenster)) qFatal("window %s not active after a click", qPrintable(fenster->objectName()));
    }
    QApplication::processEvents();
}

void FensterVerlassen() {
    static QPointer<QWidget> anderes;
    // The window is made once and used again; the QPointer turns null if it was deleted, and a new
    // one is made then.
    if (!anderes) {
        anderes = new QWidget(nullptr, Qt::Window);
        anderes->setObjectName(QStringLiteral("anderesProgramm"));
        anderes->setWindowTitle(QStringLiteral("another program"));
        anderes->resize(200, 100);
    }
    anderes->show();
    anderes->activateWindow();
    if (!QTest::qWaitForWindowActive(anderes)) qFatal("the other window does not become active");
    QApplication::processEvents();
}


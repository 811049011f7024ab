#include "Eingabe.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

void Tippen(const QString& text) {
    for (QChar z : text) {
        QWidget* ziel = QApplication::focusWidget();
        if (!ziel) qFatal("no widget has the focus");
        if (z.unicode() < 128) {
            QTest::keyClick(ziel, z.toLatin1());
            continue;
        }
        QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(z));
        QApplication::sendEvent(ziel, &druck);
    }
}

void Eingeben(QLineEdit* feld, const QString& text) {
    feld->setFocus();
    QApplication::processEvents();
    feld->selectAll();
    QTest::keyClicks(feld, text);
    QTest::keyClick(feld, Qt::Key_Return);
    QApplication::processEvents();
}

#include "Eingabe.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

void Eingeben(QLineEdit* feld, const QString& text) {
    feld->setFocus();
    QApplication::processEvents();
    feld->selectAll();
    QTest::keyClicks(feld, text);
    QTest::keyClick(feld, Qt::Key_Return);
    QApplication::processEvents();
}

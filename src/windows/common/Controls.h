#pragma once
// Small makers for the controls that many windows build the same way.

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QString>

// A control's name with its index, as the windows name arrays: "REmi(1)".
inline QString Indexname(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QString::fromUtf8(name)).arg(index);
}

// A label with its control name.
inline QLabel* Beschriftung(const QString& text, const QString& name, QWidget* eltern) {
    auto* l = new QLabel(text, eltern);
    l->setObjectName(name);
    return l;
}

// The percentage that a file dialog shows beneath its buttons while it
// converts or exports; hidden until then.
inline QLabel* Prozentanzeige(QWidget* eltern) {
    QLabel* l = Beschriftung(QStringLiteral("0%"), QStringLiteral("LProzent"), eltern);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("background: #000080; color: white; font-weight: bold; font-size: 12pt; padding: 4px;"));
    l->hide();
    return l;
}

// The small "OK" button that an entry box shows while it is being edited.
inline QPushButton* OkKnopf(const QString& name, QWidget* eltern) {
    auto* k = new QPushButton(QStringLiteral("OK"), eltern);
    k->setObjectName(name);
    k->setAutoDefault(false);
    k->setFixedWidth(36);
    k->hide();
    return k;
}

// The width a window needs for its title beside the title bar's icon and
// buttons: a small dialog sized to its controls alone would cut it off.
inline int Titelbreite(const QString& titel) {
    QFont fett = QApplication::font();
    fett.setBold(true);
    return QFontMetrics(fett).horizontalAdvance(titel) + 120;
}

#pragma once
// The parameter window of the tests: filled against the simulated line, its
// controls found by name, the frames it sent, and the parameter files saved
// and loaded through its dialogs as a user does.

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "core/base/Global.h"
#include "core/link/Tables.h"
#include "support/SimFixture.h"
#include "windows/main/Werkzeugfenster.h"
#include "windows/params/Pyro.h"

template <typename T = QWidget>
T* Kind(QWidget* fenster, const QString& name) {
    T* w = fenster->findChild<T*>(name);
    if (!w) qFatal("no control %s", qPrintable(name));
    return w;
}

// The open dialog of parameter files, shown beside the window.
inline QWidget* ÖffnenDialog() {
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == u"ParÖffnen" && t->isVisible()) return t;
    return nullptr;
}

// A parameter window on the simulated line, filled.
struct Fenster {
    explicit Fenster(SimFixture& f, int geräte = 1) : f_(f) {
        G.AnzahlGeräte = QString::number(geräte);
        TabellenInit();
        p = new Pyro;
        p->Werkzeuge = Werkzeugfenster;
        wache = p;
        p->show();
    }
    ~Fenster() { delete wache.data(); }
    // Waits until the filling has run (or the window went).
    bool gefüllt() {
        return QTest::qWaitFor([this] { return !wache || (G.PyroAktiviert.value_or(false) && !p->füllt()); }, 20000) && wache;
    }
    bool sichtbar(const QString& name) { return Kind(p, name)->isVisibleTo(p); }
    // The frames sent on line 1 since the mark, without address and CR.
    QStringList gesendet() const {
        QStringList l;
        for (qsizetype i = marke_; i < f_.anlage.leitung(1).rahmen.size(); ++i) l << QString::fromLatin1(f_.anlage.leitung(1).rahmen[i].mid(2));
        return l;
    }
    void markieren() { marke_ = f_.anlage.leitung(1).rahmen.size(); }

    SimFixture& f_;
    Pyro* p = nullptr;
    QPointer<Pyro> wache;
    qsizetype marke_ = 0;
};

// Types the name into the save dialog once it is up and has the focus: a
// click into its name field, the name typed, OK.
inline void NamenTippen(const QString& name) {
    QWidget* d = QApplication::activeModalWidget();
    // The dialog comes up and takes the focus after its first events.
    if (!d || QApplication::activeWindow() != d) {
        QTimer::singleShot(10, [name] { NamenTippen(name); });
        return;
    }
    auto* eingabe = Kind<QLineEdit>(d, QStringLiteral("Eingabe"));
    QTest::mouseClick(eingabe, Qt::LeftButton);
    eingabe->selectAll();
    if (QApplication::focusWidget() != eingabe) qFatal("the name field has no focus");
    QTest::keyClicks(QApplication::focusWidget(), name);
    QTest::mouseClick(Kind<QPushButton>(d, QStringLiteral("BOK")), Qt::LeftButton);
}

// Saves device 1's settings under the name through the save dialog.
inline void Speichern(Pyro* p, const QString& name) {
    QTimer::singleShot(0, [name] { NamenTippen(name); });
    QTest::mouseClick(Kind<QPushButton>(p, QStringLiteral("BSpeichern")), Qt::LeftButton);
}

// Loads a file of the working directory through the open dialog; false when
// the dialog or the file is not there.
inline bool Laden(Pyro* p, const QString& datei) {
    QTest::mouseClick(Kind<QPushButton>(p, QStringLiteral("BÖffnen")), Qt::LeftButton);
    QWidget* dialog = ÖffnenDialog();
    if (!dialog) return false;
    auto* liste = Kind<QListWidget>(dialog, QStringLiteral("Datei1"));
    const auto treffer = liste->findItems(datei, Qt::MatchFixedString);
    if (treffer.isEmpty()) return false;
    liste->setCurrentItem(treffer.first());
    QTest::mouseClick(Kind<QPushButton>(dialog, QStringLiteral("BOK")), Qt::LeftButton);
    return true;
}


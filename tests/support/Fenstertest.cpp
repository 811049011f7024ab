/*
 * Puts real message boxes behind the scripted dialogs and checks after each test that the windows
 * were cleaned up. Einsetzen runs at application start and hooks EchteAnzeige into ScriptedDialogs
 * and FensterAufgeraeumt into TestEnv. For a question, the scripted answer first becomes a timed
 * click in Beantworten, then the box opens and blocks until that click comes.
 */
#include "Fenstertest.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/base/Global.h"
#include "core/files/Messdateien.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"
#include "windows/common/JaNein.h"
#include "windows/common/WidgetDialogs.h"

namespace {

// Clicks the button of the box once it is there and has the activation, as a
// user does; the window the box stood over then gets the activation back,
// as a window system gives it.
void Beantworten(const char* knopf, QMessageBox::StandardButton standard, int versuch = 0) {
    // The first try fires as soon as the box's event loop runs. While the box lacks the activation
    // it tries again every 5 ms, up to 200 times, which is about a second; after that it clicks
    // anyway.
    QTimer::singleShot(versuch == 0 ? 0 : 5, qApp, [knopf, standard, versuch] {
        QWidget* oben = QApplication::activeModalWidget();
        if (oben && QApplication::activeWindow() != oben && versuch < 200) {
            Beantworten(knopf, standard, versuch + 1);
            return;
        }
        QPushButton* b = nullptr;
        if (auto* box = qobject_cast<QMessageBox*>(oben)) b = qobject_cast<QPushButton*>(box->button(standard));
        else if (oben) b = oben->findChild<QPushButton*>(QString::fromLatin1(knopf));
        // Taken before the click, which may close and delete the box. The QPointer turns null if
        // the window underneath goes too.
        const QPointer<QWidget> darunter = oben && oben->parentWidget() ? oben->parentWidget()->window() : nullptr;
        if (b) QTest::mouseClick(b, Qt::LeftButton);
        else if (oben) oben->close();
        if (darunter && darunter->isVisible() && QApplication::activeWindow() != darunter) darunter->activateWindow();
    });
}

class EchteAnzeige : public ScriptedDialogs::Anzeige {
public:
    void meldung(const QString& text, Symbol symbol, const QString& titel, bool ohneWarten) override {
        if (ohneWarten) {
            // The box stays beside the running measurement; the user closes it
            // a moment later.
            dialoge_.ohneWartenSetzen(true);
            // The flag holds for this one call only, so later messages through the same object
            // wait again.
            dialoge_.meldung(text, symbol, titel);
            dialoge_.ohneWartenSetzen(false);
            QPointer<QWidget> box = neuesteMeldung();
            QTimer::singleShot(0, qApp, [box] {
                if (box) box->close();
            });
            return;
        }
        // Must be planned before the box opens: the next call returns only after the box is
        // closed.
        Beantworten("", QMessageBox::Ok);
        dialoge_.meldung(text, symbol, titel);
    }
    bool jaNein(const QString& text, bool neinZuerst, bool antwort) override {
        Beantworten(antwort ? "BJa" : "BNein", QMessageBox::NoButton);
        return dialoge_.jaNein(text, neinZuerst);
    }
    bool frage(const QString& text, bool antwort) override {
        Beantworten("", antwort ? QMessageBox::Yes : QMessageBox::No);
        return dialoge_.frage(text);
    }

private:
    static QWidget* neuesteMeldung() {
        QWidget* gefunden = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == u"Meldung" && w->isVisible()) gefunden = w;
        return gefunden;
    }
    WidgetDialogs dialoge_;
};

void Einsetzen() {
    // Static, because the pointer to it stays in ScriptedDialogs until the program ends.
    static EchteAnzeige anzeige;
    ScriptedDialogs::anzeige = &anzeige;
    TestEnv::nachTest = &FensterAufgeraeumt;
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Einsetzen)

void FensterAufgeraeumt() {
    // Windows already marked with deleteLater are destroyed first, so they do not count as left
    // open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList offen;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == u"anderesProgramm") {
            w->hide();
            continue;
        }
        if (w->isVisible()) offen << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    }
    // A failed check returns from this function at once, so the later ones are not reported; the
    // TestEnv destructor that called it still goes on to its reset.
    QVERIFY2(offen.isEmpty(), qPrintable(QStringLiteral("left open: ") + offen.join(u' ')));
    QVERIFY2(!Messdateien::instanz().messungLäuft, "a measurement still runs");
    QVERIFY2(!G.Abbruch, "Abbruch left set");
    QVERIFY2(!G.Stopp, "Stopp left set");
}

// The windows the main window opens, each behind its seam (Haupt.h), so
// that tests can put their own in its place.

#include <QScreen>

#include "core/base/Global.h"
#include "core/files/Messdatei.h"
#include "windows/common/Dateiablage.h"
#include "windows/net/Netz.h"
#include "windows/main/Haupt.h"
#include "windows/main/Werkzeugfenster.h"
#include "windows/files/Ascii.h"
#include "windows/files/Nach.h"
#include "windows/files/Nummer.h"
#include "windows/files/Oeffnen.h"
#include "windows/files/Schirm.h"
#include "windows/files/Speichern.h"
#include "windows/link/Schnitt.h"
#include "windows/measure/Grenzen.h"
#include "windows/measure/Kurve.h"
#include "windows/measure/Mess1.h"
#include "windows/params/Pyro.h"
#include "windows/tools/Calc.h"

void Haupt::fensterZuordnen() {
    SpeichernZeigen = [this] { SpeicherdialogZeigen(this, false); };
    SpeichernModalZeigen = [this] { SpeicherdialogZeigen(this, true); };
    ÖffnenZeigen = [this](const QString& pfad) {
        Oeffnen fenster(this);
        if (!pfad.isEmpty()) return fenster.dateiÖffnen(pfad);
        return fenster.exec() == QDialog::Accepted;
    };
    Messfenster[0] = [this] {
        auto* fenster = new Mess1(this);
        fenster->setGeometry(screen()->availableGeometry());
        fenster->showMaximized();
    };
    Messfenster[1] = [this] {
        auto* fenster = new Kurve(this);
        fenster->setGeometry(screen()->availableGeometry());
        fenster->showMaximized();
    };
    GrenzenZeigen = [this] {
        Grenzen fenster(this);
        fenster.exec();
    };
    CalcZeigen = [this] {
        Calc fenster(this);
        fenster.setGeometry(screen()->availableGeometry());
        fenster.setWindowState(Qt::WindowMaximized);
        fenster.exec();
    };
    NetzZeigen = [this] {
        Netz fenster(this);
        fenster.exec();
    };
    SchnittZeigen = [this] {
        Schnitt fenster(this);
        fenster.exec();
    };
    // An evaluation window that closes for another measurement (dropped on
    // it, or Ctrl+O) comes again with it once it is open.
    TabelleZeigen = [this] {
        for (;;) {
            Öffnungswunsch wunsch;
            {
                // The device choice only for a file of two devices.
                const bool zwei = GeräteAnzahlLesen() == 2;
                Nummer nummer(this, zwei);
                if (nummer.exec() != QDialog::Accepted) return;
                if (!zwei) G.AusgabeGerät = QStringLiteral("1");
                Schirm schirm(this);
                // The screen's size first: without a window manager a state
                // alone leaves the dialog at its smallest.
                schirm.setGeometry(screen()->availableGeometry());
                schirm.setWindowState(Qt::WindowMaximized);
                schirm.exec();
                wunsch = schirm.öffnungswunsch();
            }
            if (!wunsch.gewünscht || !messungÖffnen(wunsch.pfad)) return;
        }
    };
    AsciiZeigen = [this] {
        // The export stays open beside the main window: a file dropped on it
        // is opened, and the export takes that one.
        if (Ascii* fenster = AsciiFensterZeigen(this))
            connect(fenster->ablage(), &Dateiablage::abgelegt, this, [this](const QString& pfad) { messungÖffnen(pfad); });
    };
    PyroZeigen = [this] {
        auto* fenster = new Pyro(this);
        fenster->Werkzeuge = Werkzeugfenster;
        fenster->setAttribute(Qt::WA_DeleteOnClose);
        connect(fenster, &QDialog::finished, fenster, &QObject::deleteLater);
        pyro_ = fenster;
        fenster->setGeometry(screen()->availableGeometry());
        fenster->showMaximized();
    };
    NachZeigen = [this] {
        for (;;) {
            Öffnungswunsch wunsch;
            {
                Nach fenster(this);
                fenster.setGeometry(screen()->availableGeometry());
                fenster.setWindowState(Qt::WindowMaximized);
                fenster.exec();
                wunsch = fenster.öffnungswunsch();
            }
            if (!wunsch.gewünscht || !messungÖffnen(wunsch.pfad)) return;
        }
    };
}

#pragma once
// The evaluation graph of the standard file: the whole measurement, zoomed
// parts with a scroll bar, the cursor readout, printing with a comment, the
// statistics of the view in a panel under the graph, and the view saved as a
// picture (a button, and the plot's context menu). Beyond the buttons: Ctrl
// and the wheel zoom around the pointer, the wheel and the arrow, page, Home
// and End keys move the zoomed view.
// The drawing itself is Auswertgraph's; this window shows it and takes the
// user's mouse, buttons and keys.

#include <QDialog>
#include <QPoint>
#include <memory>
#include <optional>

#include "core/base/Vorgang.h"
#include "core/files/Auswertgraph.h"
#include "windows/common/Dateiablage.h"

class NachBild;
class NachSeite;
class NachStatistik;
class QAction;
class QLabel;
class QPrinter;
class QScrollBar;

class Nach : public QDialog {
    Q_OBJECT
public:
    explicit Nach(QWidget* parent = nullptr);
    ~Nach() override;

    Auswertgraph& graph() { return graph_; }
    NachBild* bild() const { return bild_; }
    NachStatistik* statistik() const { return statistik_; }
    // Draws anew what the window shows (the whole or the zoomed part).
    void neuZeichnen();
    // Another measurement asked for as the window closed: dropped on it, or
    // Ctrl+O.
    const Öffnungswunsch& öffnungswunsch() const { return wunsch_; }

protected:
    void showEvent(QShowEvent* ereignis) override;
    void done(int ergebnis) override;

private:
    // The end button's Stopp (which ends a drawing) belongs to this window
    // while it is open, and goes with it.
    Vorgang vorgang_;
    void texteSetzen();
    void ersteAktivierung();
    void ganzZeichnen();
    void zoomZeichnen();
    bool kurvenRechnen();
    void zoomBeginnen();
    void gedrückt(QPoint punkt);
    void losgelassen(QPoint punkt);
    void bewegt(QPoint punkt);
    void cursorWeg();
    void blättern(int position);
    void radZoomen(QPoint punkt, int rasten);
    void andereMessung(const QString& pfad);
    void drucken();
    void kommentarFertig();
    void statistikZeigen(bool an);
    void statistikRechnen();
    void bildBeginnen();
    void bildSpeichern();
    void bildEnde();
    void knöpfeZeigen(bool an);

    Auswertgraph graph_;
    NachBild* bild_;
    NachSeite* seite_;
    NachStatistik* statistik_;
    QAction *MBild, *MStatistik;
    QScrollBar* VHori;
    QLabel *Label3, *LKommentar;
    std::unique_ptr<QPrinter> drucker_;
    bool geladen_ = false;       // the file is there and not empty
    bool schadenGefragt_ = false;  // a damaged header was offered its repair
    bool schließen_ = false;     // empty file: close on activation
    bool aktiviert_ = false;
    bool gezeichnet_ = false;
    bool beschäftigt_ = false;
    bool zoomModus_ = false;
    bool ziehen_ = false;
    QPoint druckpunkt_;
    std::optional<QPoint> mauspunkt_;   // where the mouse is over the plot
    bool gesamtSichtbar_ = false;       // "Total" before the printout hid it
    QSize bildgröße_{1200, 800};
    Öffnungswunsch wunsch_;
};

#pragma once
// The table of one device of the standard file: on the screen a fixed header
// and the rows in character cells, scrolled with the bar at the right (the
// rules are Tabellenblättern's); on the printer the chosen rows, page by page
// (Tabellendruck). Which device and where come from the choice before
// (AusgabeGerät, AufDrucker).

#include <QDialog>
#include <array>
#include <memory>
#include <optional>

#include "core/files/Ausgabekopf.h"
#include "core/files/Tabellenblaettern.h"
#include "core/files/Tabellenzeile.h"
#include "windows/common/Dateiablage.h"

class Eingabefeld;
class QFrame;
class QLabel;
class QPrinter;
class QPushButton;
class QRadioButton;
class QScrollBar;
class Zeichentafel;

class Schirm : public QDialog {
    Q_OBJECT
public:
    explicit Schirm(QWidget* parent = nullptr);
    ~Schirm() override;

    Zeichentafel* tafel() const { return tafel_; }
    const Tabellenblättern& blättern() const { return blättern_; }
    // Another measurement asked for as the window closed: dropped on it, or
    // Ctrl+O.
    const Öffnungswunsch& öffnungswunsch() const { return wunsch_; }

protected:
    void showEvent(QShowEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;
    void done(int ergebnis) override;

private:
    void ersteAktivierung();
    void kopfZeigen();
    void anzeigen();
    void geändert(int position);
    void auswahlFertig();
    void drucken(qint64 von, qint64 bis);

    QLabel *Label1, *Label2;
    Zeichentafel* tafel_;
    QScrollBar* VScroll1;
    QPushButton* BOK;
    QFrame *PAuswahl, *PVonBis;
    std::array<QRadioButton*, 2> OZeilen{};
    Eingabefeld *RVon, *RBis;
    QPushButton* BAuswahlOK;

    Tabellenblättern blättern_;
    std::optional<Tabellenformat> format_;
    Ausgabekopf kopf_;
    int gerät_ = 1;
    bool drucker_ = false;
    bool geladen_ = false;
    bool schadenGefragt_ = false;  // a damaged header was offered its repair
    bool schließen_ = false;
    bool aktiviert_ = false;
    bool eingerichtet_ = false;
    Öffnungswunsch wunsch_;
};

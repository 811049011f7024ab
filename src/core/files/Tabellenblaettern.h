#pragma once
// Scrolling through a device's table in the table window: which row is the
// first one shown and where the scroll bar stands. The window drives it and
// does what it answers; it holds no widget.
//
// A scroll bar counts only to 32,767, so a table of more than 32,199 rows is
// scrolled on a bar from 1 to 32500: dragging the thumb picks the row in
// proportion, a step moves one row, a page step rows per page − 2 rows, and
// after each change the bar is put where the first row stands
// (first / count × 32200 + 300). Up to 32,200 rows the bar's position is the
// first row.
//
// Use:
//   Tabellenblättern b;
//   b.einrichten(anzahl, fensterZeilen);           // on the first activation
//   bar->setRange(1, b.maximum()); bar->setPageStep(b.großerSchritt());
//   bar->setSingleStep(1); bar->setValue(1);      // b.ersteZeile() is 1
//   while the thumb is dragged (sliderMoved):     b.ziehen(wert);    redraw
//   any other change (valueChanged, not while the thumb is down):
//       const auto a = b.geändert(wert);
//       if (a.setzen) bar->setValue(*a.setzen);   // the change that this causes is expected and ignored
//       if (a.zeichnen) redraw from b.ersteZeile(), b.zeilenProSeite() rows
//   on a resize:                                   const auto a = b.neueGröße(fensterZeilen, bar->value());
//       set the bar's page step and a.setzen as above; redraw from row 1

#include <optional>

#include <QtGlobal>

class Tabellenblättern {
public:
    struct Antwort {
        bool zeichnen = false;       // draw the rows again from ersteZeile()
        std::optional<int> setzen;   // put the scroll bar here
    };

    // The device's row count and the window's height in whole character rows
    // (header included).
    void einrichten(qint64 anzahl, int fensterZeilen);

    qint64 anzahl() const { return anzahl_; }
    // The smaller of the count and the window's rows − 7 (at least one row).
    int zeilenProSeite() const { return zeilenProSeite_; }
    // 1-based; stays within 1 and the count.
    qint64 ersteZeile() const { return erste_; }

    // The scroll bar runs from 1 to maximum(): the count, or 32500 above
    // 32,199 rows. A page step is the window's rows − 8 (at least 1).
    static constexpr int minimum() { return 1; }
    int maximum() const { return maximum_; }
    int großerSchritt() const { return großerSchritt_; }

    // The thumb is being dragged to the position.
    void ziehen(int position);
    // The bar changed to the position by a step, a page step, a click or the
    // end of a drag.
    Antwort geändert(int position);
    // The window changed its height; the table starts again at row 1.
    // position is where the bar stands now.
    Antwort neueGröße(int fensterZeilen, int position);

private:
    bool groß() const { return anzahl_ > 32200; }
    qint64 begrenzt(qint64 zeile) const;
    // Where the bar stands for the first row of a large table.
    int position(qint64 erste) const;
    Antwort setzen(int neu, int jetzt);
    void maßeSetzen(int fensterZeilen);

    qint64 anzahl_ = 0;
    int zeilenProSeite_ = 1;
    int maximum_ = 1;
    int großerSchritt_ = 1;
    qint64 erste_ = 1;
    int letztePosition_ = 1;
    bool übergehen_ = false;  // the next change is the one that setzen caused
};

/*
 * Keeps the first row shown in step with a scroll bar whose range may be smaller than the table.
 * Setup comes first; afterwards drags and other bar changes move the row, and the answer says
 * whether to redraw and where to put the bar. The last known bar position and a flag for the echo
 * of the program's own move link one call to the next.
 */
#include "core/files/Tabellenblaettern.h"

#include <algorithm>

#include "core/base/Arith.h"

namespace {
constexpr int GroßesMaximum = 32500;
constexpr double Skala = 32200.0;
constexpr int Versatz = 300;
}  // namespace

void Tabellenblättern::maßeSetzen(int fensterZeilen) {
    zeilenProSeite_ = int(std::clamp<qint64>(std::min<qint64>(anzahl_, fensterZeilen - 8 + 1), 1, 1 << 30));
    großerSchritt_ = std::max(1, fensterZeilen - 8);
    maximum_ = anzahl_ > 32199 ? GroßesMaximum : int(std::max<qint64>(anzahl_, 1));
}

void Tabellenblättern::einrichten(qint64 anzahl, int fensterZeilen) {
    anzahl_ = std::max<qint64>(anzahl, 0);
    maßeSetzen(fensterZeilen);
    erste_ = 1;
    letztePosition_ = 1;
    übergehen_ = false;
}

qint64 Tabellenblättern::begrenzt(qint64 zeile) const { return std::clamp<qint64>(zeile, 1, std::max<qint64>(anzahl_, 1)); }

// Divides by the row count, so it is called for large tables only. With 100000 rows, row 1 stands
// at 300 and row 50000 at 16400; the offset leaves room below row 1's position.
int Tabellenblättern::position(qint64 erste) const {
    const long long p = arith::Int(double(erste) / double(anzahl_) * Skala + Versatz);
    return int(std::clamp<long long>(p, 1, GroßesMaximum));
}

void Tabellenblättern::ziehen(int position) {
    if (!groß()) erste_ = begrenzt(position);
    else if (position <= 1) erste_ = 1;
    else erste_ = begrenzt(arith::Int(position / Skala * double(anzahl_)));
    letztePosition_ = position;
}

Tabellenblättern::Antwort Tabellenblättern::setzen(int neu, int jetzt) {
    Antwort a;
    a.zeichnen = true;
    letztePosition_ = neu;
    // Only a bar that really moves reports a change to be ignored.
    if (neu != jetzt) {
        a.setzen = neu;
        übergehen_ = true;
    }
    return a;
}

Tabellenblättern::Antwort Tabellenblättern::geändert(int position) {
    if (übergehen_) {
        übergehen_ = false;
        letztePosition_ = position;
        return {};
    }
    if (!groß()) {
        erste_ = begrenzt(position);
        letztePosition_ = position;
        return {true, std::nullopt};
    }
    // Only the distance from the last position counts here: 1 moves a row, more moves a page less
    // two rows. With 23 rows per page a click moves 21 rows.
    const int schritt = position - letztePosition_;
    const qint64 seite = std::max(zeilenProSeite_ - 2, 1);
    if (schritt == 1 || schritt == -1) erste_ += schritt;
    else if (schritt > 1) erste_ += seite;
    else if (schritt < -1) erste_ -= seite;
    erste_ = begrenzt(erste_);
    return setzen(this->position(erste_), position);
}

Tabellenblättern::Antwort Tabellenblättern::neueGröße(int fensterZeilen, int position) {
    maßeSetzen(fensterZeilen);
    erste_ = 1;
    übergehen_ = false;
    return setzen(1, position);
}

#pragma once
// The header of one device as the table, its printout and the text export
// show it, in the locale the caller gives: the dates in its short format, the
// lowest and highest value with its decimal separator.

#include <QDate>
#include <QLocale>

#include "core/files/Messdatei.h"

struct Ausgabekopf {
    Dateikopf texte;    // as Messdatei::kopf() gives them, dates and extremes in the locale
    QDate startDatum;   // the day the records' day offsets count from; invalid in a damaged header
    QString einheit;    // " °C" or " °F"
};

Ausgabekopf AusgabekopfLesen(const Messdatei& datei, int gerät, const QLocale& locale);

#pragma once
// The printout of a device's table as plain lines, page by page; the window
// only paints them (in a fixed-pitch font, the bold lines bold). The first
// page holds the header, the titles and 51 rows, every further page two empty
// lines and 66 rows. Each row is five blanks and the table line
// (Tabellenzeile.h). Labels are in the language in force (G.Sprache).

#include <QList>
#include <QLocale>
#include <QString>

#include "core/files/Messdatei.h"

struct Druckzeile {
    QString text;
    bool fett = false;
};

struct Tabellendruck {
    QList<QList<Druckzeile>> seiten;
    qint64 erste = 0;    // the rows printed, erste to letzte; none when letzte < erste
    qint64 letzte = -1;
};

// Rows von to bis of the device (from 1); bis is limited to the records in
// the file and a von below 1 starts at row 1. pfad is the path the status
// line shows.
Tabellendruck TabellendruckBilden(const Messdatei& datei, int gerät, const QString& pfad, qint64 von, qint64 bis,
                                  const QLocale& locale);

#pragma once
// The pouring-stream file "STANDARD.GS": one text line per new result, items
// in print zones of 14 columns, lines ended by CR LF.

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

// Items placed so that each starts at the next column that is 1 plus a
// multiple of 14.
QString Druckzonen(const QStringList& einträge);

// The values of a "tg" reply: hex characters 2-4 and 5-8, each divided by 10.
double TgWert1(const QString& antwort);
double TgWert2(const QString& antwort);

// The line for a "tg" reply taken at the given moment (without CR LF): the
// locale's short date and time with seconds, the values with its decimal sign.
QString GießZeile(const QDateTime& zeitpunkt, const QString& antwort, const QLocale& locale = QLocale::system());

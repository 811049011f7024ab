#pragma once
// The program's single-byte code page, Windows-1252: device replies and
// frames, parameter files, the materials file and the text export all speak
// it, so a byte that comes from a device goes back to it unchanged, and "°"
// is the byte B0 in every file.
//
// The mapping is one to one over all 256 bytes: the five bytes the code page
// leaves unused (81, 8D, 8F, 90, 9D) read as the control characters of the
// same number, as browsers read them, and are written back as those bytes.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Appends the text in Windows-1252. A narrow no-break space (some locales put
// one in times and large numbers) becomes the no-break space A0; any other
// character the code page lacks becomes "?".
void Windows1252Anhängen(QByteArray& ziel, QStringView text);
QByteArray Windows1252(QStringView text);

// Reads Windows-1252 bytes as text.
QString Windows1252Lesen(QByteArrayView bytes);

// The first character of the text that the code page cannot hold, or a null
// QChar when it holds them all.
QChar Windows1252Fehlt(QStringView text);

#pragma once
// Text in the single-byte code page of the text export: Windows-1252, so that
// "°" is the byte B0 and the programs that read such files show the accents
// of the French, Italian and Spanish titles.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Appends the text in Windows-1252. A narrow no-break space (some locales put
// one in times and large numbers) becomes the no-break space A0; any other
// character the code page lacks becomes "?".
void Windows1252Anhängen(QByteArray& ziel, QStringView text);

// Reads Windows-1252 bytes as text. The five bytes the code page leaves
// unused (81, 8D, 8F, 90, 9D) read as the control characters of the same
// number, as browsers read them.
QString Windows1252Lesen(QByteArrayView bytes);

/*
 * Builds a device's header for display from the file's own header texts, then replaces the dates
 * and extremes with the locale's form.
 */
#include "core/files/Ausgabekopf.h"

#include "core/files/Binary.h"
#include "core/files/Tabellenzeile.h"

Ausgabekopf AusgabekopfLesen(const Messdatei& datei, int gerät, const QLocale& locale) {
    Ausgabekopf a;
    a.texte = datei.kopf(gerät);
    a.einheit = EinheitText(a.texte.einheit);
    const QByteArray& kopf = datei.kopfBytes();
    // A header shorter than Kopflänge returns here with an invalid startDatum and the texts as
    // kopf() gave them, because the float reads below index into these bytes.
    if (kopf.size() < q12::Kopflänge) return a;
    const char* daten = kopf.constData();
    const QDateTime start = datei.beginn(), ende = datei.ende();
    a.startDatum = start.date();
    a.texte.startDatum = locale.toString(start.date(), QLocale::ShortFormat);
    a.texte.endDatum = locale.toString(ende.date(), QLocale::ShortFormat);
    const int b = q12::Blockanfang(gerät);
    const QChar dezimal = Dezimalzeichen(locale);
    a.texte.tiefst = TemperaturText(le::F32(daten + b + q12::BlockTiefst), dezimal);
    a.texte.höchst = TemperaturText(le::F32(daten + b + q12::BlockHöchst), dezimal);
    return a;
}

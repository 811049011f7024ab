/*
 * Checks a typed export name and turns it into the name written, both by looking at the first dot.
 */
#include "core/files/Exportname.h"

Exportnamenfehler ExportnamePrüfen(const QString& eingabe) {
    if (eingabe.isEmpty() || eingabe == u"*.txt") return Exportnamenfehler::Leer;
    // With no dot the whole name counts: "messung1.txt" has 8 characters before it and passes,
    // "messung10" has 9.
    const qsizetype punkt = eingabe.indexOf(u'.');
    if ((punkt < 0 ? eingabe.size() : punkt) > 8) return Exportnamenfehler::ZuLang;
    return Exportnamenfehler::Keiner;
}

QString ExportName(const QString& eingabe) {
    if (eingabe.size() >= 5 && eingabe.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive)) return eingabe;
    const qsizetype punkt = eingabe.indexOf(u'.');
    return (punkt < 0 ? eingabe : eingabe.left(punkt)) + QStringLiteral(".txt");
}

/*
 * Fills the fixed selection texts in G and answers questions about a device's two-character type
 * code: its model name, whether it is on the list of NenntSichSelbst, and its time family.
 * TabellenInit has to run before the lists in G are read; the other functions need no preparation.
 * Codes are compared as exact text, so "1" is not "01".
 */
#include "core/link/Tables.h"

#include <QHash>

#include "core/base/Global.h"

void TabellenInit() {
    // The empty eighth entry holds a place: without it "115200" would move up from ninth to
    // eighth.
    G.Baudraten = {QStringLiteral("1200"),  QStringLiteral("2400"),  QStringLiteral("4800"),
                   QStringLiteral("9600"),  QStringLiteral("19200"), QStringLiteral("38400"),
                   QStringLiteral("57600"), QString(),               QStringLiteral("115200")};
    // The sets [1] and [2] have seven entries each, but the same position means different times:
    // the fourth is 0.25 s here and 2 s in the other. The blanks bring each text to seven
    // characters and belong to it, so a comparison has to include them.
    G.Einstellzeiten[1] = {QStringLiteral(" min.  "), QStringLiteral(" 0.01 s"), QStringLiteral(" 0.05 s"),
                           QStringLiteral(" 0.25 s"), QStringLiteral(" 1 s   "), QStringLiteral(" 3 s   "),
                           QStringLiteral(" 9.99 s")};
    G.Einstellzeiten[2] = {QStringLiteral(" min.  "), QStringLiteral(" 0.50 s"), QStringLiteral("  1 s  "),
                           QStringLiteral("  2 s  "), QStringLiteral("  5 s  "), QStringLiteral(" 10 s  "),
                           QStringLiteral(" 30 s  ")};
    G.Löschzeiten[1] = {QStringLiteral(" OFF   "), QStringLiteral(" 0.01 s"), QStringLiteral(" 0.05 s"),
                        QStringLiteral(" 0.25 s"), QStringLiteral(" 1 s   "), QStringLiteral(" 5 s   "),
                        QStringLiteral("25 s   "), QStringLiteral(" ext.  "), QStringLiteral(" auto  "),
                        QStringLiteral(" hold  ")};
    // Position matters here too: the fourth entry is 0.50 s against 0.25 s in set [1]. " n.a.  "
    // fills the tenth place, where set [1] has " hold  ", so both keep the same length.
    G.Löschzeiten[2] = {QStringLiteral(" OFF   "), QStringLiteral(" 0.10 s"), QStringLiteral(" 0.25 s"),
                        QStringLiteral(" 0.50 s"), QStringLiteral(" 1 s   "), QStringLiteral(" 5 s   "),
                        QStringLiteral("25 s   "), QStringLiteral(" ext.  "), QStringLiteral(" auto  "),
                        QStringLiteral(" n.a.  ")};
    G.Analogausgänge = {QStringLiteral(" 0...20 mA"), QStringLiteral(" 4...20 mA"), QStringLiteral(" 0... 5 V"),
                        QStringLiteral(" TC Type K"), QStringLiteral(" TC Type J")};
}

std::optional<QString> Modellname(const QString& typcode) {
    static const QHash<QString, QString> modelle = {
        {QStringLiteral("01"), QStringLiteral("PX 20;  PY 20")},
        {QStringLiteral("02"), QStringLiteral("PM 20")},
        {QStringLiteral("04"), QStringLiteral("PX 20L;  PY 20L")},
        {QStringLiteral("05"), QStringLiteral("PXR 20-LO;  PYR 20-LO")},
        {QStringLiteral("11"), QStringLiteral("PX 200;  PY 200")},
        {QStringLiteral("12"), QStringLiteral("PM 220")},
        {QStringLiteral("14"), QStringLiteral("PX 200L;  PY 200L")},
        {QStringLiteral("16"), QStringLiteral("PT 220")},
        {QStringLiteral("17"), QStringLiteral("PT 220/5")},
        {QStringLiteral("51"), QStringLiteral("PX 3")},
        {QStringLiteral("52"), QStringLiteral("PY 3")},
        {QStringLiteral("53"), QStringLiteral("PX 400; PY 400")},
        {QStringLiteral("54"), QStringLiteral("PXR 3")},
        {QStringLiteral("57"), QStringLiteral("PX 3-F")},
        {QStringLiteral("70"), QStringLiteral("PV 3 plus")},
        {QStringLiteral("71"), QStringLiteral("PV 3/3 plus")},
        {QStringLiteral("72"), QStringLiteral("PV 3/2 plus")},
        {QStringLiteral("75"), QStringLiteral("PV 700")},
        {QStringLiteral("80"), QStringLiteral("RD 8000")},
    };
    const auto it = modelle.constFind(typcode);
    // An unknown code gives no value instead of an empty name, so the caller can tell it apart and
    // has to handle it.
    if (it == modelle.constEnd()) return std::nullopt;
    return *it;
}

bool NenntSichSelbst(const QString& typcode) {
    // None of these codes is in the table of Modellname, which therefore returns no value for
    // them. A code added here should stay out of that table to keep the two apart.
    static const QStringList codes = {QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("60"),
                                      QStringLiteral("61"), QStringLiteral("63"), QStringLiteral("64"),
                                      QStringLiteral("76")};
    return codes.contains(typcode);
}

int Zeitfamilie(const QString& typcode) {
    // A code that is not listed, an unknown or empty one included, falls into family 1. "76" is
    // also on the list of NenntSichSelbst; the two lists are independent of each other.
    static const QStringList zwei = {QStringLiteral("70"), QStringLiteral("71"), QStringLiteral("72"),
                                     QStringLiteral("75"), QStringLiteral("76")};
    return zwei.contains(typcode) ? 2 : 1;
}

QString BaudrateText(const QString& baudrate) {
    // Only the exact spelling "19k2" is changed, which makes it match the "19200" entry of
    // G.Baudraten; "19K2" stays as it is, though BaudAusEinstellungen accepts both.
    return baudrate == u"19k2" ? QStringLiteral("19200") : baudrate;
}

/*
 * Turns the simulator's command-line words into values the rest of the program can use: lines with
 * their devices, faults, status digits and reading sources. The functions are independent of each
 * other and keep no state beyond patterns and a rate list built once. Text that does not read is
 * reported through the return value, except for a reading source, which is handed back unchanged
 * for a later stage to judge.
 */
#include "sim/Options.h"

#include <QRegularExpression>

std::optional<LineSpec> LineSpecLesen(const QString& text, QString* fehler) {
    static const QRegularExpression zeile(QStringLiteral("^COM([1-8])=(.+)$"), QRegularExpression::CaseInsensitiveOption);
    // Groups: type, optional "-C", address, rate. "80-C@07:9600" gives "80", "-C", "07" and
    // "9600".
    static const QRegularExpression gerät(QStringLiteral("^([0-9]{2})(-C)?@([0-9]{2}):([0-9]+)$"));
    const auto z = zeile.match(text);
    if (!z.hasMatch()) {
        if (fehler) *fehler = QStringLiteral("a line reads COMn=TYPE@ADDRESS:BAUD[,TYPE@ADDRESS:BAUD]: %1").arg(text);
        return std::nullopt;
    }
    LineSpec ergebnis;
    ergebnis.portnummer = z.captured(1).toInt();
    // A trailing comma leaves an empty second part, which the device pattern then refuses.
    const QStringList teile = z.captured(2).split(u',');
    if (teile.size() > 2) {
        if (fehler) *fehler = QStringLiteral("at most two devices share a line: %1").arg(text);
        return std::nullopt;
    }
    for (const QString& teil : teile) {
        const auto g = gerät.match(teil);
        static const QList<int> raten = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
        // A number too large for int converts to 0, which is not in the list, so it is refused
        // too.
        if (!g.hasMatch() || !raten.contains(g.captured(4).toInt())) {
            if (fehler) *fehler = QStringLiteral("a device reads TYPE@ADDRESS:BAUD with one of the eight rates: %1").arg(teil);
            return std::nullopt;
        }
        const bool modellC = g.hasCaptured(2);
        if (modellC && g.captured(1) != u"80") {
            if (fehler) *fehler = QStringLiteral("only type 80 has a model -C (80-C, the RD 8000-C): %1").arg(teil);
            return std::nullopt;
        }
        ergebnis.geräte.append({g.captured(1), g.captured(3), g.captured(4).toInt(), modellC});
    }
    if (ergebnis.geräte.size() == 2 && ergebnis.geräte[0].adresse == ergebnis.geräte[1].adresse) {
        if (fehler) *fehler = QStringLiteral("two devices on one line need two addresses: %1").arg(text);
        return std::nullopt;
    }
    return ergebnis;
}

bool StörungLesen(const QString& text, Störung& s, int& wegNach, QMap<QString, QByteArray>* antworten) {
    const QString art = text.section(u':', 0, 0);
    // Everything behind the first colon, so a reply's text may itself hold colons.
    const QString wert = text.section(u':', 1);
    bool ok = true;
    if (art == u"silent") s.stumm = true;
    else if (art == u"silent-for" && !wert.isEmpty()) s.stummFür = wert.split(u'+');
    else if (art == u"no-status" && wert.isEmpty()) s.stummFür << QStringLiteral("st");
    else if (art == u"silent-after") {
        s.stummNach = wert.toInt(&ok);
        ok = ok && s.stummNach >= 0;
    }
    else if (art == u"refuse") s.nein = true;
    else if (art == u"pieces") s.stückLücke = wert.toInt(&ok);
    else if (art == u"cr-only") s.nurCR = true;
    else if (art == u"garbage") s.müll = true;
    else if (art == u"slow") s.verzögerung = wert.toInt(&ok);
    else if (art == u"gone-after") wegNach = wert.toInt(&ok);
    else if (art == u"reply") {
        // The command letters (and a value behind them, as "hl?"), "=", and
        // the reply as it stands (empty: a CR alone).
        const qsizetype gleich = wert.indexOf(u'=');
        const QString befehl = wert.left(gleich);
        // Without "=" gleich is -1 and fails here. The command must be pure ASCII, where Latin-1
        // and UTF-8 agree; the reply need only survive Latin-1, so "ü" passes and "€" does not.
        ok = antworten && gleich >= 2 && befehl.toLatin1() == befehl.toUtf8() &&
             QString::fromLatin1(wert.mid(gleich + 1).toLatin1()) == wert.mid(gleich + 1);
        // A later reply for the same command replaces the earlier one.
        if (ok) antworten->insert(befehl, wert.mid(gleich + 1).toLatin1());
    }
    else return false;
    // False can come after s or wegNach was already written: a number that does not read has
    // stored 0.
    return ok;
}

bool StatusLesen(const QString& text, QString& adresse, QString& status) {
    static const QRegularExpression muster(QStringLiteral("^(?:([0-9]{2})=)?([0-9A-Fa-f]{6})$"));
    const auto m = muster.match(text);
    // Both outputs stay untouched on failure.
    if (!m.hasMatch()) return false;
    adresse = m.captured(1);
    status = m.captured(2).toUpper();
    return true;
}

QString QuelleFür(const QString& text, const SimDevice& gerät) {
    const QStringList teile = text.split(u':');
    if (teile.value(0).toLower() != u"pours" || teile.size() > 2) return text;
    bool ok = true;
    const double periode = teile.size() == 2 ? teile[1].toDouble(&ok) : 30;
    // Left for TempSource to refuse.
    if (!ok || periode <= 0) return text;
    // Mean a quarter into the range, amplitude half of it: above the start
    // while the sine lies above -1/2.
    const double spanne = gerät.bereichBis - gerät.bereichVon;
    // A range of 100 to 500 gives "sine:200:200:30", a wave between 0 and 400.
    return QStringLiteral("sine:%1:%2:%3").arg(gerät.bereichVon + spanne / 4).arg(spanne / 2).arg(periode);
}
